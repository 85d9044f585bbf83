#include "common/appdef/AppConfig.h"

#include "AppConfigTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::AppConfig;
using common::String;
using common::test::makeConfig;
using common::test::TestAppConfig;

namespace {

std::vector<std::u16string> names(const common::ColorThemes& themes) {
    std::vector<std::u16string> result;
    for (const auto& theme : themes) result.push_back(theme->getName().str());
    return result;
}

/// Dark, Normal, a custom theme and a disabled Sepia, added in that order.
std::shared_ptr<TestAppConfig> configWithThemes() {
    auto config = makeConfig();
    config->addColorTheme(u"Dark");
    config->addColorTheme(u"Normal");
    config->addColorTheme(u"Ocean");
    config->addColorTheme(u"Sepia");
    config->getColorThemes().get(3)->setEnabled(false);
    return config;
}

} // namespace

// ---- Themes ----

TEST(AppConfigStylesTest, AvailableThemesAreEnabledOnesInDisplayOrder) {
    auto config = configWithThemes();
    EXPECT_EQ(names(config->getAvailableColorThemes()), (std::vector<std::u16string>{u"Normal", u"Dark", u"Ocean"}));
    config->addColorTheme(u"Forest");
    config->addColorTheme(u"Sage");
    EXPECT_EQ(names(config->getAvailableColorThemes()),
              (std::vector<std::u16string>{u"Normal", u"Sage", u"Dark", u"Ocean", u"Forest"}));
    EXPECT_EQ(names(config->getColorThemes()),
              (std::vector<std::u16string>{u"Dark", u"Normal", u"Ocean", u"Sepia", u"Forest", u"Sage"}))
        << "the configuration's own list keeps its order";
}

TEST(AppConfigStylesTest, DisplayOrderOfThemeNames) {
    struct Case {
        const char16_t* name;
        std::int32_t order;
    };
    const Case cases[] = {{u"Normal", 1}, {u"Sage", 2},   {u"Rose", 3},  {u"Sepia", 4},
                          {u"Charcoal", 5}, {u"Dark", 6}, {u"dark", 100}, {u"Ocean", 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(AppConfig::getColorThemeDisplayOrder(common::ColorTheme(c.name)), c.order) << String(c.name);
    }
}

TEST(AppConfigStylesTest, DefaultThemeIsTheMarkedOneElseTheFirstAvailable) {
    auto config = configWithThemes();
    EXPECT_EQ(config->getDefaultAvailableColorTheme()->getName(), u"Normal");
    config->setDefaultColorTheme(u"dark");
    EXPECT_TRUE(config->getColorThemes().get(0)->isDefault());
    EXPECT_FALSE(config->getColorThemes().get(1)->isDefault());
    EXPECT_EQ(config->getDefaultAvailableColorTheme()->getName(), u"Dark");

    config->setDefaultColorTheme(u"Sepia"); // disabled: no available theme is marked
    EXPECT_FALSE(config->getColorThemes().get(0)->isDefault());
    EXPECT_EQ(config->getDefaultAvailableColorTheme()->getName(), u"Normal");
    config->ensureDefaultColorThemeIsAvailable();
    EXPECT_TRUE(config->getColorThemes().get(1)->isDefault());
    EXPECT_FALSE(config->getColorThemes().get(3)->isDefault());

    EXPECT_EQ(AppConfig::getDefaultAvailableColorTheme(common::ColorThemes()), nullptr);
    auto empty = makeConfig();
    empty->ensureDefaultColorThemeIsAvailable(); // nothing to mark, nothing fails
    EXPECT_EQ(empty->getDefaultAvailableColorTheme(), nullptr);
}

TEST(AppConfigStylesTest, CurrentThemeIsSetOnFirstRequestAndThenKept) {
    auto none = makeConfig();
    none->addColorTheme(u"Sepia");
    none->getColorThemes().get(0)->setEnabled(false);
    EXPECT_EQ(none->getCurrentColorTheme(), u"Normal");

    auto config = configWithThemes();
    config->setDefaultColorTheme(u"Dark");
    EXPECT_EQ(config->getCurrentColorTheme(), u"Dark");
    config->setDefaultColorTheme(u"Normal");
    EXPECT_EQ(config->getCurrentColorTheme(), u"Dark") << "not recomputed";
    EXPECT_TRUE(config->isDarkColorTheme());
}

TEST(AppConfigStylesTest, EnsureCurrentThemeFallsBackToTheDefaultAvailableOne) {
    auto config = configWithThemes();
    config->setCurrentColorTheme(u"Sepia");
    EXPECT_EQ(config->getCurrentColorTheme(), u"Sepia") << "stored without a check";
    config->ensureCurrentColorThemeIsAvailable();
    EXPECT_EQ(config->getCurrentColorTheme(), u"Normal");

    config->setCurrentColorTheme(u"ocean");
    config->ensureCurrentColorThemeIsAvailable();
    EXPECT_EQ(config->getCurrentColorTheme(), u"ocean") << "names are compared ignoring case";

    auto empty = makeConfig();
    empty->setCurrentColorTheme(u"Rose");
    empty->ensureCurrentColorThemeIsAvailable();
    EXPECT_EQ(empty->getCurrentColorTheme(), u"Rose") << "no theme available: unchanged";
}

TEST(AppConfigStylesTest, OnlyDarkAndCharcoalAreDark) {
    auto config = makeConfig();
    for (const char16_t* name : {u"Dark", u"Charcoal", u"dark"}) {
        config->setCurrentColorTheme(name);
        EXPECT_TRUE(config->isDarkColorTheme()) << String(name);
    }
    for (const char16_t* name : {u"Midnight", u"Normal"}) {
        config->setCurrentColorTheme(name);
        EXPECT_FALSE(config->isDarkColorTheme()) << String(name);
    }
}

// ---- Colour resolution ----

TEST(AppConfigStylesTest, ColourValuesResolveToHexForTheTheme) {
    auto config = makeConfig();
    auto& defs = config->getColorDefs();
    defs.add(u"TextColor")->addColorMapping(u"Normal", u"navy");
    defs.get(0)->addColorMapping(u"Dark", u"#EEEEEE");
    defs.add(u"TitleColor")->addColorMapping(u"Normal", u"textcolor"); // a variable naming another, other case
    defs.add(u"Nothing");

    struct Case {
        String value;
        const char16_t* theme;
        String expected;
    };
    const Case cases[] = {
        {u"#000080", u"Normal", u"#000080"},
        {u"white", u"Normal", u"#FFFFFF"},
        {u"TextColor", u"Normal", u"#000080"},
        {u"TextColor", u"Dark", u"#EEEEEE"},
        {u"TitleColor", u"Normal", u"#000080"},
        {u"Nothing", u"Normal", u""},
        {u"NoSuchColour", u"Normal", u""},
        {u"", u"Normal", u""},
        {u"  ", u"Normal", u"  "},
        {String(), u"Normal", String()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config->replaceColorVarsByHexCode(c.value, c.theme), c.expected)
            << c.value << " in " << String(c.theme);
    }
}

TEST(AppConfigStylesTest, ColourVariablesNamingEachOtherStop) {
    auto config = makeConfig();
    auto& defs = config->getColorDefs();
    defs.add(u"A")->addColorMapping(u"Normal", u"B");
    defs.add(u"B")->addColorMapping(u"Normal", u"C");
    defs.add(u"C")->addColorMapping(u"Normal", u"a");
    defs.add(u"Self")->addColorMapping(u"Normal", u"Self");
    EXPECT_EQ(config->replaceColorVarsByHexCode(u"A", u"Normal"), u"");
    EXPECT_EQ(config->replaceColorVarsByHexCode(u"Self", u"Normal"), u"");

    config->getStyles().addStyle(u"div.loop", u"color: B;");
    EXPECT_EQ(config->getStylePropertyColorValue(u"div.loop", u"color", u"Normal"), u"");
}

// ---- Style values ----

TEST(AppConfigStylesTest, StylePropertyQueries) {
    auto config = makeConfig();
    config->getColorDefs().add(u"TextColor")->addColorMapping(u"Normal", u"#111111");
    config->getColorDefs().get(0)->addColorMapping(u"Dark", u"#EEEEEE");
    config->getStyles().addStyle(u"div.footer", u"color: TextColor; margin-top: 12px;");
    config->setCurrentColorTheme(u"Dark");

    EXPECT_EQ(config->getStylePropertyValue(u"div.footer", u"margin-top"), u"12px");
    EXPECT_EQ(config->getStylePropertyValue(u"DIV.Footer", u"color"), u"TextColor") << "names ignore case";
    EXPECT_EQ(config->getStylePropertyValue(u"div.footer", u"font-size"), String()) << "not declared: absent";
    EXPECT_EQ(config->getStylePropertyValue(u"div.none", u"color"), u"") << "no style: empty";

    EXPECT_EQ(config->getStylePropertyIntegerValue(u"div.footer", u"margin-top"), 12);
    EXPECT_EQ(config->getStylePropertyIntegerValue(u"div.footer", u"font-size"), 0);
    EXPECT_EQ(config->getStylePropertyIntegerValue(u"div.none", u"margin-top"), 0);

    EXPECT_EQ(config->getStylePropertyColorValue(u"div.footer", u"color"), u"#EEEEEE");
    EXPECT_EQ(config->getStylePropertyColorValue(u"div.footer", u"color", u"Normal"), u"#111111");
    auto style = config->getStyles().getStyle(u"div.footer");
    EXPECT_EQ(config->getStylePropertyColorValue(style.get(), u"color"), u"#EEEEEE");
    EXPECT_EQ(config->getStylePropertyColorValue(style.get(), u"background-color", u"Normal"), String());
    EXPECT_EQ(config->getStylePropertyColorValue(u"div.none", u"color"), u"");
    EXPECT_EQ(config->getStylePropertyColorValue(static_cast<const common::Style*>(nullptr), u"color", u"Normal"), u"");
}

TEST(AppConfigStylesTest, CopyOfStyleTakesTheInterfaceFont) {
    auto config = makeConfig();
    config->getStyles().addStyle(u"ui.text.title", u"font-family: DejaVu Serif; color: red;");

    auto copy = config->getCopyOfStyleWithInterfaceFont(u"ui.text.title");
    EXPECT_EQ(copy->getPropertyValue(u"font-family"), u"system") << "no current interface language";
    EXPECT_EQ(copy->getPropertyValue(u"color"), u"red");
    EXPECT_EQ(config->getStylePropertyValue(u"ui.text.title", u"font-family"), u"DejaVu Serif") << "original unchanged";

    config->addInterfaceLanguage(u"am")->setFontFamily(u"Noto Sans Ethiopic");
    config->getTranslationMappings().setLanguage(u"am");
    EXPECT_EQ(config->getCopyOfStyleWithInterfaceFont(u"ui.text.title")->getPropertyValue(u"font-family"),
              u"Noto Sans Ethiopic");

    auto fresh = config->getCopyOfStyleWithInterfaceFont(u"ui.text.none");
    EXPECT_EQ(fresh->getName(), u"ui.text.none");
    EXPECT_EQ(fresh->getDeclarations().size(), 1);
    EXPECT_FALSE(config->getStyles().hasStyle(u"ui.text.none"));
}
