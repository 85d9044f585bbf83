/*
 * Ties each choice of space bar content to its text form, such as "custom", and to a constant that
 * code can compare and pass around.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// What the space bar of an on-screen keyboard shows.
class KeyboardSpaceBarType : public TextEnum<KeyboardSpaceBarType> {
    KAV_TEXT_ENUM(KeyboardSpaceBarType)
    static constexpr EnumEntry kEntries[] = {
        {"KEYBOARD_NAME", u"keyboard-name"},
        {"LANGUAGE_NAME", u"language-name"},
        {"CUSTOM_TEXT", u"custom"},
        {"BLANK", u"blank"},
    };
    // Declared here and defined below, since the class is still incomplete inside its own body.
    static const KeyboardSpaceBarType KEYBOARD_NAME;
    static const KeyboardSpaceBarType LANGUAGE_NAME;
    static const KeyboardSpaceBarType CUSTOM_TEXT;
    static const KeyboardSpaceBarType BLANK;
};

// Each number is the position of the entry of the same name in kEntries, so CUSTOM_TEXT{2} goes
// with "custom"; reordering one means changing the other.
inline constexpr KeyboardSpaceBarType KeyboardSpaceBarType::KEYBOARD_NAME{0};
inline constexpr KeyboardSpaceBarType KeyboardSpaceBarType::LANGUAGE_NAME{1};
inline constexpr KeyboardSpaceBarType KeyboardSpaceBarType::CUSTOM_TEXT{2};
inline constexpr KeyboardSpaceBarType KeyboardSpaceBarType::BLANK{3};

} // namespace common
