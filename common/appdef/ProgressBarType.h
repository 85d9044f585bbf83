#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of progress bar that a message-box page shows.
class ProgressBarType : public TextEnum<ProgressBarType> {
    KAV_TEXT_ENUM(ProgressBarType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"DETERMINATE", u"determinate"},
        {"INDETERMINATE", u"indeterminate"},
    };
    static const ProgressBarType NONE;
    static const ProgressBarType DETERMINATE;
    static const ProgressBarType INDETERMINATE;
};

inline constexpr ProgressBarType ProgressBarType::NONE{0};
inline constexpr ProgressBarType ProgressBarType::DETERMINATE{1};
inline constexpr ProgressBarType ProgressBarType::INDETERMINATE{2};

} // namespace common
