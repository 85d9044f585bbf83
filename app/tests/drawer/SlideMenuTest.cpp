// The drawer's menu: its sections and rows from the facts, the values a chosen row reports, the
// row kinds' looks, and the drawer that rebuilds it at every opening and closes on a tap beside
// it or its swipe; then the reading screen that shows it and acts on a row once it has gone.
#include "../support/NavigationFixture.h"

#include "context/Constants.h"
#include "drawer/SlideMenuDelegate.h"
#include "drawer/SlideMenuSeparatorTableViewCell.h"
#include "drawer/SlideMenuTableDataSource.h"
#include "drawer/SlideMenuTableViewCell.h"
#include "drawer/SlideMenuTitleTableViewCell.h"
#include "drawer/SlideMenuViewController.h"
#include "settings/TextSizeViewController.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/features/Features.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::SlideMenuTableDataSource;
using Facts = SlideMenuTableDataSource::Facts;

/// The menu as text: a section per line, each row its function name (with the menu index of an
/// app-definition item), the header "H" and the separator "|".
std::string menuOf(const SlideMenuTableDataSource& menu) {
    std::string text;
    // Header and separator are recognised by position alone: the first row of the first section
    // and the last row of a section. A section that lost its separator would therefore show its
    // last item as "|", and the text would no longer match.
    for (int s = 0; s < menu.numberOfSections(); ++s) {
        if (s > 0) text += "\n";
        for (int r = 0; r < menu.getNumberOfRowsInSection(s); ++r) {
            if (r > 0) text += " ";
            if (s == 0 && r == 0) {
                text += "H";
            } else if (r == menu.getNumberOfRowsInSection(s) - 1) {
                text += "|";
            } else {
                text += menu.getItemSelectedString(s, r).toUtf8();
                // The index is printed only for app-definition items, so "user menu#2" is the item
                // at place 2 of the facts' list, while a built-in row shows its bare function
                // name.
                if (menu.getMenuIndex(s, r) != SlideMenuTableDataSource::NOT_USER_MENU_ITEM) {
                    text += "#" + std::to_string(menu.getMenuIndex(s, r));
                }
            }
        }
    }
    return text;
}

// The title is stored under "default" only; a menu built for "en" still finds it, as the test of
// the app definition's items shows.
std::shared_ptr<common::NavigationMenuItem> menuItem(const char16_t* type, const char16_t* title) {
    auto item = std::make_shared<common::NavigationMenuItem>();
    item->setType(common::NavigationMenuItemType::fromString(type));
    item->getTitle().add(u"default", title);
    return item;
}

// Keeps the reported rows in order and counts the requests to hide, so a test can tell a row that
// reported an empty name from one that reported nothing.
class RecordingSlideMenuDelegate : public app::SlideMenuDelegate {
public:
    void hideSlideMenu() override { ++hides; }
    void menuButtonPressed(const common::String& functionName, std::int64_t menuIndex) override {
        pressed.emplace_back(functionName.toUtf8(), menuIndex);
    }
    bool settingsNeeded() override { return false; }
    int hides = 0;
    std::vector<std::pair<std::string, std::int64_t>> pressed;
};

class SlideMenuTest : public navigationtest::NavigationFixture {};

TEST_F(SlideMenuTest, TheSectionsAndRowsFollowTheFacts) {
    // A fresh Facts has its flags off, as the first case's bare "H |" shows, so the smaller sets
    // below switch on only what they are about.
    Facts everything;
    everything.hasContentsScreen = everything.search = everything.languageAndLayout = true;
    everything.scripture = everything.history = everything.hasVerses = true;
    everything.bookmarks = everything.notes = everything.highlights = true;
    everything.shareAppLink = everything.shareAppIdExists = true;
    everything.audioDownloadManager = everything.downloadableAudio = everything.hasPlan = everything.onboarding = true;
    everything.userPreferenceSettings = everything.textSizeButton = everything.containerApp = everything.aboutText = true;
    Facts accounts;
    accounts.hasUserAccount = true;
    accounts.textSizeButton = true;
    Facts reading = everything;
    // The history, bookmark, note and highlight facts stay true here; turning scripture off alone
    // must remove their rows, and the whole annotation section with its separator.
    reading.scripture = false;
    Facts sharedWithoutStore;
    // Sharing takes two facts: the wish to share and the existence of an identifier. With only the
    // first there is no row, and no empty section is left behind either.
    sharedWithoutStore.shareAppLink = true;
    Facts sharedWithEmptyId = sharedWithoutStore;
    sharedWithEmptyId.shareAppIdExists = true;
    Facts downloadsWithoutAudio;
    downloadsWithoutAudio.audioDownloadManager = true;
    const struct {
        const char* name;
        Facts facts;
        const char* menu;
    } cases[] = {
        {"nothing: the header and its separator", Facts{}, "H |"},
        {"everything",
         everything,
         "H displayContents SearchRequest layoutSegue historySegue |\n"
         "bookmarkListSegue noteListSegue highlightListSegue |\n"
         "ShareAppRequest downloadsSegue PlanSegue onboardingSegue |\n"
         "settingsSeque text size2 |\nreset about2 |"},
        {"accounts: the header goes with the account row", accounts, "H userAccountSegue |\ntext size2 |"},
        {"the reading edition: no history, no annotations", reading,
         "H displayContents SearchRequest layoutSegue |\n"
         "ShareAppRequest downloadsSegue PlanSegue onboardingSegue |\n"
         "settingsSeque text size2 |\nreset about2 |"},
        {"sharing needs the store identifier feature", sharedWithoutStore, "H |"},
        {"an empty store identifier counts", sharedWithEmptyId, "H |\nShareAppRequest |"},
        {"downloads need downloadable audio", downloadsWithoutAudio, "H |"},
    };
    for (const auto& c : cases) {
        // A new menu for each case, so that no row can be carried over from the previous one.
        SlideMenuTableDataSource menu;
        menu.buildSourceArrays(c.facts);
        EXPECT_EQ(menuOf(menu), c.menu) << c.name;
    }
}

TEST_F(SlideMenuTest, TheAppDefinitionsItemsKeepTheirPlacesAndARatingNeedsTheStoreIdentifier) {
    Facts facts;
    facts.languageCode = u"en";
    facts.menuItems = {menuItem(u"website", u"Our site"), menuItem(u"app-rating", u"Rate us"), menuItem(u"email", u"Write")};
    SlideMenuTableDataSource menu;
    menu.buildSourceArrays(facts);
    // The rating item at place 1 is dropped, yet the e-mail item keeps index 2 rather than moving
    // up to 1. The index points into the facts' list, not at the visible row, so the two must not
    // be mixed up: the row is 1, the index 2.
    EXPECT_EQ(menuOf(menu), "H |\nuser menu#0 user menu#2 |");
    EXPECT_EQ(menu.getEntryString(1, 1), u"Write") << "titles are taken when the menu is built";
    facts.appId = u"123456";
    // The same menu object is built a second time, so building has to replace the earlier
    // sections; appending would list the items twice.
    menu.buildSourceArrays(facts);
    EXPECT_EQ(menuOf(menu), "H |\nuser menu#0 user menu#1 user menu#2 |");
}

TEST_F(SlideMenuTest, AChosenRowReportsTheMenusOwnValuesAndTheRowsHaveTheirHeights) {
    Facts facts;
    facts.search = true;
    facts.menuItems = {menuItem(u"website", u"Our site")};
    SlideMenuTableDataSource menu;
    menu.buildSourceArrays(facts);
    auto delegate = std::make_shared<RecordingSlideMenuDelegate>();
    // The row is valid, so only the missing delegate keeps it from being reported.
    menu.didSelectRow(0, 1);
    EXPECT_TRUE(delegate->pressed.empty()) << "no delegate: ignored";
    menu.delegate = delegate;
    // Section 0 is header, search, separator; section 1 starts with the website item. Header,
    // separator and the position 7, 7 outside the menu are all reported too, with an empty name
    // and -1, so a delegate must cope with an empty name.
    menu.didSelectRow(0, 0);
    menu.didSelectRow(0, 1);
    menu.didSelectRow(0, 2);
    menu.didSelectRow(1, 0);
    menu.didSelectRow(7, 7);
    const std::vector<std::pair<std::string, std::int64_t>> expected{
        {"", -1}, {"SearchRequest", -1}, {"", -1}, {"user menu", 0}, {"", -1}};
    EXPECT_EQ(delegate->pressed, expected);
    // The sample's 240 by 160 "nav_drawer.png" at 250 points wide; without it, 141.
    auto picture = menu.getNavDrawerImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 250);
    // The height follows the picture's proportions: 160 * 250 / 240 = 166.67, rounded to 167.
    EXPECT_EQ(menu.heightForRow(0, 0), 167);
    // The assets location is shared by the whole program, so it is saved here and put back below.
    // The checks in between are EXPECTs, which do not leave the test early and skip the restoring.
    const auto sample = app::runtimeAssetsUrl();
    app::runtimeAssetsUrl() = dataHome.path;
    // The picture was found a moment ago, so this also shows that it is looked up again at each
    // call and not remembered.
    EXPECT_EQ(menu.getNavDrawerImage(), nullptr);
    EXPECT_EQ(menu.heightForRow(0, 0), 141);
    app::runtimeAssetsUrl() = sample;
    EXPECT_EQ(menu.heightForRow(0, 1), 50);
    EXPECT_EQ(menu.heightForRow(0, 2), 10);
    // Scaled by width with the proportions kept: 300 * 250 / 500 = 150.
    auto scaled = SlideMenuTableDataSource::resizeImage(platform::Image(500, 300), 250);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->width(), 250);
    EXPECT_EQ(scaled->height(), 150);
    // An image of no size has no proportions to keep, so the result is null and callers have to
    // check for it.
    EXPECT_EQ(SlideMenuTableDataSource::resizeImage(platform::Image(0, 0), 250), nullptr);
}

TEST_F(SlideMenuTest, RowsTakeTheThemeAndTheDrawerFont) {
    Facts facts;
    facts.search = true;
    SlideMenuTableDataSource menu;
    menu.buildSourceArrays(facts);
    // The cast doubles as a check of the row's kind: a header or separator cell would give null
    // here.
    auto item = std::dynamic_pointer_cast<app::SlideMenuTableViewCell>(menu.cellForRow(0, 1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->slideCellLabel->text, u"Search") << "the id's text, looked up when shown";
    // The drawer style names no family: the interface language's (the sample's DejaVu Sans, its
    // publication file registered and named by its PostScript name).
    ASSERT_TRUE(item->slideCellLabel->font);
    EXPECT_EQ(item->slideCellLabel->font->name, u"DejaVuSans");
    EXPECT_EQ(item->slideCellLabel->font->face().family, u"DejaVu Sans");
    EXPECT_EQ(item->slideCellLabel->font->size, 15);
    EXPECT_EQ(item->textColor, context->getDrawerTextColor());
    EXPECT_EQ(item->backgroundColor, context->getDrawerBackgroundColor());
    EXPECT_EQ(item->iconName, "ic_search");
    // No text clears the label to an empty one instead of leaving the previous title standing.
    item->setLabelText(std::nullopt);
    EXPECT_EQ(item->slideCellLabel->text, u"");
    // A changed style shows only after updateUI, which reads the style again. The family "system"
    // also brings its own size, 17 instead of the 15 used with a named family.
    setStyleProperty(u"ui.drawer.item.text", u"font-family", u"system");
    item->updateUI();
    EXPECT_EQ(item->slideCellLabel->font, platform::Font::systemFont(17)) << "the system font when the style says so";
    // The style gives a family name while the font is made by its PostScript name, so "DejaVu
    // Serif" has to be resolved to "DejaVuSerif".
    setStyleProperty(u"ui.drawer.item.text", u"font-family", u"DejaVu Serif");
    item->updateUI();
    EXPECT_EQ(item->slideCellLabel->font, platform::Font::make(u"DejaVuSerif", 15));

    // Row 2 of the only section is the last row of the whole menu, which is what makes this bar
    // take the background colour.
    auto lastBar = std::dynamic_pointer_cast<app::SlideMenuSeparatorTableViewCell>(menu.cellForRow(0, 2));
    ASSERT_NE(lastBar, nullptr);
    EXPECT_EQ(lastBar->separatorBar->backgroundColor, context->getDrawerBackgroundColor()) << "the menu's last bar blends in";
    // These bars are made on their own, not by a menu, so they are not marked as the last one and
    // show the ordinary colour.
    for (const char16_t* theme : {u"Normal", u"Dark"}) {
        context->getConfig().setCurrentColorTheme(theme);
        app::SlideMenuSeparatorTableViewCell bar;
        bar.applyTheme();
        // Comparing the two truth values checks both directions at once: white under Dark, and
        // some other colour under Normal.
        EXPECT_EQ(bar.separatorBar->backgroundColor == platform::Color::white(), common::String(theme) == u"Dark");
    }
}

// The menu is rebuilt at every opening, so that a change since the last one shows without a
// change of the interface language.
TEST_F(SlideMenuTest, TheDrawerRebuildsItsMenuAtEveryOpeningAndClosesBesideIt) {
    auto drawer = std::make_shared<app::SlideMenuViewController>();
    auto delegate = std::make_shared<RecordingSlideMenuDelegate>();
    drawer->setDelegate(delegate);
    // Loading the view already builds the menu, before any appearance, so the search row is there
    // to be removed below.
    drawer->loadViewIfNeeded();
    EXPECT_NE(menuOf(drawer->slideMenuDataSource()).find("SearchRequest"), std::string::npos) << menuOf(drawer->slideMenuDataSource());
    EXPECT_EQ(drawer->lastLanguageCode(), u"en");
    context->getConfig().getFeatures().setValue(u"search", u"false");
    // Compared as a difference, so the test does not depend on how many reloads the loading
    // caused.
    const int reloads = drawer->reloadCount();
    drawer->viewWillAppear(false);
    EXPECT_EQ(menuOf(drawer->slideMenuDataSource()).find("SearchRequest"), std::string::npos);
    EXPECT_EQ(drawer->reloadCount(), reloads + 1);

    drawer->emptySpaceTap();
    // The return value says only that the gesture was consumed. The count stays at 1, from the tap
    // above, until the swipe to the left.
    EXPECT_TRUE(drawer->didSwipe(platform::SwipeDirection::Right)) << "no closing swipe, but taken";
    EXPECT_EQ(delegate->hides, 1);
    drawer->didSwipe(platform::SwipeDirection::Left);
    EXPECT_EQ(delegate->hides, 2);

    EXPECT_FALSE(drawer->scrollIndicatorsWhite());
    context->getConfig().setCurrentColorTheme(u"Dark");
    // Posted after the theme is set, because the drawer takes its colours from the current theme
    // when the notification arrives.
    platform::NotificationCenter::defaultCenter().post(app::SlideMenuViewController::ColorThemeChangedNotification);
    EXPECT_TRUE(drawer->scrollIndicatorsWhite());
    EXPECT_EQ(drawer->tableBackgroundColor(), context->getViewerBackgroundColor());
}

TEST_F(SlideMenuTest, TheReadingScreenShowsTheDrawerAndActsOnARowOnceItHasLeft) {
    openInNavigation();
    EXPECT_EQ(screen->slideMenu(), nullptr) << "made when first shown";
    ASSERT_TRUE(screen->didEdgePan());
    ASSERT_TRUE(screen->slideMenuVisible());
    auto drawer = screen->slideMenu();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(screen->shownChildScreen(), drawer) << "the gestures go to the drawer while it shows";
    EXPECT_EQ(drawer->delegate(), screen);

    // Called on the screen directly, as the drawer would through its delegate; -1 is the index of
    // a row that is no app-definition item.
    screen->menuButtonPressed(app::Constants::TextSize2Seque, -1);
    EXPECT_FALSE(screen->slideMenuVisible()) << "hidden at once";
    EXPECT_EQ(screen->presentedScreen(), nullptr) << "the action waits for the drawer to leave";
    // Time on the virtual queue moves only here, so the checks above see the state between the
    // hiding and the action.
    queue.advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::TextSizeViewController>(screen->presentedScreen()));
    EXPECT_NE(screen->shownChildScreen(), drawer);

    // The same drawer comes back; a tap beside it closes it without an action.
    screen->presentedScreen()->dismiss(false);
    // The text size screen was dismissed first; otherwise the later check that nothing is
    // presented could not tell a new action from the old one.
    screen->slideMenuButtonPressed();
    EXPECT_EQ(screen->slideMenu(), drawer);
    drawer->emptySpaceTap();
    queue.advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(screen->slideMenuVisible());
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    // A weak pointer watches the screen without owning it. The local "drawer" still holds the
    // drawer to the end of the test, so if its delegate link owned the screen, the screen would
    // survive and the last check would fail.
    std::weak_ptr<app::RizezivorViewController> gone = screen;
    // Teardown comes while the screen is still held; then the host, the navigation and the test's
    // own pointer let go of it.
    screen->teardown();
    host.reset();
    navigation.reset();
    screen.reset();
    EXPECT_TRUE(gone.expired()) << "the drawer keeps no reading screen alive";
}

}  // namespace
