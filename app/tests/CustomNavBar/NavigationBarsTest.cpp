// The bottom and side navigation bars built from the app definition's bottom-bar items over the
// sample, and the rows of the navigation bar's More drop-down.
#include "../support/NavigationFixture.h"

#include "CustomNavBar/BottomNavigationSupport.h"
#include "CustomNavBar/NavMoreDropdownDataSource.h"
#include "CustomNavBar/SideNavigationBarView.h"
#include "common/config/CommonStyleName.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItems.h"

#include <gtest/gtest.h>

namespace {

using app::BottomNavigationSupport;
using common::NavigationMenuItemType;

class NavigationBarsTest : public navigationtest::NavigationFixture {
protected:
    std::shared_ptr<common::NavigationMenuItem> addItem(const char16_t* type, const char16_t* title) {
        auto item = std::make_shared<common::NavigationMenuItem>();
        item->setType(NavigationMenuItemType::fromString(type));
        item->getTitle().add(u"default", title);
        context->getConfig().getBottomNavigationItems().add(item);
        return item;
    }
    /// The toolbar as text: "_" for a space, the button's identifier, "*" after the selected one.
    static std::string barOf(const BottomNavigationSupport& support, const BottomNavigationSupport::Toolbar& toolbar) {
        std::string text;
        for (const auto& item : toolbar.items) {
            if (!text.empty()) text += " ";
            if (item.flexibleSpace) {
                text += "_";
                continue;
            }
            text += item.view->accessibilityIdentifier;
            for (const auto& button : support.bottomNavBarButtons) {
                if (button.button == item.view && button.selected) text += "*";
            }
        }
        return text;
    }
};

TEST_F(NavigationBarsTest, ItemsWithoutTheirContentAreLeftOutAndTheBookIsSelected) {
    addItem(u"book", u"Bible");
    addItem(u"contents", u"Home");
    addItem(u"plans", u"Plans");
    addItem(u"settings", u"Settings");
    BottomNavigationSupport support;
    BottomNavigationSupport::Toolbar toolbar;
    toolbar.heightConstraint = 49;
    int taps = 0;
    std::shared_ptr<common::NavigationMenuItem> tapped;
    support.buildBottomNavigationBar([&](BottomNavigationSupport::TapHandler& handler) {
        ++taps;
        tapped = support.getMenuItemPressed(handler);
    }, toolbar);
    EXPECT_EQ(barOf(support, toolbar), "_ bottomNav_BOOK* _ bottomNav_SETTINGS _") << "no contents screen, no plans";
    EXPECT_EQ(toolbar.heightConstraint, 49);
    const auto& book = *support.bottomNavBarButtons[0].button;
    const auto& settings = *support.bottomNavBarButtons[1].button;
    EXPECT_TRUE(book.labelBold);
    EXPECT_FALSE(settings.labelBold);
    auto current = context->getBookManager().getCurrentBookCollection();
    using Style = common::CommonStyleName;
    EXPECT_EQ(book.labelColor, context->getColorFromStyle(Style::UI_BOTTOM_NAVIGATION_ITEM_TEXT_SELECTED, current, false,
                                                          platform::Color::black()));
    EXPECT_EQ(settings.labelColor, context->getColorFromStyle(Style::UI_BOTTOM_NAVIGATION_ITEM_TEXT, current, false,
                                                              platform::Color::black()));
    EXPECT_NE(book.imageView->tintColor, settings.imageView->tintColor) << "the selected icon's own colour";
    EXPECT_EQ(settings.accessibilityLabel, u"Settings");
    // No picture: a clear placeholder keeps the caption at the normal height.
    ASSERT_NE(settings.imageView->image, nullptr);
    EXPECT_EQ(settings.imageView->image->width(), 20);
    support.bottomNavBarButtons[1].handler->tap();
    EXPECT_EQ(taps, 1);
    ASSERT_NE(tapped, nullptr);
    EXPECT_EQ(tapped->getType(), NavigationMenuItemType::SETTINGS);
    BottomNavigationSupport::TapHandler stranger;
    EXPECT_EQ(support.getMenuItemPressed(stranger), nullptr);
}

TEST_F(NavigationBarsTest, SelectionMarksTheFirstOfItsTypeInBothBarsAndCaptionsFollowTheLanguage) {
    addItem(u"book", u"Bible");
    addItem(u"book", u"Other Bible");
    auto search = addItem(u"search", u"Search");
    BottomNavigationSupport support;
    BottomNavigationSupport::Toolbar toolbar;
    app::SideNavigationBarView side;
    support.buildBottomNavigationBar({}, toolbar);
    support.buildSideNavigationBar({}, side);
    ASSERT_EQ(side.stackView.size(), 3u);
    EXPECT_EQ(side.stackView[0]->accessibilityIdentifier, "sideNav_BOOK");
    EXPECT_EQ(side.stackView[0]->label, nullptr) << "no captions in the side bar";
    EXPECT_TRUE(support.bottomNavBarButtons[0].selected);
    EXPECT_FALSE(support.bottomNavBarButtons[1].selected) << "one button at most";

    support.updateBottomNavigationBarSelection(NavigationMenuItemType::SEARCH);
    EXPECT_TRUE(support.bottomNavBarButtons[2].selected);
    EXPECT_TRUE(support.sideNavBarButtons[2].selected) << "the side bar follows";
    EXPECT_FALSE(support.sideNavBarButtons[0].selected);
    support.updateBottomNavigationBarSelection(NavigationMenuItemType::CHAT, false);
    EXPECT_TRUE(support.bottomNavBarButtons[2].selected) << "without update the selection stays";
    support.updateBottomNavigationBarSelection(NavigationMenuItemType::CHAT);
    for (const auto& button : support.bottomNavBarButtons) {
        EXPECT_FALSE(button.selected);
        EXPECT_FALSE(button.button->labelBold);
    }

    search->getTitle().addOrModify(u"default", u"Find");
    support.updateBottomNavigationBarCaptions();
    EXPECT_EQ(support.bottomNavBarButtons[2].button->label->text, u"Find");
    EXPECT_EQ(support.bottomNavBarButtons[2].button->accessibilityLabel, u"Search") << "the label keeps the first title";
}

TEST_F(NavigationBarsTest, WithoutItemsTheBarHasNoHeightAndNoButton) {
    BottomNavigationSupport support;
    BottomNavigationSupport::Toolbar toolbar;
    toolbar.heightConstraint = 49;
    app::SideNavigationBarView side;
    EXPECT_FALSE(support.hasBottomNavigationBar());
    support.buildBottomNavigationBar({}, toolbar);
    support.buildSideNavigationBar({}, side);
    EXPECT_EQ(toolbar.heightConstraint, 0);
    EXPECT_TRUE(toolbar.items.empty());
    EXPECT_TRUE(side.stackView.empty());
    EXPECT_EQ(app::SideNavigationBarView::contentWidth, 44);
}

TEST_F(NavigationBarsTest, MoreDropdownRowsShowTheItemsOwnButtonsAndOnlyRowsWithTextReportTheirItem) {
    auto share = std::make_shared<platform::Button>();
    auto audio = std::make_shared<platform::Button>();
    std::vector<app::NavRightButton> chosen;
    app::NavMoreDropdownDataSource dropdown({{share, u"Share"}, {audio, u""}}, platform::Font::systemFont(16),
                                            [&chosen](const app::NavRightButton& item) { chosen.push_back(item); });
    ASSERT_EQ(dropdown.numberOfRows(), 2);
    auto withText = dropdown.rowFor(0);
    EXPECT_EQ(withText.button, share) << "the item's own button, not a copy";
    ASSERT_TRUE(withText.label);
    EXPECT_EQ(withText.label->text, u"Share");
    EXPECT_TRUE(withText.highlights);
    EXPECT_EQ(share->backgroundColor, context->getBarBackgroundColor());
    auto bare = dropdown.rowFor(1);
    EXPECT_FALSE(bare.label);
    EXPECT_FALSE(bare.highlights);
    dropdown.didSelectRow(1);
    dropdown.didSelectRow(0);
    dropdown.didSelectRow(2);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].button, share);
    EXPECT_EQ(app::NavMoreDropdownDataSource({}, platform::Font::systemFont(16), {}).numberOfRows(), 0);
}

}  // namespace
