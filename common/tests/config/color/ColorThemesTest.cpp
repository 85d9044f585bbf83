/*
 * Covers the plain holders of themes and schemes and the lists that find them by name. The two
 * lists follow different rules: themes are found ignoring case, schemes by the exact name, and
 * both answer the first match in insertion order. The default theme name is static and so shared
 * by every test in the process. Each scheme owns a set of colour definitions that callers fill
 * through its getter.
 */
#include "common/config/color/ColorSchemes.h"
#include "common/config/color/ColorThemes.h"

#include <gtest/gtest.h>

#include <memory>

using common::ColorScheme;
using common::ColorSchemes;
using common::ColorTheme;
using common::ColorThemes;
using common::String;

TEST(ColorThemeTest, NewThemeIsEnabledAndNotDefault) {
    ColorTheme theme(u"Sepia");
    EXPECT_EQ(theme.getName(), u"Sepia");
    EXPECT_TRUE(theme.isEnabled());
    EXPECT_FALSE(theme.isDefault());
    // Enabled and default are independent flags: a theme can be the default one while it is
    // disabled, and renaming it changes neither.
    theme.setEnabled(false);
    theme.setDefault(true);
    theme.setName(u"Old Paper");
    EXPECT_FALSE(theme.isEnabled());
    EXPECT_TRUE(theme.isDefault());
    EXPECT_EQ(theme.getName(), u"Old Paper");
}

TEST(ColorThemeTest, DefaultColorThemeIsNormalUntilSet) {
    EXPECT_EQ(ColorTheme::getDefaultColorTheme(), u"Normal");
    ColorTheme::setDefaultColorTheme(u"Sepia");
    EXPECT_EQ(ColorTheme::getDefaultColorTheme(), u"Sepia");
    // Puts the shared name back. Without this, tests that run later in the same process would
    // start with "Sepia", and the first expectation above would fail on a repeated run.
    ColorTheme::setDefaultColorTheme(u"Normal");
}

TEST(ColorThemesTest, LookupIgnoresCaseAndFindsTheFirst) {
    ColorThemes themes;
    // An empty list answers a null pointer, so callers must check before they use the theme.
    EXPECT_EQ(themes.getFromName(u"Dark"), nullptr);
    auto normal = std::make_shared<ColorTheme>(String(u"Normal"));
    auto dark = std::make_shared<ColorTheme>(String(u"Dark"));
    auto darkAgain = std::make_shared<ColorTheme>(String(u"DARK"));
    themes.add(normal);
    themes.add(dark);
    themes.add(darkAgain);
    EXPECT_EQ(themes.getFromName(u"dark"), dark);
    // "DARK" is the exact name of the third theme, yet the second is found: there is no exact step
    // before the one that ignores case, unlike in ColorDefs.
    EXPECT_EQ(themes.getFromName(u"DARK"), dark);
    EXPECT_TRUE(themes.contains(u"NORMAL"));
    EXPECT_FALSE(themes.contains(u"Sepia"));
    EXPECT_FALSE(themes.contains(u""));
    EXPECT_EQ(themes.get(2), darkAgain); // insertion order
}

TEST(ColorSchemesTest, SchemesAreFoundByExactName) {
    ColorSchemes schemes;
    auto royal = schemes.add(u"Royal Blue");
    royal->setPrimaryColor(u"Blue");
    royal->setPrimaryColorNumber(u"900");
    royal->setDarkColorNumber(u"1000");
    royal->setAccentColor(u"#FF4081");
    royal->setControlColor(u"#FFFFFF");
    // Duplicates are accepted and the size grows to 2, but a lookup keeps answering the first.
    // This is the reverse of ColorDefs, where the second of one name wins.
    schemes.add(u"Royal Blue"); // a second of one name: the first is found

    EXPECT_EQ(schemes.size(), 2);
    EXPECT_EQ(schemes.getFromName(u"Royal Blue"), royal);
    // A different case finds nothing here, so scheme names must be passed on exactly as they were
    // added.
    EXPECT_EQ(schemes.getFromName(u"royal blue"), nullptr);
    EXPECT_EQ(royal->getPrimaryColor(), u"Blue");
    EXPECT_EQ(royal->getPrimaryColorNumber(), u"900");
    EXPECT_EQ(royal->getDarkColorNumber(), u"1000");
    EXPECT_EQ(royal->getAccentColor(), u"#FF4081");
    EXPECT_EQ(royal->getControlColor(), u"#FFFFFF");
}

TEST(ColorSchemesTest, NewSchemeHasUnsetTextsAndItsOwnEmptySet) {
    ColorScheme scheme(u"Teal");
    // Colours that were not set are null, which tells them apart from a colour set to the empty
    // text.
    EXPECT_TRUE(scheme.getPrimaryColor().isNull());
    EXPECT_TRUE(scheme.getAccentColor().isNull());
    EXPECT_TRUE(scheme.getColorDefs().isEmpty());
    // The set of a new scheme has an empty type and not a null one.
    EXPECT_EQ(scheme.getColorDefs().getType(), u"");
    EXPECT_FALSE(scheme.getColorDefs().getType().isNull());
    // Adds through one call of the getter and reads through another.
    scheme.getColorDefs().add(u"PrimaryColor");
    EXPECT_TRUE(scheme.getColorDefs().hasColorDef(u"PrimaryColor")); // the stored set, not a copy
}
