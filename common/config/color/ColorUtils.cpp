/*
 * Converts colour texts and measures brightness. Names are looked up in a constant table through a
 * parallel list of String names, where the position in the list selects the row in the table.
 * Hexadecimal text is split into three channels and written out in decimal. For brightness, each
 * channel is first made linear, then the three are weighted into one luminance, which is compared
 * with a threshold given by the caller.
 */
#include "common/config/color/ColorUtils.h"

#include "common/text/AsciiChars.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

namespace {

// Both views point at string literals, which live as long as the program, so a row owns nothing
// and the table can be constexpr.
struct NamedColor {
    std::u16string_view name;
    std::u16string_view hex;
};

// The named colours of CSS, "gray" spellings only, without transparent and rebeccapurple.
constexpr std::array<NamedColor, 140> kHtmlColors = {{
    {u"AliceBlue", u"#F0F8FF"},
    {u"AntiqueWhite", u"#FAEBD7"},
    {u"Aqua", u"#00FFFF"},
    {u"Aquamarine", u"#7FFFD4"},
    {u"Azure", u"#F0FFFF"},
    {u"Beige", u"#F5F5DC"},
    {u"Bisque", u"#FFE4C4"},
    {u"Black", u"#000000"},
    {u"BlanchedAlmond", u"#FFEBCD"},
    {u"Blue", u"#0000FF"},
    {u"BlueViolet", u"#8A2BE2"},
    {u"Brown", u"#A52A2A"},
    {u"BurlyWood", u"#DEB887"},
    {u"CadetBlue", u"#5F9EA0"},
    {u"Chartreuse", u"#7FFF00"},
    {u"Chocolate", u"#D2691E"},
    {u"Coral", u"#FF7F50"},
    {u"CornflowerBlue", u"#6495ED"},
    {u"Cornsilk", u"#FFF8DC"},
    {u"Crimson", u"#DC143C"},
    {u"Cyan", u"#00FFFF"},
    {u"DarkBlue", u"#00008B"},
    {u"DarkCyan", u"#008B8B"},
    {u"DarkGoldenRod", u"#B8860B"},
    {u"DarkGray", u"#A9A9A9"},
    {u"DarkGreen", u"#006400"},
    {u"DarkKhaki", u"#BDB76B"},
    {u"DarkMagenta", u"#8B008B"},
    {u"DarkOliveGreen", u"#556B2F"},
    {u"DarkOrange", u"#FF8C00"},
    {u"DarkOrchid", u"#9932CC"},
    {u"DarkRed", u"#8B0000"},
    {u"DarkSalmon", u"#E9967A"},
    {u"DarkSeaGreen", u"#8FBC8F"},
    {u"DarkSlateBlue", u"#483D8B"},
    {u"DarkSlateGray", u"#2F4F4F"},
    {u"DarkTurquoise", u"#00CED1"},
    {u"DarkViolet", u"#9400D3"},
    {u"DeepPink", u"#FF1493"},
    {u"DeepSkyBlue", u"#00BFFF"},
    {u"DimGray", u"#696969"},
    {u"DodgerBlue", u"#1E90FF"},
    {u"FireBrick", u"#B22222"},
    {u"FloralWhite", u"#FFFAF0"},
    {u"ForestGreen", u"#228B22"},
    {u"Fuchsia", u"#FF00FF"},
    {u"Gainsboro", u"#DCDCDC"},
    {u"GhostWhite", u"#F8F8FF"},
    {u"Gold", u"#FFD700"},
    {u"GoldenRod", u"#DAA520"},
    {u"Gray", u"#808080"},
    {u"Green", u"#008000"},
    {u"GreenYellow", u"#ADFF2F"},
    {u"HoneyDew", u"#F0FFF0"},
    {u"HotPink", u"#FF69B4"},
    {u"IndianRed", u"#CD5C5C"},
    {u"Indigo", u"#4B0082"},
    {u"Ivory", u"#FFFFF0"},
    {u"Khaki", u"#F0E68C"},
    {u"Lavender", u"#E6E6FA"},
    {u"LavenderBlush", u"#FFF0F5"},
    {u"LawnGreen", u"#7CFC00"},
    {u"LemonChiffon", u"#FFFACD"},
    {u"LightBlue", u"#ADD8E6"},
    {u"LightCoral", u"#F08080"},
    {u"LightCyan", u"#E0FFFF"},
    {u"LightGoldenRodYellow", u"#FAFAD2"},
    {u"LightGray", u"#D3D3D3"},
    {u"LightGreen", u"#90EE90"},
    {u"LightPink", u"#FFB6C1"},
    {u"LightSalmon", u"#FFA07A"},
    {u"LightSeaGreen", u"#20B2AA"},
    {u"LightSkyBlue", u"#87CEFA"},
    {u"LightSlateGray", u"#778899"},
    {u"LightSteelBlue", u"#B0C4DE"},
    {u"LightYellow", u"#FFFFE0"},
    {u"Lime", u"#00FF00"},
    {u"LimeGreen", u"#32CD32"},
    {u"Linen", u"#FAF0E6"},
    {u"Magenta", u"#FF00FF"},
    {u"Maroon", u"#800000"},
    {u"MediumAquaMarine", u"#66CDAA"},
    {u"MediumBlue", u"#0000CD"},
    {u"MediumOrchid", u"#BA55D3"},
    {u"MediumPurple", u"#9370DB"},
    {u"MediumSeaGreen", u"#3CB371"},
    {u"MediumSlateBlue", u"#7B68EE"},
    {u"MediumSpringGreen", u"#00FA9A"},
    {u"MediumTurquoise", u"#48D1CC"},
    {u"MediumVioletRed", u"#C71585"},
    {u"MidnightBlue", u"#191970"},
    {u"MintCream", u"#F5FFFA"},
    {u"MistyRose", u"#FFE4E1"},
    {u"Moccasin", u"#FFE4B5"},
    {u"NavajoWhite", u"#FFDEAD"},
    {u"Navy", u"#000080"},
    {u"OldLace", u"#FDF5E6"},
    {u"Olive", u"#808000"},
    {u"OliveDrab", u"#6B8E23"},
    {u"Orange", u"#FFA500"},
    {u"OrangeRed", u"#FF4500"},
    {u"Orchid", u"#DA70D6"},
    {u"PaleGoldenRod", u"#EEE8AA"},
    {u"PaleGreen", u"#98FB98"},
    {u"PaleTurquoise", u"#AFEEEE"},
    {u"PaleVioletRed", u"#DB7093"},
    {u"PapayaWhip", u"#FFEFD5"},
    {u"PeachPuff", u"#FFDAB9"},
    {u"Peru", u"#CD853F"},
    {u"Pink", u"#FFC0CB"},
    {u"Plum", u"#DDA0DD"},
    {u"PowderBlue", u"#B0E0E6"},
    {u"Purple", u"#800080"},
    {u"Red", u"#FF0000"},
    {u"RosyBrown", u"#BC8F8F"},
    {u"RoyalBlue", u"#4169E1"},
    {u"SaddleBrown", u"#8B4513"},
    {u"Salmon", u"#FA8072"},
    {u"SandyBrown", u"#F4A460"},
    {u"SeaGreen", u"#2E8B57"},
    {u"SeaShell", u"#FFF5EE"},
    {u"Sienna", u"#A0522D"},
    {u"Silver", u"#C0C0C0"},
    {u"SkyBlue", u"#87CEEB"},
    {u"SlateBlue", u"#6A5ACD"},
    {u"SlateGray", u"#708090"},
    {u"Snow", u"#FFFAFA"},
    {u"SpringGreen", u"#00FF7F"},
    {u"SteelBlue", u"#4682B4"},
    {u"Tan", u"#D2B48C"},
    {u"Teal", u"#008080"},
    {u"Thistle", u"#D8BFD8"},
    {u"Tomato", u"#FF6347"},
    {u"Turquoise", u"#40E0D0"},
    {u"Violet", u"#EE82EE"},
    {u"Wheat", u"#F5DEB3"},
    {u"White", u"#FFFFFF"},
    {u"WhiteSmoke", u"#F5F5F5"},
    {u"Yellow", u"#FFFF00"},
    {u"YellowGreen", u"#9ACD32"},
}};

// The names as Strings, built once, so that the case-insensitive scan allocates nothing.
const std::vector<String>& htmlColorNames() {
    // The language guarantees that a function-local static is initialised once, even when several
    // threads arrive together. The names are in table order, so index i here is row i of
    // kHtmlColors; the name lookup depends on that.
    static const std::vector<String> names = [] {
        std::vector<String> result;
        result.reserve(kHtmlColors.size());
        for (const auto& color : kHtmlColors) result.emplace_back(color.name);
        return result;
    }();
    return names;
}

} // namespace

String ColorUtils::htmlColorNameToHexColor(const String& name) {
    if (name.isEmpty()) return String(u"");
    const auto& names = htmlColorNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // "darkorange" matches the row "DarkOrange" and gives "#FF8C00". Two names may share a
        // value, as Aqua and Cyan do, so the table cannot be read backwards to a single name.
        if (names[i].equalsIgnoreCase(name)) return String(kHtmlColors[i].hex);
    }
    return String(u"");
}

String ColorUtils::hexColorToRgbArray(const String& hexColor) {
    std::u16string digits;
    digits.reserve(hexColor.size());
    for (char16_t c : hexColor) {
        if (c != u'#') digits.push_back(c);
    }
    // The short form "#FFF" leaves three characters and so gives the empty text; it is not
    // expanded to six digits. Longer text passes, and the loop below reads just the first six
    // characters.
    if (digits.size() < 6) return String(u"");

    String result(u"[");
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Channel n takes the characters at 2n and 2n + 1. For "#FF8C00" that is 15 * 16 + 15 =
        // 255, then 8 * 16 + 12 = 140, then 0, which gives "[255,140,0]".
        int high = AsciiChars::hexDigitValue(digits[channel * 2]);
        int low = AsciiChars::hexDigitValue(digits[channel * 2 + 1]);
        // A negative value marks a character that is not a hexadecimal digit. The part built so
        // far is dropped, so a caller gets either a complete triple or the empty text.
        if (high < 0 || low < 0) return String(u"");
        if (channel > 0) result.append(u',');
        result.appendNumber(high * 16 + low);
    }
    result.append(u']');
    return result;
}

double ColorUtils::srgbToLinear(double channel) {
    // The sRGB curve is a straight line near black and a power curve above it; the two pieces meet
    // at a result of about 0.00304. A channel of 0.5 takes the power branch and gives about 0.214,
    // well below half the light.
    if (channel <= 0.03928) return channel / 12.92;
    return std::pow((channel + 0.055) / 1.055, 2.4);
}

double ColorUtils::relativeLuminance(int red, int green, int blue) {
    // Dividing by 255.0 keeps the fraction; with an integer 255, each channel value from 0 to 254
    // would become 0. Nothing is clamped, so the caller must keep the channels within 0 to 255.
    double r = srgbToLinear(red / 255.0);
    double g = srgbToLinear(green / 255.0);
    double b = srgbToLinear(blue / 255.0);
    // The weights add up to 1, so white gives 1. Pure green alone gives 0.7152 and pure blue
    // 0.0722, which is why a strong blue counts as much darker than an equally strong green.
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

bool ColorUtils::isDark(int red, int green, int blue, double threshold) {
    // With a threshold of 0.5, pure red (0.2126) is dark and pure green (0.7152) is not.
    return relativeLuminance(red, green, blue) < threshold;
}

} // namespace common
