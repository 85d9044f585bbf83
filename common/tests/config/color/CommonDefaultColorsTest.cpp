/*
 * Checks the built-in colour themes, the shade lookup with a default, and the table of colour
 * schemes. The theme tests hand a small local configuration to the add functions and read its
 * theme list back in order, because position and the default mark both matter. Themes are shared
 * objects, so a pointer taken from the list shows what a later add call changed. Matching differs
 * by area: theme names ignore letter case, while scheme names must match exactly. Shades come from
 * the palette in MaterialDesignColors, with the caller's default taking over for certain inputs.
 */
#include "common/config/color/CommonDefaultColors.h"

#include "common/config/color/MaterialDesignColors.h"

#include <gtest/gtest.h>

#include <memory>

using common::ColorDefs;
using common::ColorTheme;
using common::ColorThemes;
using common::CommonDefaultColors;
using common::String;

namespace {

// The part of an app configuration that the default themes use.
class ThemeConfig {
public:
    // Returned by reference, so themes added through it land in this object's own list; a copy
    // would leave themeNames() reading an unchanged one.
    ColorThemes& getColorThemes() { return mColorThemes; }
    void addColorTheme(const String& name, bool isDefault) {
        auto theme = std::make_shared<ColorTheme>(name);
        theme->setDefault(isDefault);
        mColorThemes.add(theme);
    }

private:
    ColorThemes mColorThemes;
};

// Keeps the list order and any repeats, so one comparison checks position, spelling and duplicates
// together.
std::vector<String> themeNames(ThemeConfig& config) {
    std::vector<String> names;
    for (const auto& theme : config.getColorThemes()) names.push_back(theme->getName());
    return names;
}

} // namespace

TEST(CommonDefaultColorsTest, ThemeNames) {
    EXPECT_EQ(CommonDefaultColors::NORMAL, u"Normal");
    EXPECT_EQ(CommonDefaultColors::SEPIA, u"Sepia");
    EXPECT_EQ(CommonDefaultColors::DARK, u"Dark");
    EXPECT_EQ(CommonDefaultColors::SAGE, u"Sage");
    EXPECT_EQ(CommonDefaultColors::ROSE, u"Rose");
    EXPECT_EQ(CommonDefaultColors::CHARCOAL, u"Charcoal");
    EXPECT_EQ(CommonDefaultColors::CS_DARK_GREEN, u"Dark Green");
    EXPECT_EQ(CommonDefaultColors::CS_WHITE, u"White");
}

// The second call must find the three names already present and leave the list alone; appending
// again would give six. Of the three, "Normal" alone carries the default mark.
TEST(CommonDefaultColorsTest, DefaultThemesAreAddedOnce) {
    ThemeConfig config;
    CommonDefaultColors::addDefaultColorThemes(config);
    CommonDefaultColors::addDefaultColorThemes(config);
    EXPECT_EQ(themeNames(config), (std::vector<String>{u"Normal", u"Sepia", u"Dark"}));
    auto& themes = config.getColorThemes();
    EXPECT_TRUE(themes.get(0)->isDefault());
    EXPECT_FALSE(themes.get(1)->isDefault());
    EXPECT_FALSE(themes.get(2)->isDefault());
    for (const auto& theme : themes) EXPECT_TRUE(theme->isEnabled());
}

TEST(CommonDefaultColorsTest, ExistingThemeKeepsItsStateAndMayBecomeDefault) {
    ThemeConfig config;
    CommonDefaultColors::addDefaultColorThemes(config);
    // This is the object the list itself holds, so the state set here and the marks set by later
    // calls are seen through the same pointer.
    auto sepia = config.getColorThemes().get(1);
    sepia->setEnabled(false);

    // Lower-case "sepia" matches "Sepia", so the size stays 3, and without a third argument the
    // theme gets no default mark.
    CommonDefaultColors::addDefaultColorTheme(config, u"sepia");
    EXPECT_EQ(config.getColorThemes().size(), 3);
    EXPECT_FALSE(sepia->isDefault());

    // Passing true marks the theme that is already there. Its disabled state and the spelling of
    // its name must survive, since they may be the user's own settings.
    CommonDefaultColors::addDefaultColorTheme(config, u"sepia", true);
    EXPECT_EQ(config.getColorThemes().size(), 3);
    EXPECT_TRUE(sepia->isDefault());
    EXPECT_FALSE(sepia->isEnabled());
    EXPECT_EQ(sepia->getName(), u"Sepia");
    EXPECT_TRUE(config.getColorThemes().get(0)->isDefault()); // "Normal" stays marked too

    // Without the mark, a default theme stays default.
    CommonDefaultColors::addDefaultColorTheme(config, u"Sepia", false);
    EXPECT_TRUE(sepia->isDefault());
}

TEST(CommonDefaultColorsTest, AllThemesAddTheReaderThemesAfterTheDefaults) {
    ThemeConfig config;
    CommonDefaultColors::addAllColorThemes(config);
    EXPECT_EQ(themeNames(config), (std::vector<String>{u"Normal", u"Sepia", u"Dark", u"Sage", u"Rose", u"Charcoal"}));

    // "DARK" counts as the default "Dark", so it keeps its spelling and its place at the front,
    // and the other five names follow in their usual order.
    ThemeConfig withDark;
    withDark.addColorTheme(u"DARK", false);
    CommonDefaultColors::addAllColorThemes(withDark);
    EXPECT_EQ(themeNames(withDark), (std::vector<String>{u"DARK", u"Normal", u"Sepia", u"Sage", u"Rose", u"Charcoal"}));
}

TEST(CommonDefaultColorsTest, DarkThemesAreDarkAndCharcoalInAnyLetterCase) {
    for (const char16_t* name : {u"Dark", u"Charcoal", u"dark", u"CHARCOAL"}) {
        EXPECT_TRUE(CommonDefaultColors::isDarkColorTheme(String(name))) << String(name);
    }
    // The whole name is compared without trimming, so "Dark " with its trailing space fails just
    // as the longer "Darker" does.
    for (const char16_t* name : {u"Sepia", u"Normal", u"", u"  ", u"Dark ", u"Darker"}) {
        EXPECT_FALSE(CommonDefaultColors::isDarkColorTheme(String(name))) << String(name);
    }
    EXPECT_FALSE(CommonDefaultColors::isDarkColorTheme(String()));
}

TEST(CommonDefaultColorsTest, ShadeWithDefault) {
    struct Case {
        const char16_t* name;
        const char16_t* shade;
        const char16_t* defaultColor;
        const char16_t* expected;
    };
    // "White" at 300 returns the default although the palette has a white, and "", "A" and "0"
    // return it because they hold no number above zero. Otherwise the palette decides: Blue 1000
    // lies beyond the last plain shade, 900, and is extrapolated to the darker #052982.
    const Case cases[] = {
        {u"Black", u"900", u"#000000", u"#000000"},
        {u"White", u"300", u"#c0c0c0", u"#c0c0c0"},
        {u"black", u"500", u"#c0c0c0", u"#000000"}, // only the exact names are excluded
        {u"Blue", u"900", u"#c0c0c0", u"#0D47A1"},
        {u"Blue", u"", u"#c0c0c0", u"#c0c0c0"},
        {u"Blue", u"A", u"#c0c0c0", u"#c0c0c0"},
        {u"Blue", u"0", u"#c0c0c0", u"#c0c0c0"},
        {u"Nonexistent", u"500", u"#c0c0c0", u"#000000"}, // the palette's answer, not the default
        {u"Red", u"A200", u"#c0c0c0", u"#EF9A9A"},        // read as 200, not the accent
        {u"Red", u"75", u"#c0c0c0", u"#FFDCE0"},
        {u"Blue", u"1000", u"#c0c0c0", u"#052982"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonDefaultColors::getColor(String(c.name), String(c.shade), String(c.defaultColor)), String(c.expected))
            << String(c.name) << " " << String(c.shade);
    }
}

TEST(CommonDefaultColorsTest, UpdateColorMappingNeedsADefinitionAndAColour) {
    ColorDefs defs(u"main");
    auto primary = defs.add(u"PrimaryColor");
    primary->addColorMapping(u"Normal", u"#111111");
    // Resolved before the updates on purpose: the last check compares against this result, so
    // fetching it later would prove nothing about the cache.
    auto cached = defs.getResolvedColorMap(u"Normal");

    CommonDefaultColors::updateColorMapping(defs, u"PrimaryColor", u"Normal", u"  ");
    CommonDefaultColors::updateColorMapping(defs, u"Missing", u"Normal", u"#222222");
    EXPECT_EQ(primary->getColorString(u"Normal"), u"#111111");
    EXPECT_FALSE(defs.hasColorDef(u"Missing"));

    // The definition is found whatever the letter case, and the colour is stored in capitals:
    // #abcdef reads back as #ABCDEF.
    CommonDefaultColors::updateColorMapping(defs, u"primarycolor", u"Normal", u"#abcdef");
    CommonDefaultColors::updateColorMapping(defs, u"PrimaryColor", u"Dark", u"#000000");
    EXPECT_EQ(primary->getColorString(u"Normal"), u"#ABCDEF");
    EXPECT_EQ(primary->getColorString(u"Dark"), u"#000000");
    EXPECT_EQ(defs.getResolvedColorMap(u"Normal"), cached); // the cache is kept
}

TEST(CommonDefaultColorsTest, SchemeColumnsByExactName) {
    // The primary column holds a palette name, which may differ from the scheme's own name; the
    // accent and control columns hold hex colours. A name without a row gives an empty string.
    EXPECT_EQ(CommonDefaultColors::getColorSchemePrimaryColor(u"Royal Blue"), u"Blue");
    EXPECT_EQ(CommonDefaultColors::getColorSchemePrimaryColor(u"royal blue"), u"");
    EXPECT_EQ(CommonDefaultColors::getColorSchemePrimaryColor(String()), u"");
    EXPECT_EQ(CommonDefaultColors::getColorSchemeAccentColor(u"Amber"), u"#03A9F4");
    EXPECT_EQ(CommonDefaultColors::getColorSchemeControlColor(u"Amber"), u"#404040");
    EXPECT_EQ(CommonDefaultColors::getColorSchemeControlColor(u"White"), u"#404040");
    EXPECT_EQ(CommonDefaultColors::getColorSchemeAccentColor(u"Nowhere"), u"");
    EXPECT_EQ(CommonDefaultColors::getColorSchemePrimaryColor(u"Dark Olive Green"), u"Dark Olive Green");
}

TEST(CommonDefaultColorsTest, SchemesAreANewListOfEveryRow) {
    auto schemes = CommonDefaultColors::getColorSchemes();
    // Stops the test on a wrong count, because the reads at index 28 and 3 below rely on 29 rows.
    ASSERT_EQ(schemes.size(), 29);
    EXPECT_EQ(schemes.get(0)->getName(), u"White");
    EXPECT_EQ(schemes.get(28)->getName(), u"Black");

    auto royal = schemes.getFromName(u"Royal Blue");
    ASSERT_NE(royal, nullptr);
    EXPECT_EQ(royal->getPrimaryColor(), u"Blue");
    EXPECT_EQ(royal->getPrimaryColorNumber(), u"900");
    EXPECT_EQ(royal->getDarkColorNumber(), u"1000");
    EXPECT_EQ(royal->getAccentColor(), u"#FF4081");
    EXPECT_EQ(royal->getControlColor(), u"#FFFFFF");
    EXPECT_TRUE(royal->getColorDefs().isEmpty());

    // Changes one returned scheme to show that the built-in table is untouched: the next call
    // builds new objects, and "Royal Blue" at index 3 is "Blue" again.
    royal->setPrimaryColor(u"Red");
    auto again = CommonDefaultColors::getColorSchemes();
    EXPECT_NE(again.get(3), royal);
    EXPECT_EQ(again.get(3)->getPrimaryColor(), u"Blue");

    // Every scheme's colours resolve to a palette colour.
    for (const auto& scheme : again) {
        String primary = common::MaterialDesignColors::getColor(scheme->getPrimaryColor(), scheme->getPrimaryColorNumber());
        EXPECT_EQ(primary.length(), 7) << scheme->getName();
        // The accent is already a hex string, "#" plus six digits, so unlike the primary colour it
        // needs no palette lookup.
        EXPECT_EQ(scheme->getAccentColor().length(), 7);
    }
}
