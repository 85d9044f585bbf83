/*
 * Turns hex colour text into colours and back. Parsing drops every "#", brings the three- and
 * six-digit forms to eight digits with "ff" as the opaque alpha, and reads the eight as one 32-bit
 * word that holds red, green, blue and alpha from the top byte down. Formatting rounds and clamps
 * the channels one by one. No state is kept between calls.
 */
#include "imprint/colour/HexColor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace imprint {

namespace {

// Gives 0 to 15, or -1 for any other character, which the scan takes as the end of the number.
int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

bool isScanSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

// A hexadecimal scan from the start: white space skipped, an optional "0x", then as many digits
// as there are; the low 32 bits of the value read, or none when no digit was read.
std::optional<std::uint32_t> scanHex(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isScanSpace(text[i])) ++i;
    // The prefix counts only with a hex digit behind it. In "0xg" the 0 is therefore read as the
    // number itself, and the scan ends at the x with the value 0 instead of none.
    const bool prefixed = i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
                          hexDigit(text[i + 2]) >= 0;
    if (prefixed) i += 2;
    std::uint32_t value = 0;
    bool read = false;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        // Each digit pushes the earlier ones up four bits, so past eight digits the oldest fall
        // off the top.
        value = (value << 4) | static_cast<std::uint32_t>(hexDigit(text[i]));
        read = true;
    }
    if (!read) return std::nullopt;
    return value;
}

// Halves away from zero; kept to 0..255 so that a colour out of range still gives two digits.
long roundedChannel(double component) {
    // Half opacity, 0.5, becomes 127.5 and rounds to 128, printed as "80".
    const long channel = std::lround(static_cast<float>(component) * 255.0f);
    return channel < 0 ? 0 : channel > 255 ? 255 : channel;
}

}  // namespace

std::optional<platform::Color> HexColor::colorWithHex(const common::String& text) {
    const common::String digits = text.replace(u"#", u"");
    switch (digits.length()) {
    case 8:
        return colorWithHexAlpha(digits);
    case 6:
        return colorWithHexAlpha(digits + u"ff");
    case 3:
        return colorWithHexThreeCharacters(digits);
    default:
        return std::nullopt;
    }
}

std::optional<platform::Color> HexColor::colorWithHexAlpha(const common::String& text) {
    if (text.length() != 8) return std::nullopt;
    const auto value = scanHex(text.view());
    if (!value) return std::nullopt;
    const std::uint32_t v = *value;
    // "FF8000FF" gives red 1, green 128 / 255 (about 0.502), blue 0 and alpha 1.
    return platform::Color{(v >> 24) / 255.0, ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

std::optional<platform::Color> HexColor::colorWithHexThreeCharacters(const common::String& text) {
    common::String doubled;
    // "f80" becomes "ff8800" here and goes on as "ff8800ff".
    for (char16_t c : text) doubled.append(c).append(c);
    return colorWithHexAlpha(doubled + u"ff");
}

common::String HexColor::toHex(const platform::Color& colour, bool alpha) {
    const double components[] = {colour.red, colour.green, colour.blue, colour.alpha};
    // The dereference cannot meet an empty result, since four components are passed and only fewer
    // than three give none.
    return *toHex(components, alpha);
}

std::optional<common::String> HexColor::toHex(std::span<const double> components, bool alpha) {
    if (components.size() < 3) return std::nullopt;
    const double a = components.size() >= 4 ? components[3] : 1.0;
    char buffer[48];
    if (alpha) {
        std::snprintf(buffer, sizeof buffer, "%02lX%02lX%02lX%02lX", roundedChannel(components[0]),
                      roundedChannel(components[1]), roundedChannel(components[2]), roundedChannel(a));
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lX%02lX%02lX", roundedChannel(components[0]),
                      roundedChannel(components[1]), roundedChannel(components[2]));
    }
    return common::String::fromAscii(buffer);
}

}  // namespace imprint
