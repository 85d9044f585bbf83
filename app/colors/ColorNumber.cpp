#include "colors/ColorNumber.h"

#include "common/text/AsciiChars.h"

#include <string_view>

namespace app {

std::uint32_t colorNumberFromText(const common::String& text) {
    if (text.isNull()) return 0;
    std::u16string_view digits = text.view();
    if (!digits.empty() && digits.front() == u'#') digits.remove_prefix(1);
    std::uint64_t value = 0;
    for (char16_t c : digits) {
        int digit = common::AsciiChars::hexDigitValue(c);
        if (digit < 0) break;
        // A number too long for 32 bits reads as the largest one, as an unsigned scan does.
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
    }
    return static_cast<std::uint32_t>(value);
}

platform::Color colorFromNumberText(const common::String& text) {
    return toPlatformColor(UIColorFromRGB(colorNumberFromText(text)));
}

platform::Color toPlatformColor(const Color& color) { return {color.red, color.green, color.blue, color.alpha}; }

Color fromPlatformColor(const platform::Color& color) { return {color.red, color.green, color.blue, color.alpha}; }

}  // namespace app
