/*
 * Exercises the built-in settings styles: installing them into an empty or already filled list,
 * restoring one style to its defaults, and the prefix that marks a style name as belonging to the
 * user interface. Each installation test starts with its own Styles list, runs
 * addDefaultSettingsStyles on it and inspects the result. The list shares its Style objects with
 * the caller, so a pointer taken before a call shows what that call changed.
 */
#include "common/config/CommonDefaultStyles.h"
#include "common/config/CommonStyleName.h"
#include "common/config/PropertyName.h"
#include "common/config/style/Styles.h"

#include <gtest/gtest.h>

using common::CommonDefaultStyles;
using common::CommonStyleName;
using common::CssRuleStyle;
using common::String;
using common::Style;
using common::StyleLevel;
using common::StyleLevels;
using common::Styles;

TEST(CommonStyleNameTest, UserInterfaceStylesStartWithUiDot) {
    // The prefix is "ui." including the dot, compared with case. Nothing has to follow it, so
    // "ui." alone passes while "ui" and "UI.menu" do not.
    EXPECT_TRUE(CommonStyleName::isUserInterfaceStyle(u"ui.background"));
    EXPECT_TRUE(CommonStyleName::isUserInterfaceStyle(u"ui."));
    EXPECT_FALSE(CommonStyleName::isUserInterfaceStyle(u"body"));
    EXPECT_FALSE(CommonStyleName::isUserInterfaceStyle(u"ui"));
    EXPECT_FALSE(CommonStyleName::isUserInterfaceStyle(u"UI.menu"));
    EXPECT_FALSE(CommonStyleName::isUserInterfaceStyle(String()));

    // The SEARCH constants belong to the user interface as well, although their C++ names lack the
    // UI prefix. Taking addresses lets the loop read the constants without copying them.
    for (const String* name :
         {&CommonStyleName::UI_BACKGROUND, &CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_ICON_SELECTED,
          &CommonStyleName::SEARCH_ENTRY_TEXT, &CommonStyleName::SEARCH_CHECKBOX,
          &CommonStyleName::UI_USER_ACCOUNT_BUTTON_MINOR}) {
        EXPECT_TRUE(CommonStyleName::isUserInterfaceStyle(*name)) << *name;
    }
    // These texts cannot be derived from the constant names, as the added ".bar" shows, so they
    // are pinned literally.
    EXPECT_EQ(CommonStyleName::UI_BOTTOM_NAVIGATION, u"ui.bottom-navigation.bar");
    EXPECT_EQ(CommonStyleName::SEARCH_INPUT_BUTTONS, u"ui.search.buttons");
    EXPECT_EQ(common::PropertyName::COLOR_BOTTOM, u"color-bottom");
    EXPECT_EQ(common::PropertyName::FONT_LANGUAGE, u"font-language");
}

TEST(CommonDefaultStylesTest, InstallsTheTableIntoAnEmptyList) {
    Styles styles;
    CommonDefaultStyles::addDefaultSettingsStyles(styles);
    // Section headings are entries of the list too: 4 of the 39 are headings, which leaves 35
    // ordinary styles.
    ASSERT_EQ(styles.size(), 39);
    std::vector<String> headings;
    for (const auto& style : styles) {
        // A heading carries its title in the description. The checks that follow apply to headings
        // as well as to ordinary styles.
        if (style->isStylesSectionHeading()) headings.push_back(style->getDescription());
        EXPECT_EQ(style->getCategory(), u"text") << style->getName();
        EXPECT_EQ(style->getApplicableLevels(), StyleLevels{StyleLevel::APP_LEVEL}) << style->getName();
        EXPECT_TRUE(style->isDefault()) << style->getName();
    }
    EXPECT_EQ(headings, (std::vector<String>{u"Settings", u"Message Box", u"Onboarding Screens", u"User Accounts"}));

    auto separator = styles.getStyle(u"div.settings-separator");
    // An ASSERT stops the test here, because the next lines dereference the pointer.
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->getDescription(), u"Settings Separator");
    // With CSS_VARS a colour name is written as var(--Name). The property value read below gives
    // the bare name, ShareButtonColor, without that wrapping.
    EXPECT_EQ(separator->getCssRule(CssRuleStyle::CSS_VARS),
              u"div.settings-separator { border-top: 1px solid var(--SettingsSeparatorColor); }");
    auto major = styles.getStyle(CommonStyleName::UI_USER_ACCOUNT_BUTTON_MAJOR);
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(major->getPropertyValue(common::PropertyName::BACKGROUND_COLOR), u"ShareButtonColor");
    EXPECT_EQ(styles.getStyle(u"button.message-button")->getPropertyValue(u"padding"), u"0 16px");
}

TEST(CommonDefaultStylesTest, ExistingStylesTakeTheTableDeclarations) {
    Styles styles;
    // This style differs from the table in declarations, category and levels, so each value that
    // the installation overwrites becomes visible.
    auto existing = styles.addStyle(u"Body.Settings", u"My body", u"color: red", u"custom");
    existing->setApplicableLevels({StyleLevel::BOOK_LEVEL});
    CommonDefaultStyles::addDefaultSettingsStyles(styles);

    // The total is 39 and not 40: the table's row was merged into the existing style instead of
    // being added beside it.
    ASSERT_EQ(styles.size(), 39);
    EXPECT_EQ(styles.get(0), existing); // kept its place
    EXPECT_EQ(existing->getName(), u"Body.Settings");
    EXPECT_EQ(existing->getDescription(), u"My body");
    // The declarations are replaced as a whole, not merged, so a property that the table does not
    // set is lost. Name and description are the parts that keep the caller's values.
    EXPECT_FALSE(existing->hasProperty(u"color"));
    EXPECT_EQ(existing->getDeclarationsString(CssRuleStyle::SINGLE_LINE),
              u"margin-top: 6px; margin-bottom: 60px; margin-left: 0; margin-right: 0; "
              u"background-color: BackgroundColor; font-size: 16px; ");
    EXPECT_EQ(existing->getCategory(), u"text");
    EXPECT_EQ(existing->getApplicableLevels(), StyleLevels{StyleLevel::APP_LEVEL});
    EXPECT_TRUE(existing->isDefault());

    // A second installation adds neither styles nor a second copy of the headings.
    CommonDefaultStyles::addDefaultSettingsStyles(styles);
    EXPECT_EQ(styles.size(), 39);
}

TEST(CommonDefaultStylesTest, RestoresOneStyleToItsDefaults) {
    Styles styles;
    CommonDefaultStyles::addDefaultSettingsStyles(styles);
    auto item = styles.getStyle(u"div.settings-item");
    // Declarations, default flag and description are all changed, to show that restoring resets
    // the first two and leaves the description alone.
    item->setDeclarations(u"padding: 8px; color: red;");
    item->setIsDefault(false);
    item->setDescription(u"Changed");

    // The Style passed in only says which style is meant; the one changed is the entry of the same
    // name in the list, which item points to.
    CommonDefaultStyles::restoreToDefaults(styles, Style(u"div.settings-item"));
    EXPECT_EQ(item->getDeclarationsString(CssRuleStyle::SINGLE_LINE), u"padding: 16px; ");
    EXPECT_TRUE(item->isDefault());
    EXPECT_EQ(item->getDescription(), u"Changed");

    // The row is chosen by exact name; a name without a row changes nothing.
    item->setDeclarations(u"padding: 8px;");
    CommonDefaultStyles::restoreToDefaults(styles, Style(u"DIV.settings-item"));
    CommonDefaultStyles::restoreToDefaults(styles, Style(u"body"));
    CommonDefaultStyles::restoreToDefaults(styles, Style(u""));
    // Had one of the three calls found a row for this style, the padding would be back at 16px.
    EXPECT_EQ(item->getPropertyValue(u"padding"), u"8px");

    // A row whose style the list lacks adds nothing.
    Styles empty;
    CommonDefaultStyles::restoreToDefaults(empty, Style(u"div.settings-item"));
    EXPECT_TRUE(empty.isEmpty());
}
