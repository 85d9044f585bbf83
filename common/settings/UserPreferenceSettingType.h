#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of control of one settings-screen entry; the settings screen takes it by its text.
class UserPreferenceSettingType : public TextEnum<UserPreferenceSettingType> {
    KAV_TEXT_ENUM(UserPreferenceSettingType)
    static constexpr EnumEntry kEntries[] = {
        {"LIST", u"list"},
        {"CHECKBOX", u"checkbox"},
        {"TIME", u"time"},
        {"RESIZE_KEYBOARD", u"resize-keyboard"},
    };
    /// A choice among entries; the stored value is one of the entry's values.
    static const UserPreferenceSettingType LIST;
    /// An on/off switch; its default value is "true" or "false".
    static const UserPreferenceSettingType CHECKBOX;
    /// A time of day.
    static const UserPreferenceSettingType TIME;
    /// The on-screen keyboard size control.
    static const UserPreferenceSettingType RESIZE_KEYBOARD;
};

inline constexpr UserPreferenceSettingType UserPreferenceSettingType::LIST{0};
inline constexpr UserPreferenceSettingType UserPreferenceSettingType::CHECKBOX{1};
inline constexpr UserPreferenceSettingType UserPreferenceSettingType::TIME{2};
inline constexpr UserPreferenceSettingType UserPreferenceSettingType::RESIZE_KEYBOARD{3};

} // namespace common
