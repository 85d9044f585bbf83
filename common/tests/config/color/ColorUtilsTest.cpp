/*
 * Checks the colour helpers: CSS names to hex, hex to an RGB text, and luminance with the dark
 * test built on it. The name table is checked twice, against values written here and, where a vim
 * installation provides one, against its colour list, read by the two helpers below. Text that
 * cannot be converted must give the empty text and not an error. The luminance tests sit on the
 * edges, where a wrong branch or comparison would show.
 */
#include "common/config/color/ColorUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <map>
#include <string>

using common::ColorUtils;
using common::String;

namespace {

// The CSS colour list of Debian's vim-runtime, an independent record of the standard's values.
std::filesystem::path findVimCssColorList() {
    // With an error code a missing directory gives an empty walk instead of an exception, so the
    // function ends with an empty path, which the calling test takes as a reason to skip.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/vim", error)) {
        auto candidate = entry.path() / "colors" / "lists" / "csscolors.vim";
        if (std::filesystem::exists(candidate, error)) return candidate;
    }
    return {};
}

// Entries read: 'css_NAME': '#RRGGBB'
std::map<std::string, std::string> readVimCssColors(const std::filesystem::path& path) {
    // A file that cannot be opened yields no lines and so an empty map; the size check in the test
    // then fails.
    std::ifstream in(path);
    std::map<std::string, std::string> colors;
    const std::string prefix = "'css_";
    std::string line;
    while (std::getline(in, line)) {
        auto start = line.find(prefix);
        if (start == std::string::npos) continue;
        start += prefix.size();
        auto nameEnd = line.find('\'', start);
        // nameEnd may be npos here. find then starts past the end and gives npos too, so checking
        // both afterwards is enough.
        auto hash = line.find('#', nameEnd);
        // Seven characters, "#" and six digits, must fit on the line. Otherwise substr would
        // return a shortened colour.
        if (nameEnd == std::string::npos || hash == std::string::npos || hash + 7 > line.size()) continue;
        std::string hex = line.substr(hash, 7);
        // The table answers in upper case, so the reference is brought to it. The cast to unsigned
        // char is needed because toupper is undefined for negative values other than EOF.
        for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // For 'css_navy': '#000080' this stores "navy" with "#000080". If a name occurs twice, the
        // later line stays.
        colors[line.substr(start, nameEnd - start)] = hex;
    }
    return colors;
}

} // namespace

TEST(ColorUtilsTest, NamesGiveTheirStandardValuesIgnoringCase) {
    struct Case {
        const char16_t* name;
        const char16_t* hex;
    };
    const Case cases[] = {
        {u"Navy", u"#000080"},          {u"navy", u"#000080"},          {u"NAVY", u"#000080"},
        {u"nAvY", u"#000080"},          {u"IndianRed", u"#CD5C5C"},     {u"Indigo", u"#4B0082"},
        {u"AliceBlue", u"#F0F8FF"},     {u"YellowGreen", u"#9ACD32"},   {u"white", u"#FFFFFF"},
        {u"Aqua", u"#00FFFF"},          {u"Cyan", u"#00FFFF"},          {u"Fuchsia", u"#FF00FF"},
        {u"Magenta", u"#FF00FF"},       {u"darkgoldenrod", u"#B8860B"}, {u"LightGoldenRodYellow", u"#FAFAD2"},
        {u"MediumAquaMarine", u"#66CDAA"}, {u"DarkSlateGray", u"#2F4F4F"}, {u"Gray", u"#808080"},
        {u"Orange", u"#FFA500"},        {u"Green", u"#008000"},         {u"Lime", u"#00FF00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorUtils::htmlColorNameToHexColor(String(c.name)), c.hex) << String(c.name);
    }
}

TEST(ColorUtilsTest, OtherTextsGiveTheEmptyText) {
    // The whole text must be a known name: spaces around it are not trimmed, and neither a longer
    // text such as "NavyBlue" nor a shorter one such as "Nav" matches. The "grey" spellings are
    // not in the table.
    const char16_t* others[] = {u"Grey", u"DarkGrey", u"rebeccapurple", u"transparent", u"#FF9800",
                                u"", u"  ", u" Navy", u"Navy ", u"NavyBlue", u"Nav"};
    for (const char16_t* other : others) {
        String result = ColorUtils::htmlColorNameToHexColor(String(other));
        EXPECT_EQ(result, u"") << String(other);
        EXPECT_FALSE(result.isNull());
    }
    EXPECT_EQ(ColorUtils::htmlColorNameToHexColor(String()), u"");
}

TEST(ColorUtilsTest, TableAgreesWithAnIndependentCssColorList) {
    auto path = findVimCssColorList();
    // GTEST_SKIP leaves the test at once, so nothing below runs without a file.
    if (path.empty()) GTEST_SKIP() << "no CSS colour list of vim-runtime on this machine";
    auto reference = readVimCssColors(path);
    // Guards against a list that was found but hardly parsed, where the loop would compare next to
    // nothing.
    ASSERT_GT(reference.size(), 140u);

    int checked = 0;
    for (const auto& [name, hex] : reference) {
        String ours = ColorUtils::htmlColorNameToHexColor(String::fromUtf8(name));
        // The reference has both spellings. The "grey" ones must give the empty text and are not
        // counted in checked.
        if (name.find("grey") != std::string::npos) {
            EXPECT_EQ(ours, u"") << name << " is spelled with gray only";
        } else {
            EXPECT_EQ(ours, String::fromUtf8(hex)) << name;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 140); // every row of ours is in the reference
}

// Each pair of digits becomes one decimal number: in "#FF9800", FF is 255, 98 is 9 * 16 + 8 = 152
// and 00 is 0. The leading "#" is optional.
TEST(ColorUtilsTest, HexColorToRgbArray) {
    struct Case {
        const char16_t* hex;
        const char16_t* rgb;
    };
    const Case cases[] = {
        {u"#FF9800", u"[255,152,0]"},
        {u"FF9800", u"[255,152,0]"},
        {u"#c0c0c0", u"[192,192,192]"},
        {u"#000000", u"[0,0,0]"},
        {u"#FFFFFF", u"[255,255,255]"},
        {u"#0a0B0c", u"[10,11,12]"},
        {u"#FF980080", u"[255,152,0]"}, // an alpha pair is dropped
        {u"##FF#98#00", u"[255,152,0]"}, // every "#" is removed first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorUtils::hexColorToRgbArray(String(c.hex)), c.rgb) << String(c.hex);
    }
}

TEST(ColorUtilsTest, MalformedHexGivesTheEmptyTextInsteadOfFailing) {
    // The three-digit form is not expanded. "#FF98-1" has the right length, but a sign is not a
    // hex digit, which a lenient number parser could let pass. In "# FF9800" the space is left
    // after the "#" is removed.
    const char16_t* malformed[] = {u"", u"#", u"#FFF", u"#FF980", u"#GG9800", u"#FF98-1", u"navy!!", u"# FF9800"};
    for (const char16_t* text : malformed) {
        EXPECT_EQ(ColorUtils::hexColorToRgbArray(String(text)), u"") << String(text);
    }
    EXPECT_EQ(ColorUtils::hexColorToRgbArray(String()), u"");
}

TEST(ColorUtilsTest, RelativeLuminanceOfPrimariesAndExtremes) {
    EXPECT_DOUBLE_EQ(ColorUtils::relativeLuminance(0, 0, 0), 0.0);
    // The three weights add up to 1, but rounding may leave a tiny difference, hence a tolerance.
    // A single full primary gives just its weight.
    EXPECT_NEAR(ColorUtils::relativeLuminance(255, 255, 255), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(ColorUtils::relativeLuminance(255, 0, 0), 0.2126);
    EXPECT_DOUBLE_EQ(ColorUtils::relativeLuminance(0, 255, 0), 0.7152);
    EXPECT_DOUBLE_EQ(ColorUtils::relativeLuminance(0, 0, 255), 0.0722);
}

TEST(ColorUtilsTest, SrgbToLinearSwitchesBranchAtTheKnee) {
    double ten = 10 / 255.0;    // 0.0392..., below 0.03928: linear branch
    double eleven = 11 / 255.0; // 0.0431..., power branch
    EXPECT_DOUBLE_EQ(ColorUtils::srgbToLinear(ten), ten / 12.92);
    EXPECT_DOUBLE_EQ(ColorUtils::srgbToLinear(eleven), std::pow((eleven + 0.055) / 1.055, 2.4));
    // The knee value itself still belongs to the linear branch, so the comparison there has to
    // include equality.
    EXPECT_DOUBLE_EQ(ColorUtils::srgbToLinear(0.03928), 0.03928 / 12.92);
    EXPECT_DOUBLE_EQ(ColorUtils::srgbToLinear(1.0), 1.0);
}

TEST(ColorUtilsTest, IsDarkIsStrictlyBelowTheThreshold) {
    // Equal channels give the linear value of one channel: about 0.497 for 187 and about 0.503 for
    // 188, so the threshold of 0.5 falls between these neighbours.
    EXPECT_TRUE(ColorUtils::isDark(187, 187, 187, 0.5));
    EXPECT_FALSE(ColorUtils::isDark(188, 188, 188, 0.5));
    // Red adds 0.2126 and green, with 152 at about 0.314 linear, adds about 0.225. A bright orange
    // therefore still counts as dark at 0.5.
    EXPECT_TRUE(ColorUtils::isDark(255, 152, 0, 0.5)); // #FF9800, luminance about 0.437
    EXPECT_NEAR(ColorUtils::relativeLuminance(255, 152, 0), 0.437, 0.001);
    EXPECT_FALSE(ColorUtils::isDark(0, 255, 0, 0.5));
    EXPECT_FALSE(ColorUtils::isDark(255, 0, 0, 0.2126)); // equal is not dark
    EXPECT_TRUE(ColorUtils::isDark(0, 0, 0, 0.5));
}
