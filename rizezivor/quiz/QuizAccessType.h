#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How a quiz may be opened: always, once another book's quiz is passed, or once its access
/// code has been entered. The text is the quiz feature "access-type".
class QuizAccessType : public common::TextEnum<QuizAccessType> {
    KAV_TEXT_ENUM(QuizAccessType)
    static constexpr common::EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"AFTER", u"after"},
        {"CODE", u"code"},
    };
    static const QuizAccessType DEFAULT;
    static const QuizAccessType AFTER;
    static const QuizAccessType CODE;
};

inline constexpr QuizAccessType QuizAccessType::DEFAULT{0};
inline constexpr QuizAccessType QuizAccessType::AFTER{1};
inline constexpr QuizAccessType QuizAccessType::CODE{2};

} // namespace rizezivor
