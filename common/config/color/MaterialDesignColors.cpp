#include "common/config/color/MaterialDesignColors.h"

#include "common/text/AsciiChars.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace common {

const String MaterialDesignColors::BLACK(u"#000000");
const String MaterialDesignColors::WHITE(u"#FFFFFF");

namespace {

using Table = MaterialDesignColors::Table;

constexpr int kFallbackColumn = 6; // shade "500"

// Rows Red to Blue Grey other than the added greens, Dark Orange and Chocolate are the published
// Material Design palette; the added rows keep their digits as written, in either case.
constexpr Table kColors = {{
    {u"", u"50", u"100", u"200", u"300", u"400", u"500", u"600", u"700", u"800", u"900", u"A100", u"A200", u"A400", u"A700"},
    {u"Red", u"FFEBEE", u"FFCDD2", u"EF9A9A", u"E57373", u"EF5350", u"F44336", u"E53935", u"D32F2F", u"C62828", u"B71C1C", u"FF8A80", u"FF5252", u"FF1744", u"D50000"},
    {u"Pink", u"FCE4EC", u"F8BBD0", u"F48FB1", u"F06292", u"EC407A", u"E91E63", u"D81B60", u"C2185B", u"AD1457", u"880E4F", u"FF80AB", u"FF4081", u"F50057", u"C51162"},
    {u"Purple", u"F3E5F5", u"E1BEE7", u"CE93D8", u"BA68C8", u"AB47BC", u"9C27B0", u"8E24AA", u"7B1FA2", u"6A1B9A", u"4A148C", u"EA80FC", u"E040FB", u"D500F9", u"AA00FF"},
    {u"Deep Purple", u"EDE7F6", u"D1C4E9", u"B39DDB", u"9575CD", u"7E57C2", u"673AB7", u"5E35B1", u"512DA8", u"4527A0", u"311B92", u"B388FF", u"7C4DFF", u"651FFF", u"6200EA"},
    {u"Indigo", u"E8EAF6", u"C5CAE9", u"9FA8DA", u"7986CB", u"5C6BC0", u"3F51B5", u"3949AB", u"303F9F", u"283593", u"1A237E", u"8C9EFF", u"536DFE", u"3D5AFE", u"304FFE"},
    {u"Blue", u"E3F2FD", u"BBDEFB", u"90CAF9", u"64B5F6", u"42A5F5", u"2196F3", u"1E88E5", u"1976D2", u"1565C0", u"0D47A1", u"82B1FF", u"448AFF", u"2979FF", u"2962FF"},
    {u"Light Blue", u"E1F5FE", u"B3E5FC", u"81D4FA", u"4FC3F7", u"29B6F6", u"03A9F4", u"039BE5", u"0288D1", u"0277BD", u"01579B", u"80D8FF", u"40C4FF", u"00B0FF", u"0091EA"},
    {u"Cyan", u"E0F7FA", u"B2EBF2", u"80DEEA", u"4DD0E1", u"26C6DA", u"00BCD4", u"00ACC1", u"0097A7", u"00838F", u"006064", u"84FFFF", u"18FFFF", u"00E5FF", u"00B8D4"},
    {u"Teal", u"E0F2F1", u"B2DFDB", u"80CBC4", u"4DB6AC", u"26A69A", u"009688", u"00897B", u"00796B", u"00695C", u"004D40", u"A7FFEB", u"64FFDA", u"1DE9B6", u"00BFA5"},
    {u"Green", u"E8F5E9", u"C8E6C9", u"A5D6A7", u"81C784", u"66BB6A", u"4CAF50", u"43A047", u"388E3C", u"2E7D32", u"1B5E20", u"B9F6CA", u"69F0AE", u"00E676", u"00C853"},
    {u"Asparagus Green", u"f1f5ed", u"dbe5d3", u"c3d4b5", u"abc397", u"99b681", u"87a96b", u"7fa263", u"749858", u"6a8f4e", u"577e3c", u"e3ffd1", u"c5ff9e", u"a6ff6b", u"96ff52"},
    {u"Dark Olive Green", u"ebede6", u"ccd3c1", u"aab597", u"88976d", u"6f814e", u"556b2f", u"4e632a", u"445823", u"3b4e1d", u"2a3c12", u"c3ff79", u"adff46", u"96ff13", u"8af800"},
    {u"India Green", u"e3f1e1", u"b8dbb5", u"89c484", u"5aac52", u"369a2d", u"138808", u"118007", u"0e7506", u"0b6b04", u"065802", u"8cff8a", u"59ff57", u"27ff24", u"0eff0a"},
    {u"Pakistan Green", u"e0ede0", u"b3d1b3", u"80b380", u"4d944d", u"267d26", u"006600", u"005e00", u"005300", u"004900", u"003800", u"6eff6e", u"3bff3b", u"08ff08", u"00ee00"},
    {u"Shamrock Green", u"E0F3EC", u"B3E2CF", u"80CFB0", u"4DBB90", u"26AD78", u"009E60", u"009658", u"008C4E", u"008244", u"007033", u"9FFFC3", u"6CFFA3", u"39FF82", u"1FFF72"},
    {u"Light Green", u"F1F8E9", u"DCEDC8", u"C5E1A5", u"AED581", u"9CCC65", u"8BC34A", u"7CB342", u"689F38", u"558B2F", u"33691E", u"CCFF90", u"B2FF59", u"76FF03", u"64DD17"},
    {u"Lime", u"F9FBE7", u"F0F4C3", u"E6EE9C", u"DCE775", u"D4E157", u"CDDC39", u"C0CA33", u"AFB42B", u"9E9D24", u"827717", u"F4FF81", u"EEFF41", u"C6FF00", u"AEEA00"},
    {u"Yellow", u"FFFDE7", u"FFF9C4", u"FFF59D", u"FFF176", u"FFEE58", u"FFEB3B", u"FDD835", u"FBC02D", u"F9A825", u"F57F17", u"FFFF8D", u"FFFF00", u"FFEA00", u"FFD600"},
    {u"Amber", u"FFF8E1", u"FFECB3", u"FFE082", u"FFD54F", u"FFCA28", u"FFC107", u"FFB300", u"FFA000", u"FF8F00", u"FF6F00", u"FFE57F", u"FFD740", u"FFC400", u"FFAB00"},
    {u"Orange", u"FFF3E0", u"FFE0B2", u"FFCC80", u"FFB74D", u"FFA726", u"FF9800", u"FB8C00", u"F57C00", u"EF6C00", u"E65100", u"FFD180", u"FFAB40", u"FF9100", u"FF6D00"},
    {u"Deep Orange", u"FBE9E7", u"FFCCBC", u"FFAB91", u"FF8A65", u"FF7043", u"FF5722", u"F4511E", u"E64A19", u"D84315", u"BF360C", u"FF9E80", u"FF6E40", u"FF3D00", u"DD2C00"},
    {u"Dark Orange", u"f5e9e5", u"e6c7bf", u"d6a294", u"c67c69", u"b96048", u"ad4428", u"a63e24", u"9c351e", u"932d18", u"831f0f", u"ffbdb5", u"ff9082", u"ff624f", u"ff4b36"},
    {u"Brown", u"EFEBE9", u"D7CCC8", u"BCAAA4", u"A1887F", u"8D6E63", u"795548", u"6D4C41", u"5D4037", u"4E342E", u"3E2723", u"", u"", u"", u""},
    {u"Chocolate", u"efe8e0", u"d7c5b3", u"bd9f80", u"a3794d", u"8f5c26", u"7b3f00", u"733900", u"683100", u"5e2900", u"4b1b00", u"ff9f7f", u"ff794c", u"ff5319", u"fe4100"},
    {u"Grey", u"FAFAFA", u"F5F5F5", u"EEEEEE", u"E0E0E0", u"BDBDBD", u"9E9E9E", u"757575", u"616161", u"424242", u"212121", u"", u"", u"", u""},
    {u"Blue Grey", u"ECEFF1", u"CFD8DC", u"B0BEC5", u"90A4AE", u"78909C", u"607D8B", u"546E7A", u"455A64", u"37474F", u"263238", u"", u"", u"", u""},
    {u"Black", u"", u"", u"", u"", u"", u"000000", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"White", u"", u"", u"", u"", u"", u"FFFFFF", u"", u"", u"", u"", u"", u"", u"", u""},
}};

// The cells' names and shades as Strings, so that lookups ignoring case allocate nothing.
struct Headers {
    std::array<String, MaterialDesignColors::kRowCount> names;
    std::array<String, MaterialDesignColors::kColumnCount> shades;
};

const Headers& headers() {
    static const Headers built = [] {
        Headers result;
        for (int row = 0; row < MaterialDesignColors::kRowCount; ++row) result.names[row] = String(kColors[row][0]);
        for (int column = 0; column < MaterialDesignColors::kColumnCount; ++column) {
            result.shades[column] = String(kColors[0][column]);
        }
        return result;
    }();
    return built;
}

// The palette row of a colour name (ignoring case), -1 when none; the header is not a colour.
int rowForColor(const String& name) {
    const auto& names = headers().names;
    for (int row = 1; row < MaterialDesignColors::kRowCount; ++row) {
        if (names[row].equalsIgnoreCase(name)) return row;
    }
    return -1;
}

struct Rgb {
    std::array<int, 3> channels;
};

// Channels from characters 2-3, 4-5 and 6-7; none for texts of 6 characters or fewer, or
// characters there that are not hex digits.
std::optional<Rgb> readChannels(const String& color) {
    if (color.length() <= 6) return std::nullopt;
    Rgb rgb{};
    for (int channel = 0; channel < 3; ++channel) {
        int high = AsciiChars::hexDigitValue(color[static_cast<std::size_t>(1 + channel * 2)]);
        int low = AsciiChars::hexDigitValue(color[static_cast<std::size_t>(2 + channel * 2)]);
        if (high < 0 || low < 0) return std::nullopt;
        rgb.channels[static_cast<std::size_t>(channel)] = high * 16 + low;
    }
    return rgb;
}

// Truncated toward zero and limited to 0-255; limited before conversion so that no value is
// out of the integer range.
int toChannel(double value) { return static_cast<int>(std::trunc(std::clamp(value, 0.0, 255.0))); }

String toHexColor(const std::array<int, 3>& channels) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text(u"#");
    for (int channel : channels) {
        text.push_back(kDigits[channel / 16]);
        text.push_back(kDigits[channel % 16]);
    }
    return String(std::move(text));
}

String colorAt(const String& name, int shade) { return MaterialDesignColors::getColor(name, String::number(shade)); }

// Moves each channel by percent of the step from the first colour to the second, starting at
// the first colour (a midpoint) or at the second (an extrapolation beyond it). A colour that
// cannot be read gives the first colour unchanged.
String stepColor(const String& first, const String& second, int percent, bool beyondSecond) {
    auto a = readChannels(first);
    auto b = readChannels(second);
    if (!a || !b) return first;
    std::array<int, 3> result{};
    for (std::size_t i = 0; i < 3; ++i) {
        double from = a->channels[i];
        double to = b->channels[i];
        double start = beyondSecond ? to : from;
        result[i] = toChannel(start + (to - from) * (percent / 100.0));
    }
    return toHexColor(result);
}

} // namespace

const MaterialDesignColors::Table& MaterialDesignColors::getColors() { return kColors; }

int MaterialDesignColors::getColumnForColor(const String& shade) {
    const auto& shades = headers().shades;
    for (int column = 1; column < kColumnCount; ++column) {
        if (shades[column].equalsIgnoreCase(shade)) return column;
    }
    return -1;
}

bool MaterialDesignColors::hasColor(const String& name, const String& shade) {
    int row = rowForColor(name);
    if (row < 0) return false;
    int column = getColumnForColor(shade);
    if (column < 0) return false;
    return StringUtils::isNotBlank(kColors[row][column]);
}

String MaterialDesignColors::getColor(const String& name, const String& shade) {
    int row = rowForColor(name);
    if (row < 0) return BLACK;
    int column = getColumnForColor(shade);
    if (column < 0) {
        int number = StringUtils::getIntFromString(shade);
        return number > 0 ? getColor(name, number) : BLACK;
    }
    std::u16string_view cell = kColors[row][column];
    if (StringUtils::isBlank(cell)) cell = kColors[row][kFallbackColumn];
    return String(u"#") + cell;
}

String MaterialDesignColors::getColor(const String& name, int shade) {
    if (shade < 0) shade = 0; // no caller asks for one; read as 0, the white end
    String shadeText = String::number(shade);
    if (hasColor(name, shadeText)) return getColor(name, shadeText);
    if (shade > 900) return getExtrapolateColor(colorAt(name, 800), colorAt(name, 900), shade - 900);
    if (shade <= 50) return getMidpointColor(WHITE, colorAt(name, 50), 2 * shade);
    if (shade <= 100) return getMidpointColor(colorAt(name, 50), colorAt(name, 100), 2 * (shade - 50));
    int lower = shade - shade % 100;
    return getMidpointColor(colorAt(name, lower), colorAt(name, lower + 100), shade % 100);
}

String MaterialDesignColors::getMidpointColor(const String& first, const String& second, int percent) {
    return stepColor(first, second, percent, false);
}

String MaterialDesignColors::getExtrapolateColor(const String& first, const String& second, int percent) {
    return stepColor(first, second, percent, true);
}

} // namespace common
