#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// What happens when a user skips the registration screen. fromString gives none for an
/// unknown text; the access settings then use EVERY_TIME.
class SkipAction : public TextEnum<SkipAction> {
    KAV_TEXT_ENUM(SkipAction)
    static constexpr EnumEntry kEntries[] = {
        {"EVERY_TIME", u"every-time"},
        {"NEVER_AGAIN", u"never-again"},
        {"AFTER_DAYS", u"after-days"},
    };
    /// The registration screen is shown again at every start.
    static const SkipAction EVERY_TIME;
    /// Once skipped, the registration screen is not shown again.
    static const SkipAction NEVER_AGAIN;
    /// The registration screen is shown again after a set number of days.
    static const SkipAction AFTER_DAYS;
};

inline constexpr SkipAction SkipAction::EVERY_TIME{0};
inline constexpr SkipAction SkipAction::NEVER_AGAIN{1};
inline constexpr SkipAction SkipAction::AFTER_DAYS{2};

} // namespace common
