#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace common {

/// The static text functions of the libraries. Every function works on its arguments
/// alone and may be called from any thread. Trimming removes exactly U+0000 to U+0020.
class StringUtils {
public:
    // The constants of the class, each one character.
    static const String UTF8_BOM;
    static const String RIGHT_TO_LEFT_MARK;
    static const String ARABIC_COMMA;
    static const String COPYRIGHT_C_SYMBOL;
    static const String COPYRIGHT_P_SYMBOL;
    static const String TRADEMARK_SYMBOL;
    static const String REG_TRADEMARK_SYMBOL;

    // ---- Blank tests, defaults and simple tests ----

    /// True for null and for a text that trims to nothing. Hot: allocation-free.
    static bool isBlank(std::u16string_view text) noexcept {
        for (char16_t c : text) {
            if (c > 0x20) return false;
        }
        return true;
    }
    static bool isBlank(const String& text) noexcept { return text.isNull() || isBlank(text.view()); }
    static bool isBlank(const char16_t* text) noexcept { return text == nullptr || isBlank(std::u16string_view(text)); }
    static bool isNotBlank(const String& text) noexcept { return !isBlank(text); }
    static bool isNotBlank(std::u16string_view text) noexcept { return !isBlank(text); }
    static bool isNotBlank(const char16_t* text) noexcept { return !isBlank(text); }
    static String nullToEmpty(const String& text) { return text.isNull() ? String(u"") : text; }
    static String defaultString(const String& text, const String& defaultText) {
        return text.isNull() ? defaultText : text;
    }
    static String trim(const String& text) { return text.trim(); }

    // ==== Digits and number parsing; splitting and joining; file names and web addresses ====
    // (end of the first function groups)

    // These constants and blocks keep the groups apart; each group's declarations follow its heading.
    static constexpr char16_t kLineFeed = u'\n';
    static constexpr char16_t kCarriageReturn = u'\r';

    // ==== Scripts, case, punctuation and direction; escapes and markup; padding, sizes, versions ====
    // (end of the second function groups)
};

} // namespace common
