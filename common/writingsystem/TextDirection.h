#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The direction of a text: of a writing system, of a book's text settings, of the web-app
/// manifest. Texts are in capitals ("LTR", "RTL").
class TextDirection : public TextEnum<TextDirection> {
    KAV_TEXT_ENUM(TextDirection)
    static constexpr EnumEntry kEntries[] = {
        {"LEFT_TO_RIGHT", u"LTR"},
        {"RIGHT_TO_LEFT", u"RTL"},
    };
    static const TextDirection LEFT_TO_RIGHT;
    static const TextDirection RIGHT_TO_LEFT;

    /// Never none: the exact text first, then "rtl" in any letter case gives RIGHT_TO_LEFT,
    /// and every other text (null included) LEFT_TO_RIGHT.
    static TextDirection fromString(const String& text);

    bool isLTR() const noexcept { return ordinal() == 0; }
    bool isRTL() const noexcept { return ordinal() == 1; }
};

inline constexpr TextDirection TextDirection::LEFT_TO_RIGHT{0};
inline constexpr TextDirection TextDirection::RIGHT_TO_LEFT{1};

} // namespace common
