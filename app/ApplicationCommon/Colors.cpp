#include "ApplicationCommon/Colors.h"

#include "common/text/AsciiChars.h"

#include "ApplicationCommon/Extensions/StringExtensions.h"

#include <cstddef>

namespace app {

namespace {

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Reads a hexadecimal number from the start of the text: leading white space and a 0x prefix
// are skipped, then the longest run of digits is read (32 bits, excess high digits dropped).
// None when no digit can be read.
std::optional<std::uint32_t> scanHex(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        common::AsciiChars::hexDigitValue(text[i + 2]) >= 0) {
        i += 2;
    }
    std::uint32_t value = 0;
    bool any = false;
    for (; i < text.size() && common::AsciiChars::hexDigitValue(text[i]) >= 0; ++i) {
        value = (value << 4) | static_cast<std::uint32_t>(common::AsciiChars::hexDigitValue(text[i]));
        any = true;
    }
    if (!any) return std::nullopt;
    return value;
}

// The length in user-perceived characters; plain ASCII needs no break rules.
int characterLength(std::u16string_view text) {
    for (char16_t c : text) {
        if (c >= 0x80) return StringExtensions::characterCount(common::String(text));
    }
    return static_cast<int>(text.size());
}

} // namespace

Color Color::fromBytes(int red, int green, int blue, int alpha) {
    return Color{red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
}

Color UIColorFromRGB(const common::String& text, const std::optional<Color>& defaultColor) {
    if (text.isNull() || text.isEmpty()) return defaultColor.value_or(Color::fromBytes(0, 0, 0));
    std::u16string_view digits = text.view();
    if (digits.front() == u'#') digits.remove_prefix(1);
    auto value = scanHex(digits);
    // An unreadable text is white, unlike a readable one of the wrong length (black).
    if (!value) return Color::fromBytes(255, 255, 255);
    std::uint32_t v = *value;
    switch (characterLength(digits)) {
    case 3:
        return Color::fromBytes(((v >> 8) & 0xF) * 17, ((v >> 4) & 0xF) * 17, (v & 0xF) * 17);
    case 6:
        return Color::fromBytes((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    case 8:
        return Color::fromBytes((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, (v >> 24) & 0xFF);
    default:
        return Color::fromBytes(0, 0, 0);
    }
}

Color UIColorFromRGB(std::uint32_t rgb) {
    return Color::fromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Color getMidColor(const Color& first, const Color& second) {
    return Color{(first.red + second.red) / 2, (first.green + second.green) / 2, (first.blue + second.blue) / 2,
                 (first.alpha + second.alpha) / 2};
}

} // namespace app
