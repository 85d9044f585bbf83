#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The background or padding choice of a contents item. The text is the feature value.
class ContentsItemFormattingType : public common::TextEnum<ContentsItemFormattingType> {
    KAV_TEXT_ENUM(ContentsItemFormattingType)
    static constexpr common::EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"CUSTOM", u"custom"},
        {"NONE", u"none"},
    };
    static const ContentsItemFormattingType DEFAULT;
    static const ContentsItemFormattingType CUSTOM;
    static const ContentsItemFormattingType NONE;
};

inline constexpr ContentsItemFormattingType ContentsItemFormattingType::DEFAULT{0};
inline constexpr ContentsItemFormattingType ContentsItemFormattingType::CUSTOM{1};
inline constexpr ContentsItemFormattingType ContentsItemFormattingType::NONE{2};

} // namespace rizezivor
