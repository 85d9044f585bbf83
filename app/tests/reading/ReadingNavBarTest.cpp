// The reading screen's navigation bar over the sample publication: the right-hand actions of
// each button set fitted to the budget with the rest in the More drop-down, the left group, the
// bar refresh, the titles, the chapter button, full screen, the error alert and banner, and the
// choices the grids hand back, and the contents title.
#include "../support/NavigationFixture.h"

#include "bookselector/ChapterCollectionViewController.h"
#include "contents/Contents.h"
#include "context/Constants.h"
#include "ios/AppLibraryIOS.h"
#include "planscreens/PlanDisplayViewController.h"
#include "planscreens/PlanSelectionViewController.h"
#include "planscreens/PlanSetupViewController.h"
#include "reading/NavMoreDropDownTableViewController.h"
#include "reading/ReadingScreenNavBar.h"
#include "reading/ReadingTopBar.h"
#include "screenkit/ReadingScreenViews.h"
#include "common/features/CommonFeatureName.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsScreen.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;
using app::Constants;
using rizezivor::RizezivorFeatureName;

class ReadingNavBarTest : public navigationtest::NavigationFixture {
protected:
    // Opens the screen once the base fixture is ready and checks here that it has a navigation
    // bar, because bar() dereferences the pointer without a test of its own. The test bodies can
    // use screen and bar() from their first line.
    void SetUp() override {
        navigationtest::NavigationFixture::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be asked for
        // again here. Without this line the set-up would go on to open a screen that the skipped
        // base has not prepared.
        if (IsSkipped()) return;
        // The screen takes the contents model of this test's publication.
        app::Contents::resetSharedInstance();
        openInNavigation();
        ASSERT_TRUE(screen->topBar().navBar());
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped or failed SetUp as well, so context may still
        // be null here and is tested before its features are reached.
        auto* features = context ? &context->getConfig().getFeatures() : nullptr;
        if (features) {
            for (const auto& [name, value] : saved) features->setValue(name, value);
        }
        navigationtest::NavigationFixture::TearDown();
        app::Contents::resetSharedInstance();
    }
    void setFeature(const common::String& name, const common::String& value) {
        auto& features = context->getConfig().getFeatures();
        // The value held so far is read before the new one is written; the other way round, saved
        // would record the new value. A feature that has no value yet is noted as an empty string.
        saved.emplace_back(name, features.getValueOrDefault(name, common::String(u"")));
        features.setValue(name, value);
    }
    /// Every right-hand action the sample can show, on.
    void allActionsOn() {
        // These four switches stand behind the four identifiers the tests expect, in the bar's own
        // order: "volumeOn" (or "muted"), "search", "text size", "layout".
        setFeature(RizezivorFeatureName::AUDIO_ALLOW_TURN_ON_OFF, u"true");
        setFeature(common::CommonFeatureName::SEARCH, u"true");
        setFeature(common::CommonFeatureName::TEXT_FONT_SIZE_SLIDER, u"true");
        setFeature(RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_TOOLBAR_BUTTON, u"true");
    }
    // The reference points into the current screen, so it must not be used after that screen is
    // released. It is const, and a test that has to change the drop-down's rows casts that away.
    const app::ReadingScreenNavBar& bar() const { return *screen->topBar().navBar(); }
    // Reduces the views to their accessibility identifiers in the order given, so that one
    // comparison checks which buttons are there and how they are ordered, and a failure prints
    // readable names.
    std::vector<std::string> ids(const std::vector<std::shared_ptr<platform::View>>& views) const {
        std::vector<std::string> result;
        for (const auto& view : views) result.push_back(view->accessibilityIdentifier);
        return result;
    }
    // Reads the rows that the last getCustomNavBarRightViews call left in the bar. The call has to
    // come first: the rows are a by-product of fitting the buttons, not something worked out here.
    std::vector<std::string> rowIds() const {
        std::vector<std::string> result;
        for (const auto& row : bar().moreDropdownText) result.push_back(row.button->accessibilityIdentifier);
        return result;
    }
    std::vector<std::pair<common::String, common::String>> saved;
};

TEST_F(ReadingNavBarTest, TheActionsFitTheBudgetAndTheRestBecomeDropDownRowsInOrder) {
    allActionsOn();
    // The More button takes one place of the budget itself. With four actions and a budget of 3,
    // two actions and More are shown and two become rows; with 4 everything fits and More is not
    // needed; with 1 only More is left and all four are rows.
    const struct {
        int budget;
        std::vector<std::string> shown;
        std::vector<std::string> rows;
    } cases[] = {
        {3, {"volumeOn", "search", "more"}, {"text size", "layout"}},
        {4, {"volumeOn", "search", "text size", "layout"}, {}},
        {9, {"volumeOn", "search", "text size", "layout"}, {}},
        {1, {"more"}, {"volumeOn", "search", "text size", "layout"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        // This call both returns the buttons and refills the drop-down's rows, so the row check
        // has to follow it within the same pass. The cases with no rows come after one with two,
        // which shows that old rows are cleared and not added to.
        EXPECT_EQ(ids(screen->topBar().getCustomNavBarRightViews(Constants::navAudioOn, c.budget)), c.shown);
        EXPECT_EQ(rowIds(), c.rows);
    }
    // Rows with a text show it in the drop-down; the audio action has none.
    screen->topBar().getCustomNavBarRightViews(Constants::navAudioOn, 1);
    // A budget of 1 turns all four actions into rows, so row 0 is the audio action and row 1 is
    // search.
    EXPECT_TRUE(bar().moreDropdownText[0].text.isEmpty());
    EXPECT_FALSE(bar().moreDropdownText[1].text.isEmpty());
}

TEST_F(ReadingNavBarTest, TheAudioActionFollowsTheSetTheFeatureAndTheReadersOwnSwitch) {
    allActionsOn();
    // A budget of 9 is more than the four actions need, so nothing moves to the drop-down, and the
    // first identifier tells whether there is an audio action and which one: "muted" or "volumeOn"
    // when there is, "search" when there is none.
    EXPECT_EQ(ids(screen->topBar().getCustomNavBarRightViews(Constants::navAudioOff, 9)).front(), "muted");
    EXPECT_EQ(ids(screen->topBar().getCustomNavBarRightViews(Constants::navNoAudio, 9)).front(), "search");
    EXPECT_EQ(ids(screen->topBar().getCustomNavBarRightViews(Constants::navContents, 9)).front(), "search")
        << "the contents set has no audio action";
    // Switched off with the bar: the set may still be "audioOn", the button turns audio on.
    screen->audioButtonOffPressed();
    EXPECT_EQ(ids(screen->topBar().getCustomNavBarRightViews(Constants::navAudioOn, 9)).front(), "muted");
    screen->audioButtonPressed();
    EXPECT_EQ(ids(screen->topBar().getCustomNavBarRightViews(Constants::navAudioOn, 9)).front(), "volumeOn");
    // With audio and search both off, the full list is compared instead of its first entry: the
    // two remaining actions close up and keep their order.
    setFeature(RizezivorFeatureName::AUDIO_ALLOW_TURN_ON_OFF, u"false");
    setFeature(common::CommonFeatureName::SEARCH, u"false");
    EXPECT_EQ(ids(screen->topBar().getCustomNavBarRightViews(Constants::navAudioOn, 9)),
              (std::vector<std::string>{"text size", "layout"}));
}

TEST_F(ReadingNavBarTest, TheLeftGroupOfEachSet) {
    setFeature(RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, u"true");
    const std::vector<std::string> chapter{"menu", "BookButton", "ChapterButton"};
    // The three chapter sets differ only in their audio action on the right, so one expected left
    // group serves them all. Building the left group also records the set as the current one,
    // which the second check relies on.
    for (const auto& set : {Constants::navNoAudio, Constants::navAudioOn, Constants::navAudioOff}) {
        EXPECT_EQ(ids(screen->topBar().getCustomNavBarLeftViews(set)), chapter) << set.toUtf8();
        EXPECT_EQ(screen->topBar().currentButtonSet(), set);
    }
    EXPECT_EQ(ids(screen->topBar().getCustomNavBarLeftViews(Constants::navContents)),
              (std::vector<std::string>{"menu", "contents title"}));
    // A set name the bar does not know gives an empty group, not the group of the set before it.
    EXPECT_TRUE(screen->topBar().getCustomNavBarLeftViews(u"other").empty());
    // A song book whose index is not shown leads with the home button.
    context->resetBookCollection(u"C04");
    // The first book of the collection is loaded and then made current, so that the screen answers
    // for that book from here on.
    auto psalms = collection().getBookArray().front().front();
    collection().loadBookIfNotAlready(psalms);
    collection().updateCurrentBook(psalms);
    // Stops the test here if the sample's book is not a song book; otherwise a change in the
    // sample would look like a fault of the home button below.
    ASSERT_TRUE(screen->isSongBook());
    // Takes the song index away first, because the home button leads the group only while that
    // index is not shown.
    screen->removeSongbookView();
    EXPECT_EQ(ids(screen->topBar().getCustomNavBarLeftViews(Constants::navNoAudio)).front(), "home");
}

TEST_F(ReadingNavBarTest, TheRefreshChoosesTheSetAndTheTitleSharesAndRebuildsTheRightOnceLater) {
    auto& navBar = *bar().customNavBar;
    screen->updateNavBar();
    screen->updateNavBar();
    EXPECT_EQ(screen->topBar().currentButtonSet(), Constants::navNoAudio) << "Genesis 1 has no audio";
    EXPECT_FALSE(screen->audioOn());
    EXPECT_EQ(bar().navBookButton->maxWidthFraction, 0.6);
    // Taken after both refreshes but before the queue runs, so the difference counts only deferred
    // work. A rise of exactly 1 means the second refresh joined the rebuild already waiting; one
    // rebuild for each refresh would give 2.
    const auto version = navBar.version();
    queue.runPending();
    EXPECT_EQ(navBar.version(), version + 1) << "two refreshes in one turn rebuild the right group once";
    screen->setDisplayingContents(true);
    screen->updateNavBar();
    EXPECT_EQ(screen->topBar().currentButtonSet(), Constants::navContents);
    screen->setDisplayingContents(false);
    // A weak pointer is the only way to see whether the screen is really gone, since the fixture's
    // own pointers are released below.
    std::weak_ptr<app::RizezivorViewController> gone = screen;
    screen->updateNavBar();
    screen->teardown();
    // Each of these may keep the screen alive, so all three are released before the check. The
    // refreshes above have left a rebuild in the queue, and the last runPending runs it with no
    // screen: it has to end quietly instead of reaching into a destroyed object.
    host.reset();
    navigation.reset();
    screen.reset();
    ASSERT_TRUE(gone.expired()) << "the deferred rebuild holds the screen weakly";
    queue.runPending();
}

TEST_F(ReadingNavBarTest, TheMoreDropDownListsTheHiddenActionsAndAChoiceRunsTheButtonOnceClosed) {
    // Pressed before any action has been moved to the drop-down, so there are no rows and nothing
    // may be presented.
    screen->moreNavButtonPressed();
    EXPECT_EQ(screen->presentedScreen(), nullptr) << "no hidden actions, no drop-down";
    allActionsOn();
    bar().customNavBar->setRightItems(screen->topBar().getCustomNavBarRightViews(Constants::navAudioOn, 1));
    // Only three rows: search, text size and layout.
    std::erase_if(const_cast<app::ReadingScreenNavBar&>(bar()).moreDropdownText,
                  [](const app::NavRightButton& row) { return row.text.isEmpty(); });
    // The audio row was the one without a text, so after its removal the rows are 0 search, 1 text
    // size and 2 layout. The row number chosen below depends on this.
    screen->moreNavButtonPressed();
    auto dropdown = std::dynamic_pointer_cast<app::NavMoreDropDownTableViewController>(screen->presentedScreen());
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->preferredContentWidth, 220);
    EXPECT_EQ(dropdown->preferredContentHeight, 192);
    EXPECT_EQ(dropdown->numberOfRows(), 3);
    EXPECT_EQ(dropdown->popoverPresentationController()->sourceView.lock(), bar().navMoreButton);
    EXPECT_EQ(dropdown->popoverPresentationController()->permittedArrowDirections, platform::PopoverArrowDirectionUp);
    EXPECT_EQ(dropdown->backgroundColour(), context->getLayoutTabBackgroundColor_bc(nullptr));
    // The counter runs on over the whole test, so it is read just before the choice and compared
    // as a difference.
    const int before = tabs->tab->layoutPresses;
    // Choosing a row closes the drop-down at once, while the button's action waits for the queue.
    // The check for no presented screen therefore comes before runPending and the check of the
    // action after it.
    dropdown->didSelectRow(2);
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    queue.runPending();
    EXPECT_EQ(tabs->tab->layoutPresses, before + 1) << "the layout button's own action";
}

TEST_F(ReadingNavBarTest, TheChapterButtonOpensTheCurrentBooksGridOnlyWithItsFeature) {
    // The feature is tested when the button is pressed: with it off the press is ignored, and the
    // same screen opens the grid as soon as it is on, with no rebuild between.
    setFeature(RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, u"false");
    screen->navChapterButtonPressed();
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    setFeature(RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, u"true");
    // The size class decides how the grid is shown. Regular width gives a popover tied to the
    // chapter button; compact width gives the same grid without a popover, so the anchor is
    // checked only in the regular pass.
    for (const bool regular : {true, false}) {
        app::TraitCollection traits;
        traits.horizontalSizeClass = regular ? platform::SizeClass::Regular : platform::SizeClass::Compact;
        screen->setTraitCollection(traits);
        screen->navChapterButtonPressed();
        // The grid comes wrapped in a navigation controller, so it is reached through that
        // controller's top screen.
        auto shown = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
        ASSERT_TRUE(shown);
        auto grid = std::dynamic_pointer_cast<app::ChapterCollectionViewController>(shown->topViewController());
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->bookIndex, screen->getBookNumber());
        EXPECT_EQ(grid->currentBook, screen->book()) << "the grid lists the current book's chapters";
        EXPECT_GT(grid->collectionView_numberOfItemsInSection(), 0);
        EXPECT_FALSE(grid->fromBookSelector);
        EXPECT_EQ(grid->isPopover(), regular);
        if (regular) {
            EXPECT_EQ(shown->popoverPresentationController()->sourceView.lock(), bar().navChapterButton);
            EXPECT_EQ(shown->popoverPresentationController()->permittedArrowDirections, 0u) << "no arrow";
        }
        // Clears the presented screen before the next size class, so that the second pass finds
        // the grid its own press opened and not the one from the first.
        shown->dismiss(false);
    }
}

TEST_F(ReadingNavBarTest, TheTitlesTakeTheArrowAndALongBookNameItsAbbreviation) {
    setFeature(RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, u"true");
    // The arrow follows the chapter selector feature and is added when the title is set. The title
    // has to be set again after each change of the feature for the difference to show.
    screen->topBar().setChapterButtonTitle(u"3");
    EXPECT_EQ(bar().navChapterButton->title, u"3 ▾");
    setFeature(RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, u"false");
    screen->topBar().setChapterButtonTitle(u"3");
    EXPECT_EQ(bar().navChapterButton->title, u"3");
    auto genesis = screen->book();
    ASSERT_TRUE(genesis);
    // Without an abbreviation the narrow case below could not tell a shortened title from a full
    // one, so a sample without it stops here.
    ASSERT_FALSE(genesis->getAbbrevName().isEmpty());
    // The width is set by hand to reach both sides of the choice: at 1000 the full name fits, at
    // 60 it does not and the abbreviation takes its place. The title is worked out from the width
    // when it is set, so the width is changed first.
    bar().customNavBar->frame.width = 1000;
    screen->topBar().setBookButtonTitle(genesis->getName());
    EXPECT_EQ(bar().navBookButton->title, genesis->getName() + u" ▾");
    EXPECT_EQ(screen->shown().imageTitleText, genesis->getName());
    bar().customNavBar->frame.width = 60;
    screen->topBar().setBookButtonTitle(genesis->getName());
    EXPECT_EQ(bar().navBookButton->title, genesis->getAbbrevName() + u" ▾");
    EXPECT_EQ(screen->shown().imageTitleText, genesis->getName()) << "the picture-book title is never shortened";
    // The argument counts from 0, as the next check shows with 0 giving "1". The last chapter's
    // number is therefore one place too far: for a book of 50 chapters, 49 is the last valid
    // position and 50 gives an empty text.
    EXPECT_TRUE(screen->topBar().getChapterString(genesis->getLastChapterNumber()).isEmpty()) << "past the last chapter";
    EXPECT_EQ(screen->topBar().getChapterString(0), u"1");
}

TEST_F(ReadingNavBarTest, FullScreenHidesTheBarsAndGivesTheBottomBarBack) {
    auto& navBar = *bar().customNavBar;
    // The test is about giving the bottom bar back, which means something only if it was visible
    // at the start.
    ASSERT_FALSE(screen->bottomBarHidden);
    screen->toggleFullscreen();
    EXPECT_TRUE(screen->fullscreen());
    EXPECT_TRUE(navBar.hidden);
    EXPECT_TRUE(screen->bottomBarHidden);
    // With the navigation bar hidden, the page hangs from the top of the safe area; after full
    // screen it hangs from the bottom edge of the bar again.
    EXPECT_EQ(screen->views()->pageViewContainerTopConstraint, app::ReadingScreenViews::PageTopAnchor::SafeAreaTop);
    screen->toggleFullscreen();
    EXPECT_FALSE(screen->fullscreen());
    EXPECT_FALSE(navBar.hidden);
    EXPECT_FALSE(screen->bottomBarHidden) << "the bottom bar comes back after full screen";
    EXPECT_EQ(screen->views()->pageViewContainerTopConstraint,
              app::ReadingScreenViews::PageTopAnchor::CustomNavigationBarBottom);
    // A bottom bar hidden before stays hidden.
    screen->hideBottomNavigationBar(true);
    // Leaving full screen restores the state found on entering it and does not simply show the
    // bar, so both calls are needed to check this.
    screen->setFullscreen(true);
    screen->setFullscreen(false);
    EXPECT_TRUE(screen->bottomBarHidden);
}

TEST_F(ReadingNavBarTest, AnAlertShowsItsMessageAsTitleWithoutATitleAndWaitsForAPresentedScreen) {
    // An empty title moves the message into the title's place and leaves the message empty, so the
    // text is never shown twice. With a title, both stay where they were given.
    const struct {
        const char16_t* title;
        const char16_t* shownTitle;
        const char16_t* shownMessage;
    } cases[] = {{u"", u"No network", u""}, {u"Download", u"Download", u"No network"}};
    for (const auto& c : cases) {
        screen->displayErrorAlert(u"No network", c.title);
        auto alert = std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, c.shownTitle);
        EXPECT_EQ(alert->message, c.shownMessage);
        alert->dismiss(false);
    }
    // Over the drop-down: the drop-down goes first.
    allActionsOn();
    // The drop-down opens only when it has rows, and a budget of 1 makes sure of that.
    bar().customNavBar->setRightItems(screen->topBar().getCustomNavBarRightViews(Constants::navAudioOn, 1));
    screen->moreNavButtonPressed();
    ASSERT_TRUE(std::dynamic_pointer_cast<app::NavMoreDropDownTableViewController>(screen->presentedScreen()));
    screen->displayErrorAlert(u"First", u"");
    // An alert asked for while another screen is presented is not shown at once but on a later
    // turn of the queue, after the drop-down has gone.
    queue.runPending();
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen()));
    screen->presentedScreen()->dismiss(false);
    // The screen shown over it has gone before the alert's turn: the alert still shows.
    screen->moreNavButtonPressed();
    screen->displayErrorAlert(u"Second", u"");
    screen->presentedScreen()->dismiss(false);
    queue.runPending();
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen());
    ASSERT_TRUE(alert) << "a failure is not dropped unseen";
    EXPECT_EQ(alert->title, u"Second");
}

TEST_F(ReadingNavBarTest, ABannerStaysTenSecondsAndANewOneReplacesTheOldWithItsOwnTime) {
    screen->showErrorBanner(u"Download failed");
    EXPECT_EQ(screen->banner().text(), u"Download failed");
    // The second banner starts 5 seconds after the first. After 6 seconds more the first would be
    // 11 seconds old and past its end, yet the second stays: replacing a banner also ends the old
    // one's timer.
    queue.advance(5s);
    screen->showErrorBanner(u"Still failing");
    queue.advance(6s);
    EXPECT_EQ(screen->banner().text(), u"Still failing") << "the first banner's time does not end the second";
    // The second banner is 6 seconds old before this step and 10.799 seconds after it, still
    // shown. One more millisecond brings it to 10.8 seconds, where it goes, so the pair of steps
    // pins the end to the millisecond.
    queue.advance(4799ms);
    EXPECT_EQ(screen->banner().text(), u"Still failing");
    queue.advance(1ms);
    EXPECT_TRUE(screen->banner().text().isEmpty());
}

TEST_F(ReadingNavBarTest, TheScreenTakesTheNoticesKindFromItsNotification) {
    // Posts a banner notice as the rest of the app would, through the notification centre. The
    // kind entry is added only for a reader's text; a notice without it is an ordinary one.
    auto post = [](const char16_t* text, bool readersText) {
        platform::ValueDictionary info{{app::Constants::ErrorBannerTextKey, platform::Value(common::String(text))}};
        if (readersText) info.insert_or_assign(app::Constants::ErrorBannerKindKey, platform::Value(app::Constants::ErrorBannerReadersText));
        platform::NotificationCenter::defaultCenter().post(app::Constants::ErrorBannerNotification, std::nullopt, info);
    };
    // The order is the point: the reader's text comes first, and the ordinary notice after it does
    // not replace it but waits its turn. Both are posted before the queue runs, so the screen has
    // to tell them apart by kind alone.
    post(u"A note was changed here and on another device", true);
    post(u"Your changes were sent", false);
    queue.runPending();
    EXPECT_EQ(screen->banner().text(), u"A note was changed here and on another device");
    EXPECT_TRUE(screen->banner().waiting());
}

TEST_F(ReadingNavBarTest, TheGridsChoicesLandOnTheChapterAndVerse) {
    const int ruth = indexOf(u"RUT");
    screen->setBookNumber(ruth);
    screen->selectChapter(3, 12);
    EXPECT_EQ(screen->getChapterNumber(), 3);
    // Guards the back() below, which must not be called on an empty list of moves.
    ASSERT_FALSE(tabs->moves.empty());
    EXPECT_EQ(tabs->moves.back().verse, u"12");
    // Zero stands for no choice here and is not taken as the introduction, although the
    // introduction's chapter number is 0 too; that one is opened by selectIntroduction at the end
    // of this test.
    screen->selectChapter(0, 0);
    EXPECT_EQ(screen->getChapterNumber(), 3) << "no chapter keeps the current one";
    const int genesis = indexOf(u"GEN");
    screen->selectBookAndChapterVerse(genesis, 2, 5);
    EXPECT_EQ(currentBookId(), u"GEN");
    EXPECT_EQ(screen->getChapterNumber(), 2);
    EXPECT_EQ(tabs->moves.back().verse, u"5");
    screen->selectIntroduction();
    EXPECT_EQ(screen->getChapterNumber(), 0);
}

TEST_F(ReadingNavBarTest, TheContentsTitleButtonShowsTheTitleOfTheScreenShownByTheTitleType) {
    // Builds a small contents menu in the sample's library: two screens with one item each, and a
    // title of the menu itself that differs from both screen titles, so that each title type gives
    // a text of its own.
    auto& menu = context->getLibrary()->getContents();
    auto home = menu.getScreens().add(u"home");
    home->getTitle().addOrModify(u"en", u"Home Screen");
    home->getItems().add(menu.getItems().add(u"home-item"));
    auto second = menu.getScreens().add(u"second");
    second->getTitle().addOrModify(u"en", u"Second Screen");
    second->getItems().add(menu.getItems().add(u"second-item"));
    menu.getTitle().addOrModify(u"en", u"Our Contents");
    menu.setHasScreenWithItems(true);
    menu.getFeatures().setValue(rizezivor::Contents::TITLE_TYPE, common::String(u"screen"));
    const auto& title = bar().navContentsTitleButton;

    screen->displayContents();
    EXPECT_EQ(title->title, u"Home Screen");
    // A link of the contents page moves on and asks the screen to show the contents again.
    ASSERT_FALSE(app::Contents::sharedInstance()->moveToScreen(u"second").isEmpty());
    screen->displayContentsScreen();
    EXPECT_EQ(title->title, u"Second Screen");
    // Unlike displayContentsScreen, which shows the current contents screen again, this command
    // steps back from the second screen to the first.
    screen->displayContents();
    EXPECT_EQ(title->title, u"Home Screen") << "the contents command goes back one screen";

    // The shown screen stays the same from here on and only the title type changes, so the
    // different texts come from the type alone. The title is set when the contents are shown,
    // hence the repeated call.
    menu.getFeatures().setValue(rizezivor::Contents::TITLE_TYPE, common::String(u"custom"));
    screen->displayContentsScreen();
    EXPECT_EQ(title->title, u"Our Contents");
    menu.getFeatures().setValue(rizezivor::Contents::TITLE_TYPE, common::String(u"none"));
    screen->displayContentsScreen();
    EXPECT_EQ(title->title, u"");
}

}  // namespace

// The shortcuts window over the sample lists only keys that act in it: no audio, radio, plan,
// about-page or picker keys (the sample has none of them), no long press (no screen takes one),
// none of the note editor's, the popups' and the book lists' keys (they act only while those are
// shown), the verse keys, the highlight keys of its five colours, and the More key only while
// the bar shows More. Over a screen presented over the reading screen, only the window's keys.
namespace {

// Adds nothing to the bar's fixture; it gives the shortcut test a suite name of its own while
// keeping helpers such as allActionsOn.
class ReadingShownKeysTest : public ReadingNavBarTest {};

TEST_F(ReadingShownKeysTest, TheSampleListsOnlyTheKeysThatActInIt) {
    using A = app::ShortcutAction;
    // The result is taken once but asked throughout the test: acts looks at the screen at the
    // moment of the call, so its answers change below as the bar and the presented screen change.
    const app::ShortcutTable::ShownKeys shown = screen->shownKeys();
    ASSERT_TRUE(shown.acts);
    EXPECT_EQ(shown.highlightColours, 5);
    for (const A action : {A::ShowShortcuts, A::Back, A::CloseWindow, A::Quit, A::PageNext, A::ChapterNext,
                           A::ScrollLines, A::ScrollScreens, A::ScrollEnds, A::SidePanel, A::ZoomIn, A::LineSpacingUp,
                           A::VerseNumbers, A::VerseSelect, A::VerseSelectNext, A::VerseSelectPrevious, A::VerseActions,
                           A::Books, A::Chapters, A::Search, A::Settings, A::FullScreen, A::HighlightColour,
                           A::RemoveHighlight}) {
        EXPECT_TRUE(shown.acts(action)) << app::ShortcutTable::find(action)->name;
    }
    for (const A action : {A::ContextMenu, A::AudioBar, A::PlayPause, A::SleepTimer, A::RadioPlay, A::PlanTabNext,
                           A::RevealVersion, A::PickerRowNext, A::Home, A::HomeMenu, A::SaveNote, A::PopupBack,
                           A::SelectorOpen, A::SelectorFind}) {
        EXPECT_FALSE(shown.acts(action)) << app::ShortcutTable::find(action)->name;
    }
    // The window's groups are made from the same answers, and a group in which no key acts does
    // not appear at all.
    std::set<std::string> groups;
    for (const auto& group : app::ShortcutTable::overlayModel(shown)) groups.insert(group.title);
    for (const char* absent : {"Audio", "Notes", "Radio", "Reading plans", "About", "Adding a Bible"}) {
        EXPECT_FALSE(groups.count(absent)) << absent;
    }
    // More acts while the bar shows its button: with every action on and room for two, not nine.
    allActionsOn();
    // The set without audio has three actions. In two places that leaves search and More, with two
    // rows in the drop-down; in nine all three fit and More is gone, and its key with it.
    bar().customNavBar->setRightItems(screen->topBar().getCustomNavBarRightViews(Constants::navNoAudio, 2));
    EXPECT_TRUE(shown.acts(A::MoreMenu));
    bar().customNavBar->setRightItems(screen->topBar().getCustomNavBarRightViews(Constants::navNoAudio, 9));
    EXPECT_FALSE(shown.acts(A::MoreMenu));

    // A screen over the reading screen (the search screen, a list) takes the window's keys alone.
    auto over = std::make_shared<platform::Screen>();
    screen->present(over, false);
    ASSERT_EQ(screen->presentedScreen(), over);
    for (const A action : {A::ShowShortcuts, A::Back, A::CloseWindow, A::Quit}) {
        EXPECT_TRUE(shown.acts(action)) << app::ShortcutTable::find(action)->name;
    }
    for (const A action : {A::PageNext, A::ChapterNext, A::ScrollLines, A::VerseSelect, A::Books, A::Search, A::Settings,
                           A::HighlightColour, A::SelectorOpen, A::SaveNote}) {
        EXPECT_FALSE(shown.acts(action)) << app::ShortcutTable::find(action)->name << " over another screen";
    }
    // The plain screen has to go before the plan screens are presented one by one, so that each of
    // them is the screen the keys are asked about.
    over->dismiss(false);

    // Over a plan's screens, their own keys: the page's controls on a plan's page and its setup
    // questions, the row of days on a plan's page alone; the tabs on the chooser and a plan's page.
    const struct PlanCase {
        const char* name;
        std::shared_ptr<platform::Screen> screen;
        bool tabs, controls, days;
    } plans[] = {
        {"the chooser", std::make_shared<app::PlanSelectionViewController>(), true, false, false},
        {"a plan's page", std::make_shared<app::PlanDisplayViewController>(), true, true, true},
        {"a setup question", std::make_shared<app::PlanSetupViewController>(), false, true, false},
    };
    for (const PlanCase& c : plans) {
        SCOPED_TRACE(c.name);
        screen->present(c.screen, false);
        ASSERT_EQ(screen->presentedScreen(), c.screen);
        EXPECT_EQ(shown.acts(A::PlanTabNext), c.tabs);
        EXPECT_EQ(shown.acts(A::PlanControl), c.controls);
        EXPECT_EQ(shown.acts(A::PlanDays), c.days);
        c.screen->dismiss(false);
    }
}

}  // namespace
