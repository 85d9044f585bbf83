#include "rizezivor/config/DefaultColors.h"

#include "common/config/color/ColorDefs.h"
#include "common/config/color/MaterialDesignColors.h"
#include "common/lang/Create.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/tables/DefaultStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::ColorDefs;
using common::MaterialDesignColors;
using common::String;
using common::TomewrightProgram;

const std::vector<String> kThemes = {u"Normal", u"Sepia", u"Dark", u"Sage", u"Rose", u"Charcoal"};

std::shared_ptr<Config> makeColorsConfig(std::optional<TomewrightProgram> program = TomewrightProgram::QELMO) {
    return common::create<Config>(program);
}

std::vector<String> themeNames(Config& config) {
    std::vector<String> names;
    for (const auto& theme : config.getColorThemes()) names.push_back(theme->getName());
    return names;
}

String colorOf(const ColorDefs& defs, const char16_t* name, const String& theme) {
    auto definition = defs.getFromName(String(name));
    if (!definition) return String::null();
    auto mapping = definition->getMapping(theme);
    return mapping ? mapping->getColorString() : String::null();
}

int countRows(const char16_t* edition) {
    int count = 0;
    for (const auto& row : DefaultColors::COLORS_DEFAULT()) count += row[0] == edition ? 1 : 0;
    return count;
}

TEST(DefaultColorsTest, TableHasItsRowsInOrderWithColourValues) {
    const auto& table = DefaultColors::COLORS_DEFAULT();
    ASSERT_EQ(table.size(), 167u);
    EXPECT_EQ(countRows(u"both"), 92);
    EXPECT_EQ(countRows(u"scripture"), 75);
    EXPECT_EQ(table.front()[1], u"PrimaryColor");
    EXPECT_EQ(table[8][1], u"VerseNumberColor");
    EXPECT_EQ(table[8][2], u"blue");
    EXPECT_EQ(table[146][1], u"VerseByVerseColor1");
    EXPECT_EQ(table.back()[1], u"CustomColor5");
    EXPECT_EQ(table.back()[7], u"#FFFF00");

    std::set<String> names;
    const std::regex hex("#[0-9A-Fa-f]{6}");
    for (const auto& row : table) {
        EXPECT_TRUE(names.insert(row[1]).second) << "repeated row " << row[1];
        for (std::size_t cell = 2; cell < row.size(); ++cell) {
            const String& value = row[cell];
            bool known = std::regex_match(value.toUtf8(), hex) || value == u"PrimaryColor" || value == u"ControlColor" ||
                         value == u"blue";
            EXPECT_TRUE(known) << row[1] << " cell " << cell << ": " << value;
            // Every value resolves to a colour in every theme.
            EXPECT_EQ(DefaultColors::getDefaultColorHex(row[1], kThemes[cell - 2]).length(), 7) << row[1];
        }
    }
}

double luminance(const String& hex) {
    auto channel = [&hex](int at) {
        double c = std::stoi(hex.substring(at, at + 2).toUtf8(), nullptr, 16) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

TEST(DefaultColorsTest, TextsStayReadableOnTheirBackgroundsInEveryTheme) {
    // Foreground and background pairs of the screens; a contrast ratio of 4.5 keeps text legible.
    const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"TextColor", u"BackgroundColor"},
        {u"TitlesColor", u"BackgroundColor"},
        {u"VerseNumberColor", u"BackgroundColor"},
        {u"LinkColor", u"BackgroundColor"},
        {u"ChordTextColor", u"BackgroundColor"},
        {u"VerseByVerseColor1", u"BackgroundColor"},
        {u"VerseByVerseColor2", u"BackgroundColor"},
        {u"FootnoteColor", u"BackgroundColor"},
        {u"TextColor", u"FootnoteBackgroundColor"},
        {u"TextColor", u"PopupBackgroundColor"},
        {u"HighlighterPenTextColor", u"HighlighterPenYellow"},
        {u"HighlighterPenTextColor", u"HighlighterPenPink"},
        {u"QuizRightAnswerTextColor", u"QuizRightAnswerBackgroundColor"},
        {u"QuizWrongAnswerTextColor", u"QuizWrongAnswerBackgroundColor"},
        {u"ChapterButtonTextColor", u"ChapterButtonColor"},
        {u"ChapterButtonTextColor", u"ChapterButtonIntroColor"},
        {u"BookButtonTextColor", u"BookButtonDefaultColor"},
        {u"LayoutButtonTextColor", u"LayoutButtonColor"},
        {u"LayoutItemNameColor", u"LayoutBackgroundColor"},
        {u"LayoutItemDescriptionColor", u"LayoutBackgroundColor"},
        {u"LayoutSubtitleColor", u"LayoutSubtitleBackgroundColor"},
        {u"LayoutPopupMenuTextColor", u"LayoutPopupMenuColor"},
        {u"Pane2NameTextColor", u"Pane2BackgroundColor"},
        {u"FeedButtonTextColor", u"FeedButtonColor"},
        {u"SearchButtonTextColor", u"SearchButtonColor"},
        {u"DrawerItemTextColor", u"DrawerBackgroundColor"},
        {u"BottomNavigationItemTextColor", u"BottomNavigationBackgroundColor"},
        {u"BottomNavigationSelectedItemTextColor", u"BottomNavigationBackgroundColor"},
        {u"SettingsSummaryColor", u"BackgroundColor"},
        {u"QuizAnswerTextColor", u"QuizAnswerHighlightBackgroundColor"},
        {u"QuizClosedAnswerTextColor", u"QuizClosedAnswerBackgroundColor"},
        {u"ContentsSubtitleColor", u"ContentsItemBlockScreenColor"},
        {u"ContentsReferenceColor", u"ContentsItemBlockScreenColor"},
        {u"PlanButtonTextColor", u"PlanButtonColor"},
        {u"ResourceButtonTextColor", u"ResourceButtonBackgroundColor"},
        {u"AssistantButtonTextColor", u"AssistantButtonColor"},
        {u"TextSelectionBarIconColor", u"TextSelectionBarColor"},
        {u"AudioBarPlayIconColor", u"AudioBarColor"},
    };
    for (const auto& [foreground, background] : pairs) {
        for (const String& theme : kThemes) {
            double a = luminance(DefaultColors::getDefaultColorHex(foreground, theme));
            double b = luminance(DefaultColors::getDefaultColorHex(background, theme));
            double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
            EXPECT_GE(ratio, 4.5) << String(foreground) << " on " << String(background) << " in " << theme;
        }
    }
}

double contrast(const String& foreground, const String& background) {
    const double a = luminance(foreground), b = luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Lab {
    double l, a, b;
};

/// CIE L*a*b* of an sRGB colour "#RRGGBB" (D65).
Lab labOf(const String& hex) {
    auto linear = [&hex](int at) {
        double c = std::stoi(hex.substring(at, at + 2).toUtf8(), nullptr, 16) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(1), g = linear(3), b = linear(5);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// How far apart two colours look (CIEDE2000): about 2 is the least difference seen side by side.
double colourDifference(const String& first, const String& second) {
    constexpr double Pi = 3.14159265358979323846;
    const auto radians = [](double degrees) { return degrees * Pi / 180; };
    const Lab one = labOf(first), two = labOf(second);
    const double meanChroma = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(meanChroma, 7) / (std::pow(meanChroma, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
    const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, two.b);
    const auto hue = [&](double a, double b) {
        const double h = std::atan2(b, a) * 180 / Pi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(a1, one.b), h2 = hue(a2, two.b);
    double dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
    if (c1 * c2 == 0) dh = 0;
    const double dL = two.l - one.l, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));
    const double meanL = (one.l + two.l) / 2, meanC = (c1 + c2) / 2;
    double meanH = h1 + h2;
    if (c1 * c2 != 0) meanH = std::abs(h1 - h2) <= 180 ? meanH / 2 : (meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2);
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    const double turn = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanC, sh = 1 + 0.015 * meanC * t;
    const double rt = -std::sin(radians(2 * turn)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

TEST(DefaultColorsTest, EveryThemesHighlightsKeepItsTextReadableAndStandOutFromItsPages) {
    // The highlight is the background of the whole verse, whatever colours its words, number,
    // links and notes have; each theme has its own: the light pens on a dark page (white verse
    // numbers on yellow) and a yellow on a sepia page could not be read or seen.
    const char16_t* pens[] = {u"HighlighterPenYellow", u"HighlighterPenGreen", u"HighlighterPenBlue",
                              u"HighlighterPenOrange", u"HighlighterPenPink"};
    const char16_t* texts[] = {u"TextColor",          u"TitlesColor",        u"VerseNumberColor",
                               u"LinkColor",          u"ChordTextColor",     u"VerseByVerseColor1",
                               u"VerseByVerseColor2", u"FootnoteColor",      u"HighlighterPenTextColor"};
    const char16_t* pages[] = {u"BackgroundColor", u"Pane1BackgroundColor", u"Pane2BackgroundColor"};
    for (const String& theme : kThemes) {
        for (const char16_t* pen : pens) {
            const String highlight = DefaultColors::getDefaultColorHex(pen, theme);
            for (const char16_t* text : texts) {
                EXPECT_GE(contrast(DefaultColors::getDefaultColorHex(text, theme), highlight), 4.5)
                    << String(text) << " on " << String(pen) << " in " << theme;
            }
            // Told apart from the page at a glance (the pens of the light theme differ by 15.6 at least).
            for (const char16_t* page : pages) {
                EXPECT_GE(colourDifference(highlight, DefaultColors::getDefaultColorHex(page, theme)), 15)
                    << String(pen) << " on " << String(page) << " in " << theme;
            }
            // And from one another (the light theme's differ by 8.8 at least).
            for (const char16_t* other : pens) {
                if (other == pen) continue;
                EXPECT_GE(colourDifference(highlight, DefaultColors::getDefaultColorHex(other, theme)), 8)
                    << String(pen) << " and " << String(other) << " in " << theme;
            }
        }
    }
}

TEST(DefaultColorsTest, EveryColourWordOfTheDefaultStylesHasARow) {
    // A colour word in a style declaration is a word ending in "Color" (with an optional
    // number) or one of the highlighter pens.
    const std::string styles(tables::DefaultStyles());
    const std::regex word(R"(\b[A-Z][A-Za-z0-9]*(Color[0-9]*|HighlighterPen[A-Za-z]+)\b)");
    int found = 0;
    for (auto it = std::sregex_iterator(styles.begin(), styles.end(), word); it != std::sregex_iterator(); ++it) {
        ++found;
        String name = String::fromUtf8(it->str());
        EXPECT_FALSE(DefaultColors::getDefaultColorHex(name, u"Normal").isEmpty()) << it->str();
    }
    EXPECT_GT(found, 0);
}

TEST(DefaultColorsTest, NewConfigurationsHoldTheThemesAndTheirEditionsRows) {
    struct Case {
        std::optional<TomewrightProgram> program;
        int definitions;
    };
    const Case cases[] = {{TomewrightProgram::QELMO, 167}, {std::nullopt, 167}, {TomewrightProgram::TOLVE, 92}};
    for (const Case& c : cases) {
        auto config = makeColorsConfig(c.program);
        DefaultColors::addDefaultColors(*config);
        EXPECT_EQ(themeNames(*config), kThemes);
        EXPECT_TRUE(config->getColorThemes().get(0)->isDefault());
        for (int i = 1; i < 6; ++i) EXPECT_FALSE(config->getColorThemes().get(i)->isDefault());

        ColorDefs& defs = config->getColorDefs();
        int fromTable = 0;
        for (const auto& row : DefaultColors::COLORS_DEFAULT()) {
            auto definition = defs.getFromName(row[1]);
            bool applies = row[0] == u"both" || c.definitions == 167;
            EXPECT_EQ(definition != nullptr, applies) << row[1];
            if (!definition) continue;
            ++fromTable;
            EXPECT_TRUE(definition->isDefault());
            EXPECT_EQ(definition->getColorMappings().size(), 6);
            EXPECT_TRUE(colorOf(defs, row[1].view().data(), u"Rose").equalsIgnoreCase(row[6])) << row[1];
        }
        EXPECT_EQ(fromTable, c.definitions);

        // A set of its own receives exactly the edition's rows.
        ColorDefs own(u"main");
        DefaultColors::addDefaultColors(*config, own);
        EXPECT_EQ(own.size(), c.definitions);
        EXPECT_EQ(own.hasColorDef(u"VerseNumberColor"), c.definitions == 167);
    }
}

TEST(DefaultColorsTest, ApplyingTwiceChangesNothing) {
    auto config = makeColorsConfig();
    DefaultColors::addDefaultColors(*config);
    int definitions = config->getColorDefs().size();
    DefaultColors::addDefaultColors(*config);
    EXPECT_EQ(themeNames(*config), kThemes);
    EXPECT_EQ(config->getColorDefs().size(), definitions);
    EXPECT_EQ(config->getColorDefs().getFromName(u"TextColor")->getColorMappings().size(), 6);
}

TEST(DefaultColorsTest, GivenTablesApplyByEditionAndABadMarkChangesNothing) {
    auto reading = makeColorsConfig(TomewrightProgram::TOLVE);
    DefaultColors::ColorTable table = {
        {u"both", u"OneColor", u"#111111", u"#222222", u"#333333", u"#444444", u"#555555", u"#666666"},
        {u"reading", u"ReadingColor", u"#010101", u"#020202", u"#030303", u"#040404", u"#050505", u"#060606"},
        {u"scripture", u"ScriptureColor", u"#0A0A0A", u"#0B0B0B", u"#0C0C0C", u"#0D0D0D", u"#0E0E0E", u"#0F0F0F"},
    };
    ColorDefs defs(u"main");
    DefaultColors::addDefaultColors(*reading, defs, table);
    EXPECT_TRUE(defs.hasColorDef(u"OneColor"));
    EXPECT_TRUE(defs.hasColorDef(u"ReadingColor"));
    EXPECT_FALSE(defs.hasColorDef(u"ScriptureColor"));
    EXPECT_EQ(colorOf(defs, u"ReadingColor", u"Sage"), u"#040404");

    auto scripture = makeColorsConfig();
    table.push_back({u"Both", u"BadColor", u"#000000", u"#000000", u"#000000", u"#000000", u"#000000", u"#000000"});
    ColorDefs untouched(u"main");
    EXPECT_THROW(DefaultColors::addDefaultColors(*scripture, untouched, table), std::logic_error);
    EXPECT_EQ(untouched.size(), 0);
}

TEST(DefaultColorsTest, ThemesOutsideTheSixTakeTheNormalColumn) {
    auto config = makeColorsConfig();
    config->getColorThemes().clear();
    config->addColorTheme(u"Normal", false);
    config->addColorTheme(u"dark");
    config->addColorTheme(u"Custom");
    ColorDefs defs(u"main");
    auto textColor = defs.add(u"TextColor");
    textColor->addColorMapping(u"Normal", u"#000000");
    textColor->addColorMapping(u"Elsewhere", u"#123456");

    DefaultColors::addDefaultReaderColorThemes(*config);
    DefaultColors::addDefaultColors(*config, defs);
    // "dark" counts as the dark theme for adding, so no second one comes, and so it also gets
    // the dark colours: theme names match in any letter case everywhere.
    EXPECT_EQ(themeNames(*config),
              (std::vector<String>{u"Normal", u"dark", u"Custom", u"Sepia", u"Sage", u"Rose", u"Charcoal"}));
    EXPECT_TRUE(config->getColorThemes().get(0)->isDefault());
    EXPECT_EQ(colorOf(defs, u"TextColor", u"Normal"), u"#2A2A2A");
    EXPECT_EQ(colorOf(defs, u"TextColor", u"dark"), u"#E0E0E0");
    EXPECT_EQ(colorOf(defs, u"BackgroundColor", u"dark"), u"#000000");
    EXPECT_EQ(colorOf(defs, u"TextColor", u"Custom"), u"#2A2A2A");
    EXPECT_EQ(colorOf(defs, u"TextColor", u"Charcoal"), u"#EEEEEE");
    EXPECT_EQ(colorOf(defs, u"TextColor", u"Elsewhere"), u"#123456");
    EXPECT_TRUE(textColor->isDefault());
    EXPECT_EQ(defs.get(0).get(), textColor.get()) << "an existing definition keeps its place";
}

TEST(DefaultColorsTest, ColumnsFollowThemeNamesInAnyLetterCase) {
    const std::pair<String, int> cases[] = {
        {String::null(), 2}, {u"", 2},        {u"Normal", 2},    {u"sepia", 3},     {u"Sepia", 3},    {u"Dark", 4},
        {u"DARK", 4},        {u"dark", 4},    {u"Sage", 5},      {u"Rose", 6},      {u"Charcoal", 7}, {u"Other", 2},
        {u" Dark", 2},       {u"Darker", 2},  {u"CHARCOAL", 7}};
    for (const auto& [theme, column] : cases) EXPECT_EQ(DefaultColors::getColumn(theme), column) << theme;
    const auto& row = DefaultColors::COLORS_DEFAULT().front();
    EXPECT_EQ(DefaultColors::getColor(row, u"Dark"), u"#181818");
    EXPECT_EQ(DefaultColors::getColor(row, u"dark"), u"#181818");
    EXPECT_EQ(DefaultColors::getColor(row, u"Custom"), u"#3F51B5");
}

struct SchemeCase {
    const char16_t* scheme;
    const char16_t* colorName;
    const char16_t* theme;
    String expected;
};

TEST(DefaultColorsTest, ColourSchemeValuesReplaceTheTableValues) {
    auto grey = [](const char16_t* shade, const char16_t* fallback) {
        return DefaultColors::getColor(u"Grey", String(shade), String(fallback));
    };
    auto amber = [](const char16_t* shade) { return DefaultColors::getColor(u"Amber", String(shade), u"#000000"); };
    auto indigo = [](const char16_t* shade) { return DefaultColors::getColor(u"Indigo", String(shade), u"#000000"); };
    const SchemeCase cases[] = {
        {u"", u"PrimaryColor", u"Normal", u"#3F51B5"},
        {u"Not A Scheme", u"PrimaryColor", u"Normal", u"#3F51B5"},
        {u"amber", u"SliderProgressColor", u"Normal", u"PrimaryColor"},  // scheme names are exact
        {u"Amber", u"BottomNavigationSelectedItemIconColor", u"Normal", u"ControlColor"},
        {u"Amber", u"SliderProgressColor", u"Normal", u"ControlColor"},
        {u"Amber", u"TextColor", u"Normal", u"#2A2A2A"},
        {u"Amber", u"ChapterButtonColor", u"Normal", grey(u"350", u"#e0e0e0")},
        {u"Amber", u"LinkColor", u"Dark", amber(u"100")},
        {u"Amber", u"AccentColor", u"Normal", u"#03A9F4"},
        {u"Amber", u"ControlColor", u"Normal", u"#404040"},
        {u"Amber", u"ControlColor", u"Sepia", u"#FFFFFF"},
        {u"Indigo", u"BottomNavigationSelectedItemIconColor", u"Normal", u"PrimaryColor"},
        {u"Indigo", u"SliderProgressColor", u"Normal", indigo(u"300")},
        {u"Indigo", u"ChapterButtonColor", u"Normal", indigo(u"100")},
        {u"Indigo", u"PrimaryColor", u"Normal", MaterialDesignColors::getColor(u"Indigo", u"500")},
        {u"Indigo", u"PrimaryDarkColor", u"Normal", indigo(u"700")},
        {u"Indigo", u"VerseNumberColor", u"Normal", indigo(u"700")},
        {u"Indigo", u"VerseNumberColor", u"Dark", indigo(u"100")},
        {u"Indigo", u"VerseNumberColor", u"Sepia", u"#795548"},
        {u"Indigo", u"TitlesColor", u"Normal", indigo(u"900")},
        {u"White", u"LinkColor", u"Dark", u"#e0e0e0"},
        {u"White", u"QuizAnswerHighlightBackgroundColor", u"Normal", u"#c0c0c0"},
        {u"White", u"ChapterButtonColor", u"Normal", grey(u"350", u"#e0e0e0")},
        {u"White", u"DialogButtonColor", u"Normal", u"ControlColor"},
        {u"Black", u"LinkColor", u"Dark", u"#e0e0e0"},
        {u"Black", u"QuizAnswerHighlightBackgroundColor", u"Normal", u"#c0c0c0"},
        {u"Black", u"ChapterButtonColor", u"Normal", grey(u"350", u"#e0e0e0")},
        {u"Black", u"ButtonSelectedColor", u"Normal", grey(u"400", u"#d0d0d0")},
        {u"Black", u"DialogButtonColor", u"Normal", u"PrimaryColor"},
    };
    for (const SchemeCase& c : cases) {
        auto config = makeColorsConfig();
        config->setColorScheme(c.scheme);
        DefaultColors::addDefaultColors(*config);
        // The definitions keep hexadecimal digits in capitals.
        String expected = c.expected.startsWith(u"#") ? c.expected.toUpperCase() : c.expected;
        EXPECT_EQ(colorOf(config->getColorDefs(), c.colorName, c.theme), expected)
            << String(c.scheme) << " " << String(c.colorName) << " " << String(c.theme);
    }
}

TEST(DefaultColorsTest, SchemePassCreatesNoDefinitionOfTheOtherEdition) {
    auto config = makeColorsConfig(TomewrightProgram::TOLVE);
    config->setColorScheme(u"Indigo");
    DefaultColors::addDefaultColors(*config);
    for (const char16_t* name : {u"LayoutTitleColor", u"VerseNumberColor", u"ResourceBackgroundColor",
                                 u"AssistantButtonColor", u"PlanTabsIconColor"}) {
        EXPECT_FALSE(config->getColorDefs().hasColorDef(name)) << String(name);
    }
    EXPECT_EQ(colorOf(config->getColorDefs(), u"ChapterButtonColor", u"Normal"),
              DefaultColors::getColor(u"Indigo", u"100", u"#e0e0e0"));
}

TEST(DefaultColorsTest, BookColoursByThemeSchemeAndPosition) {
    struct Case {
        const char16_t* scheme;
        const char16_t* theme;
        int position;
        String expected;
    };
    const Case cases[] = {
        {u"Indigo", u"Dark", 23, u"#181818"},
        {u"", u"Dark", 0, u"#151515"},
        {u"Indigo", u"Charcoal", 7, u"#4A4A4A"},
        {u"", u"Charcoal", 17, u"#4A4A4A"},
        {u"", u"Normal", 0, u"#dddded"},
        {u"Not A Scheme", u"Normal", 3, u"#dddded"},
        {u"White", u"Normal", 0, MaterialDesignColors::getColor(u"Grey", 150)},
        {u"Black", u"Normal", 1, MaterialDesignColors::getColor(u"Grey", 80)},
        {u"Indigo", u"Normal", 2, MaterialDesignColors::getColor(u"Indigo", 125)},
        {u"Indigo", u"Custom", 2, MaterialDesignColors::getColor(u"Indigo", 125)},
        {u"", u"Sepia", 5, MaterialDesignColors::getColor(u"Brown", 75)},
        {u"White", u"Sage", 4, MaterialDesignColors::getColor(u"Light Green", 100)},
        {u"", u"Rose", 9, MaterialDesignColors::getColor(u"Pink", 100)},
        // Theme names in any letter case, like everywhere else.
        {u"", u"dark", 0, u"#151515"},
        {u"", u"charcoal", 7, u"#4A4A4A"},
        {u"", u"SEPIA", 5, MaterialDesignColors::getColor(u"Brown", 75)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultColors::getDefaultBookColor(c.scheme, c.theme, c.position), c.expected)
            << String(c.scheme) << " " << String(c.theme) << " " << c.position;
    }
    ASSERT_EQ(DefaultColors::BOOK_COLORS().size(), 10u);
    EXPECT_EQ(DefaultColors::BOOK_COLORS()[5][1], u"75");
    EXPECT_EQ(DefaultColors::getDefaultCharcoalBookColor(0), u"#454545");
    EXPECT_EQ(DefaultColors::getDefaultCharcoalBookColor(9), u"#525252");
}

TEST(DefaultColorsTest, ColourWordsResolveThroughTheScriptureTable) {
    EXPECT_EQ(DefaultColors::getDefaultColorHex(u"ActionBarColor", u"Normal"), u"#3F51B5");
    EXPECT_EQ(DefaultColors::getDefaultColorHex(u"ActionBarColor", u"Charcoal"), u"#555555");
    EXPECT_EQ(DefaultColors::getDefaultColorHex(u"VerseNumberColor", u"Normal").toLowerCase(), u"#0000ff");
    EXPECT_EQ(DefaultColors::getDefaultColorHex(u"versenumbercolor", u"Dark"), u"#e0e0e0");
    EXPECT_EQ(DefaultColors::getDefaultColorHex(u"NoSuchColor", u"Normal"), u"");
    EXPECT_EQ(DefaultColors::getDefaultColorHex(u"#101010", u"Normal"), u"#101010");
}

} // namespace
} // namespace rizezivor
