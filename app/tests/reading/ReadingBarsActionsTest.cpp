// The reading screen's bars and menus acting on the sample: the selection bar's buttons on the
// selected tab, the audio bar's 10-second skips, the drawer's rows, the bottom bar's items and
// the note editor's returns.
#include "../support/NavigationFixture.h"

#include "../support/FakeExternalOpener.h"
#include "CustomNavBar/BottomNavigationSupport.h"
#include "contents/Contents.h"
#include "planscreens/PlanDisplayViewController.h"
#include "plans/PlansManager.h"
#include "context/Constants.h"
#include "reading/ReadingScreenAudioBar.h"
#include "screenkit/ReadingScreenViews.h"
#include "search/SearchSelectViewController.h"
#include "common/appdef/AppConfig.h"
#include "platform/ui/ShareSheet.h"
#include "common/appdef/Values.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "ios/AppLibraryIOS.h"
#include "books/AudioInfo.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "common/media/AudioFileInfo.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"
#include "reading/ReadingDrawerActions.h"
#include "reading/ReadingSelectionActions.h"
#include "reading/ReadingPageFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using common::NavigationMenuItemType;
using common::String;

/// A tab page that records the selection actions it is asked for.
class RecordingTab : public readingtest::FakeTab {
public:
    // Starts true, so a test about selected verses need not set it. Setting it to false stands for
    // a page with nothing selected, and the screen's next actionBarVisibleUpdate() then hides the
    // bar.
    bool hasSelection = true;
    // The log keeps the order of the calls, with an argument after a space, as in "highlight 3".
    // Tests compare the whole vector, so an extra or repeated call fails them as much as a missing
    // one.
    std::vector<std::string> calls;
    bool itemsAreSelected() const override { return hasSelection; }
    void textOnImagePressed() override { calls.push_back("textOnImage"); }
    // Both ids are logged because the page needs the previous element to clear it. For the first
    // phrase there is none, and the entry reads "petal >ph1".
    void moveToAndHighlightPetal(const common::String& previous, const common::String& element) override {
        calls.push_back("petal " + previous.toUtf8() + ">" + element.toUtf8());
    }
    void bookmarkPressed() override { calls.push_back("bookmark"); }
    void copySelectedText() override { calls.push_back("copy"); }
    void shareSelectedText() override { calls.push_back("share"); }
    void highlightSelectedText(const String& index) override { calls.push_back("highlight " + index.toUtf8()); }
    void removeHighlightingFromSelectedText() override { calls.push_back("clear"); }
};

/// A tab container whose selected tab number and assistant tab the test sets.
class NumberedTabContainer : public readingtest::FakeTabContainer {
public:
    // getSelectedTabNumber() answers from this field, not from the container's selectedTabNumber.
    // A test that sets one leaves the other as it was.
    int64_t number = 0;
    bool assistant = false;
    // displayAssistantTab() counts here and leaves `assistant` untouched, so being asked to show
    // the tab and reporting it as shown are set and checked apart.
    int assistantShown = 0;
    int64_t getSelectedTabNumber() const override { return number; }
    bool displayingAssistantTab() const override { return assistant; }
    void displayAssistantTab() override { ++assistantShown; }
};

// A test first prepares the configuration or library it needs, then calls openInNavigation() and
// loadViewIfNeeded(), and only after that uses the screen's views or the tab container. The
// helpers below read the screen and the context directly and do not open anything themselves.
class ReadingBarsActionsTest : public navigationtest::NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // A skip in the base SetUp() returns from that function alone, so without this check the
        // rest would go on with a fixture that was not set up.
        if (IsSkipped()) return;
        // The screen takes the contents model of this test's publication.
        app::Contents::resetSharedInstance();
        // Each call makes a new container but hands it the same `tab`, so the log and the
        // selection a test has set hold for whichever container the screen gets. `numbered` and
        // the fixture's `tabs` point to that one container, the first giving access to the fields
        // added here.
        app::RizezivorViewController::setTabContainerFactory([this] {
            numbered = std::make_shared<NumberedTabContainer>();
            numbered->tab = tab;
            tabs = numbered;
            return app::RizezivorViewController::TabContainer{numbered, nullptr};
        });
    }
    // The contents model is shared by the whole process, so it is dropped here too; otherwise a
    // later test could start with the screens of this one's publication.
    void TearDown() override {
        NavigationFixture::TearDown();
        app::Contents::resetSharedInstance();
    }
    // The type's name also serves as the default title. The item gets no link: a test that needs
    // one adds it, and one that does not thereby covers the case of a missing link.
    std::shared_ptr<common::NavigationMenuItem> menuItem(const char16_t* type) {
        auto item = std::make_shared<common::NavigationMenuItem>();
        item->setType(NavigationMenuItemType::fromString(type));
        item->getTitle().add(u"default", type);
        return item;
    }
    bool actionBarHidden() { return screen->views()->actionBarHidden; }
    // Returns the live values rather than a copy, so a read after a button press sees what the
    // press stored.
    common::Values& runtimeValues() { return context->getConfig().getRuntimeValues(); }

    // Created with the fixture, before the screen exists, so that tests can also change its state
    // before the screen is opened.
    std::shared_ptr<RecordingTab> tab = std::make_shared<RecordingTab>();
    // Null until the screen has asked the factory for its container, so it must not be used before
    // the screen is open.
    std::shared_ptr<NumberedTabContainer> numbered;
};

// ---- The selection bar ----

TEST_F(ReadingBarsActionsTest, EachSelectionActionRunsOnTheSelectedTabAndHidesTheBarOnlyWhenItHandsTheSelectionOn) {
    openInNavigation();
    screen->loadViewIfNeeded();
    // One row per button. tabCalls is the complete list of calls the tab must have received, so an
    // empty list means that no recorded action reached it; barHidden is the bar's state after the
    // press.
    struct Case {
        const char* name;
        std::function<void(app::ReadingSelectionActions&)> press;
        std::vector<std::string> tabCalls;
        bool barHidden;
    };
    // All rows run on one screen, and only the log and the bar are put back between them. Anything
    // else a press changes, such as the audio that the last row switches on, is still there for a
    // row added after it.
    const std::vector<Case> cases = {
        {"bookmark", [](auto& s) { s.actionBookmarkPressed(); }, {"bookmark"}, true},
        {"copy", [](auto& s) { s.actionCopyPressed(); }, {"copy"}, true},
        // Its menu opens at the bar's share button: the bar stays while it shows.
        {"share as text", [](auto& s) { s.actionSharePressed(); }, {"share"}, false},
        {"verse on a picture", [](auto& s) { s.actionVerseOnTextPressed(); }, {"textOnImage"}, true},
        {"highlight opens the colour bar", [](auto& s) { s.actionHighlightPressed(); }, {}, true},
        {"colour 3", [](auto& s) { s.colorButtonPressed(u"3"); }, {"highlight 3"}, false},
        {"clear", [](auto& s) { s.clearHighlightingPressed(); }, {"clear"}, false},
        {"play switches the audio on, which hides the bar", [](auto& s) { s.actionPlayPressed(); }, {}, true},
    };
    for (const auto& c : cases) {
        tab->calls.clear();
        // The argument says whether to hide, so false shows the bar. Without this, the bar hidden
        // by "copy" would still be hidden for "share as text", which expects it visible.
        screen->hideActionBar(false);
        c.press(screen->selectionActions());
        // EXPECT lets the loop go on after a failure, so the row's name in the message is what
        // tells which button failed.
        EXPECT_EQ(tab->calls, c.tabCalls) << c.name;
        EXPECT_EQ(actionBarHidden(), c.barHidden) << c.name;
    }
}

// The way back (Escape) goes from the highlight colours to the selection's actions, the verses
// still selected, and only then out of the selection.
TEST_F(ReadingBarsActionsTest, TheWayBackClosesTheColoursFirstAndThenEndsTheSelection) {
    openInNavigation();
    screen->loadViewIfNeeded();
    tab->hasSelection = true;
    screen->selectionActions().actionHighlightPressed();
    // The starting point of the way back: colours open, actions hidden. If it is not reached, the
    // steps below would prove nothing, hence ASSERT.
    ASSERT_FALSE(screen->views()->colorBarHidden);
    ASSERT_TRUE(actionBarHidden());
    EXPECT_TRUE(screen->didGoBack());
    EXPECT_TRUE(screen->views()->colorBarHidden);
    EXPECT_FALSE(actionBarHidden()) << "the selection's actions come back";
    // The page counts its selection resets: still 0 after the first step back, so the verses stay
    // selected, and 1 after the second.
    EXPECT_EQ(tab->selectionResets, 0);
    EXPECT_TRUE(screen->didGoBack());
    EXPECT_EQ(tab->selectionResets, 1);
    EXPECT_TRUE(actionBarHidden());
    EXPECT_TRUE(screen->views()->colorBarHidden);
}

TEST_F(ReadingBarsActionsTest, TheBarFollowsTheSelectionAndTheBuilderGetsTheTabsAnswers) {
    openInNavigation();
    screen->loadViewIfNeeded();
    tab->hasSelection = true;
    // The bar does not watch the tab here: the test changes the page's answer and then has the
    // screen ask for it again.
    screen->actionBarVisibleUpdate();
    EXPECT_FALSE(actionBarHidden());
    tab->hasSelection = false;
    screen->actionBarVisibleUpdate();
    EXPECT_TRUE(actionBarHidden()) << "no verses selected (the contents or the assistant tab)";

    EXPECT_EQ(screen->actionSelectedTabNumber(), 0);
    // Values different from the defaults of 0 and false, so that the answers below can only come
    // from the container.
    numbered->number = 2;
    numbered->assistant = true;
    EXPECT_EQ(screen->actionSelectedTabNumber(), 2);
    EXPECT_TRUE(screen->actionDisplayingAssistantTab());
    screen->selectionActions().askAssistantAction();
    EXPECT_EQ(numbered->assistantShown, 1);
    EXPECT_GE(screen->selectionActions().actionOverflowWidth(), 203) << "143 at least, plus 60";
}

TEST_F(ReadingBarsActionsTest, RepeatKeepsItsOwnCopyOfTheSelectedVerses) {
    openInNavigation();
    screen->loadViewIfNeeded();
    // The page hands out this very object, and the test keeps hold of it in order to empty it
    // later.
    tab->selected = std::make_shared<rizezivor::SelectedTextItems>();
    tab->selected->add(std::make_shared<rizezivor::SelectedTextItem>(u"v1"));
    tab->selected->add(std::make_shared<rizezivor::SelectedTextItem>(u"v2"));
    screen->selectionActions().actionPlayRepeatPressed();
    EXPECT_EQ(runtimeValues().getString(rizezivor::Config::RUNTIME_REPEAT_MODE, u""), u"repeat-selection");
    // Empties the page's list in place. If the screen had kept the pointer instead of its own
    // copy, the size below would be 0 and not 2.
    tab->selected->clear();
    auto kept = screen->getSelectedTextItemsForRepeat();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->size(), 2u) << "clearing the page's selection leaves what is repeated";
}

// ---- The audio bar's skips ----

TEST(ReadingScreenAudioSkipTest, TenSecondSkipsStartFromTheSlidersWholeSecond) {
    struct Case {
        // The length in seconds; the slider's place is a fraction of it, so 200 and 0.5 mean
        // second 100.
        std::int64_t total;
        float fraction;
        bool forward;
        std::int64_t target;
    };
    // Second 100 of 200 gives 90 back and 110 forward. At 0.03 the slider stands near second 6,
    // and ten less would be negative, so the target stops at 0. A length of 0 puts the slider at
    // 0, and forward still gives 10.
    for (const Case c : {Case{200, 0.5f, false, 90}, Case{200, 0.5f, true, 110}, Case{200, 0.03f, false, 0},
                         Case{99, 0.1f, false, 0} /* 9.9 s counts as 9 */, Case{100, 0.1f, false, 0},
                         Case{200, 1.0f, true, 210} /* no bound at the end */, Case{0, 0.5f, true, 10}}) {
        EXPECT_EQ(app::ReadingScreenAudioBar::skipTarget(c.total, c.fraction, c.forward), c.target)
            << c.total << " " << c.fraction << (c.forward ? " forward" : " back");
    }
    using Action = app::ReadingScreenAudioBar::Action;
    // The first and last of these calls pass the same key and differ in the third argument alone:
    // true gives the ten-second skip, false the step to the previous section.
    EXPECT_EQ(app::ReadingScreenAudioBar::actionForKey(0xff51, true, true, false), Action::Back10);
    EXPECT_EQ(app::ReadingScreenAudioBar::actionForKey(0xff53, true, true, false), Action::Forward10);
    EXPECT_EQ(app::ReadingScreenAudioBar::actionForKey(0xff51, true, false, false), Action::PreviousSection);
}

// ---- The drawer's rows ----

TEST_F(ReadingBarsActionsTest, DrawerRowsRunTheirActionsOnceTheDrawerHasLeft) {
    openInNavigation();
    screen->loadViewIfNeeded();
    screen->menuButtonPressed(app::Constants::LayoutSegue, -1);
    // The row's action waits for the drawer to leave, and time on this queue passes only when the
    // test moves it. Checked without this step, the action would not have run yet.
    queue.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(tab->layoutPresses, 1);

    screen->menuButtonPressed(app::Constants::SearchRequest, -1);
    queue.advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(std::dynamic_pointer_cast<app::SearchSelectViewController>(navigation->topViewController()))
        << "the drawer's search row opens the search screen";
    // Takes the search screen off again, so that the next row is pressed with the reading screen
    // on top.
    navigation->popViewController(false);

    screen->menuButtonPressed(app::Constants::About2Segue, -1);
    queue.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(screen->lastSegue(), app::Constants::About2Segue) << "any other name is a segue";
}

/// The share menu's requests, kept instead of shown.
class RecordingShareSheet : public platform::ShareSheet {
public:
    // Keeps the whole request, so a test can look at its items and also pass it to rowsFor() to
    // see which rows the menu would have.
    void present(const platform::ShareSheetRequest& request) override { requests.push_back(request); }
    std::vector<platform::ShareSheetRequest> requests;

protected:
    // These overrides do nothing, so no dialog, file or other program comes into play during a
    // test; openFile() reports that nothing was opened.
    void confirm(const common::String&) override {}
    void showError(const common::String&) override {}
    void saveAs(const std::filesystem::path&, const platform::ShareLabels&) override {}
    bool openFile(const std::filesystem::path&) override { return false; }
};

// The drawer's row for sharing the app offers one text: the recommendation, then the app's store
// address built from its store id, in the share menu (copy and e-mail).
TEST_F(ReadingBarsActionsTest, TheShareAppRowOffersTheRecommendationWithTheStoreAddress) {
    RecordingShareSheet sheet;
    platform::ShareSheet::setShared(&sheet);
    // The store id from the configuration must come back in the address below, as "id1234567".
    context->getConfig().getFeatures().setValue(common::String(u"share-apple-id"), common::String(u"1234567"));
    openInNavigation();
    screen->loadViewIfNeeded();
    screen->menuButtonPressed(app::Constants::ShareAppRequest, -1);
    queue.advance(std::chrono::milliseconds(300));
    // Taken out before the first ASSERT, because a failing ASSERT leaves the function at once and
    // the shared pointer would then point to a sheet that no longer exists.
    platform::ShareSheet::setShared(nullptr);
    ASSERT_EQ(sheet.requests.size(), 1u);
    ASSERT_EQ(sheet.requests[0].items.size(), 1u);
    const platform::ShareItem& item = sheet.requests[0].items[0];
    EXPECT_FALSE(item.isFile());
    const std::string text = item.text.toUtf8();
    // The address is looked for together with the empty lines around it, since it must stand as a
    // paragraph of its own in the text.
    EXPECT_NE(text.find("\n\nhttps://apps.apple.com/app/id1234567\n\n"), std::string::npos) << text;
    // Position 0 would mean that the text opens with the address; the check before this one covers
    // that there is an address at all.
    EXPECT_GT(text.find("https://"), 0u) << "the recommendation comes first: " << text;
    const auto rows = platform::ShareSheet::rowsFor(sheet.requests[0]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].action, platform::ShareAction::sendByEmail);
}

// After a tapped plan reminder the home button opens that plan's page at the reminder's day, once:
// the page turns the way back off, so the next press shows the contents. Without a plan position
// it opens no plan screen at all.
TEST_F(ReadingBarsActionsTest, TheHomeButtonLeadsBackToThePlanOfATappedReminderOnce) {
    app::PlansManager& plans = app::PlansManager::sharedInstance();
    // The manager is shared by the process, so the flag is set to a known value here and put back
    // at the end of the test.
    plans.setShowBackButton(false);
    rizezivor::Plans& list = context->getLibrary()->getPlans();
    // The plan list is built by hand: this call and setLoaded(true) mark it as needing no reading,
    // so the plan added here is the one the screen works with.
    list.setNeedToReadFromDatabase(false);
    auto plan = list.add(common::String(u"gospel"));
    plan->setLoaded(true);
    // addDay() returns the new day, which takes its reference in the same statement. Two days are
    // needed because the reminder below is for day 2.
    plan->addDay()->addReferenceItem(common::String(u"MRK.1"));
    plan->addDay()->addReferenceItem(common::String(u"JHN.3"));
    plan->getDay(1)->getItems().get(0)->setCompleted(true);
    plan->setState(rizezivor::PlanState::STARTED);
    openInNavigation();
    screen->loadViewIfNeeded();

    // The text carries the plan's id and the day: "gospel reminder-2" must lead to planId "gospel"
    // and planDayIndex 2. The call also turns on the way back, which the home button then follows.
    screen->goToPlanReference(u"gospel reminder-2");
    ASSERT_TRUE(plans.showBackButtonForPlan());
    screen->homeButtonPressed();
    auto page = std::dynamic_pointer_cast<app::PlanDisplayViewController>(navigation->topViewController());
    ASSERT_TRUE(page) << "the home button opens the plan page";
    EXPECT_EQ(page->planId, u"gospel");
    EXPECT_EQ(page->planDayIndex, 2);
    EXPECT_FALSE(plans.showBackButtonForPlan());
    // Back to the reading screen, so that the second press starts from the same place as the
    // first; the flag, now off, makes the difference.
    navigation->popViewController(false);

    screen->homeButtonPressed();
    EXPECT_EQ(navigation->topViewController(), screen) << "no plan page the second time";
    EXPECT_TRUE(screen->isDisplayingContents());

    context->getLibrary()->getCurrentPlanInfo().clear();
    // The way back is turned on while the plan position is empty, so it is the missing position
    // that keeps the plan screen closed and not the flag.
    plans.setShowBackButton(true);
    screen->viewPlan();
    EXPECT_EQ(navigation->topViewController(), screen) << "no plan position, no plan screen";
    plans.setShowBackButton(false);
}

// A picture book narrated phrase by phrase: each file's element is highlighted once, the one
// before handed over to be cleared; a chapter without audio highlights nothing.
TEST_F(ReadingBarsActionsTest, APictureBooksNarrationHighlightsEachPhrasesElementOnce) {
    openInNavigation();
    screen->loadViewIfNeeded();
    auto book = screen->book();
    ASSERT_TRUE(book);
    screen->moveAndHighlightPetalBook();
    EXPECT_TRUE(tab->calls.empty()) << "no audio, no element";
    // The narration goes on the chapter the screen is showing, because that is the chapter whose
    // audio the highlighting looks at.
    auto narration = book->getLibBook()->addAudio(static_cast<std::int32_t>(screen->getChapterNumber()));
    // The file's id, not its name, is what the page receives as the element to highlight.
    narration->addAudioFile(String(u"phrase1.mp3"))->setId(String(u"ph1"));
    narration->addAudioFile(String(u"phrase2.mp3"))->setId(String(u"ph2"));
    // Makes the narration just added the book's current audio; the call before it found none and
    // highlighted nothing.
    ASSERT_TRUE(book->setAudioForChapter());
    screen->moveAndHighlightPetalBook();
    // A second call during the same phrase must add nothing to the log, or the page would be moved
    // and highlighted again while the phrase is still being read.
    screen->moveAndHighlightPetalBook();
    // Not just a check: fetching the next file moves the narration on from the first phrase to the
    // second, so the call below has a new element to highlight.
    ASSERT_TRUE(book->getAudio()->getNextAudioFile());
    screen->moveAndHighlightPetalBook();
    EXPECT_EQ(tab->calls, (std::vector<std::string>{"petal >ph1", "petal ph1>ph2"}));
}

TEST_F(ReadingBarsActionsTest, PublicationMenuItemsOpenTheirLinks) {
    FakeExternalOpener opener;
    // The rows are later chosen by their place in this list: 0 the document, 1 the website, 2 the
    // one without a link, 3 the one that leaves the folder, 4 the escaped one. An item inserted
    // between them shifts the numbers below.
    auto& items = context->getConfig().getMenuItems();
    auto document = menuItem(u"document");
    document->getLink().add(u"default", u"guide.pdf");
    document->getLink().add(u"en", u"guide-en.pdf");
    items.add(document);
    auto website = menuItem(u"website");
    website->getLink().add(u"default", u"https://example.org/a b#top");
    items.add(website);
    auto broken = menuItem(u"website");
    items.add(broken);
    auto sneaky = menuItem(u"document");
    sneaky->getLink().add(u"default", u"../secret.pdf");
    items.add(sneaky);
    auto escaped = menuItem(u"website");
    // The link is already escaped. Escaping it again would turn %20 into %2520, and decoding %26
    // and %3D would give & and =, which split the value of q into two parameters.
    escaped->getLink().add(u"default", u"https://example.org/a%20b?q=x%26y%3Dz");
    items.add(escaped);
    openInNavigation();
    screen->loadViewIfNeeded();

    screen->drawerActions().handleUserMenuItem(app::Constants::UserMenuSegue, 0);
    EXPECT_EQ(screen->pageFunctions().pdfLink(), u"guide.pdf") << "a document takes its default link";
    screen->drawerActions().handleUserMenuItem(app::Constants::UserMenuSegue, 1);
    ASSERT_EQ(opener.launched.size(), 1u);
    EXPECT_EQ(opener.launched[0], u"https://example.org/a%20b#top") << "the space encoded, the fragment kept";
    // Three presses that must open nothing: an item without a link, then a number past the end of
    // the list and a negative one.
    screen->drawerActions().handleUserMenuItem(app::Constants::UserMenuSegue, 2);
    screen->drawerActions().handleUserMenuItem(app::Constants::UserMenuSegue, 99);
    screen->drawerActions().handleUserMenuItem(app::Constants::UserMenuSegue, -1);
    EXPECT_EQ(opener.launched.size(), 1u) << "no link, no item: nothing";
    screen->drawerActions().handleUserMenuItem(app::Constants::UserMenuSegue, 3);
    // Still the value that row 0 set: a refused name leaves the previous link in place.
    EXPECT_EQ(screen->pageFunctions().pdfLink(), u"guide.pdf") << "a name that leaves the folder is refused";
    screen->drawerActions().handleUserMenuItem(app::Constants::UserMenuSegue, 4);
    ASSERT_EQ(opener.launched.size(), 2u);
    EXPECT_EQ(opener.launched[1], u"https://example.org/a%20b?q=x%26y%3Dz")
        << "escapes kept once, an escaped delimiter stays escaped";
    EXPECT_EQ(screen->settingsNeeded(), context->getConfig().isQelmo()) << "the sample's scripture edition has settings";
}

// ---- The bottom bar ----

TEST_F(ReadingBarsActionsTest, BottomBarHidesOnceShowsNotInFullScreenAndComesBackAfterIt) {
    context->getConfig().getBottomNavigationItems().add(menuItem(u"book"));
    openInNavigation();
    screen->loadViewIfNeeded();
    ASSERT_NE(screen->bottomNavBarSupport(), nullptr);
    EXPECT_FALSE(screen->bottomBarHidden);
    screen->setFullscreen(true);
    screen->hideBottomNavigationBar(true);
    EXPECT_TRUE(screen->bottomBarHidden);
    // False asks for the bar to be shown. In full screen the request has no effect, and the bar
    // stays as the call before it left it.
    screen->hideBottomNavigationBar(false);
    EXPECT_TRUE(screen->bottomBarHidden) << "not shown in full screen";
    // Leaving full screen is enough to bring the bar back, with no further call to
    // hideBottomNavigationBar().
    screen->setFullscreen(false);
    EXPECT_FALSE(screen->bottomBarHidden) << "back after full screen";
}

TEST_F(ReadingBarsActionsTest, BookItemsGoToTheirLinkAndBackToTheKeptPlace) {
    auto books = collection().getBooks();
    ASSERT_GE(books.size(), 2u);
    const String otherId = books[1]->getBookId();
    auto linked = menuItem(u"book");
    linked->getLink().add(u"default", otherId);
    context->getConfig().getBottomNavigationItems().add(linked);
    // Never placed in the bar; it is handed straight to handleButtonPress(), and having no link it
    // means "back to the book".
    auto plain = menuItem(u"book");
    openInNavigation();
    screen->loadViewIfNeeded();
    // Read before the tap, which changes the current book.
    const String startId = collection().getCurrentBook()->getBookId();
    const String collectionId = collection().getLibBookCollection()->getId();
    auto bar = screen->bottomNavBarSupport();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->bottomNavBarButtons.empty());
    // Goes through the button's own handler, so the wiring from the bar to the screen is covered
    // as well as the action.
    bar->bottomNavBarButtons.front().handler->tap();
    // The place left behind is stored as the collection's id, a bar and the book's id. The item
    // without a link reads it to find the way back and empties it, so one kept place serves for
    // one return.
    EXPECT_EQ(runtimeValues().getString(app::RizezivorViewController::SavedCurrentRefKey, u""),
              collectionId + u"|" + startId);
    EXPECT_EQ(collection().getCurrentBook()->getBookId(), otherId);

    screen->handleButtonPress(plain);
    EXPECT_EQ(collection().getCurrentBook()->getBookId(), startId) << "back to the kept place";
    EXPECT_EQ(runtimeValues().getString(app::RizezivorViewController::SavedCurrentRefKey, u""), u"");

    auto dangling = menuItem(u"contents");
    dangling->getLink().add(u"default", u"no-such-screen");
    screen->handleButtonPress(dangling);
    EXPECT_NE(screen->getContentsScreen(), u"no-such-screen") << "a link to no screen is not followed";
    screen->handleButtonPress(menuItem(u"contents"));
    EXPECT_TRUE(screen->isDisplayingContents()) << "a contents item without a link shows the contents";
    screen->handleButtonPress(plain);
    EXPECT_FALSE(screen->isDisplayingContents()) << "nothing kept: the book again, from the contents";
}

TEST_F(ReadingBarsActionsTest, AContentsItemOpensItsLinkedScreensPageAndADanglingLinkTheContents) {
    auto& menu = context->getLibrary()->getContents();
    // The inner add() creates the item in the menu's own list and returns it, and the outer one
    // lists the same item on the screen.
    menu.getScreens().add(u"home")->getItems().add(menu.getItems().add(u"home-item"));
    menu.getScreens().add(u"Second")->getItems().add(menu.getItems().add(u"second-item"));
    // Fetched once the two screens exist; the reset in SetUp() has already removed any model of an
    // earlier test.
    auto model = app::Contents::sharedInstance();
    openInNavigation();
    screen->loadViewIfNeeded();
    // The current screen may be null, so a failure prints "(none)" instead of crashing the test.
    auto shownId = [&] { return model->getCurrentScreen() ? model->getCurrentScreen()->getId() : String(u"(none)"); };

    auto dangling = menuItem(u"contents");
    dangling->getLink().add(u"default", u"no-such-screen");
    screen->handleButtonPress(dangling);
    EXPECT_TRUE(screen->isDisplayingContents());
    EXPECT_EQ(shownId(), u"home") << "a link to no screen shows the contents from their first screen";
    EXPECT_FALSE(model->hasPreviousScreens());

    auto linked = menuItem(u"contents");
    linked->getLink().add(u"default", u"SECOND");
    // Moves away from the contents first, so that the 0 expected below proves a change of tab.
    tabs->selectedTabNumber = 2;
    screen->handleButtonPress(linked);
    EXPECT_EQ(tabs->selectedTabNumber, 0);
    EXPECT_EQ(shownId(), u"Second") << "letter case ignored, as in the contents' own links";
    // The linked screen is opened on top of the first one, so there is a screen to go back to,
    // unlike after the dangling link.
    EXPECT_TRUE(model->hasPreviousScreens());
    // Without this, the comparison below would also hold if both pages were empty.
    EXPECT_FALSE(screen->getContentsScreen().isEmpty());
    EXPECT_EQ(screen->getContentsScreen(), model->getCurrentScreenHtml()) << "the linked screen's page is shown";
}

// ---- The note editor's returns ----

TEST_F(ReadingBarsActionsTest, AChangedNoteReloadsTheChapterShownOnce) {
    openInNavigation();
    screen->loadViewIfNeeded();
    screen->setChapterNumber(3);
    // Opening the screen and choosing the chapter may already have been recorded, so the test
    // counts from here on.
    const auto movesBefore = tabs->moves.size();
    const int changesBefore = tabs->bookChanges;
    screen->editNoteCompleted();
    EXPECT_EQ(tabs->bookChanges, changesBefore + 1);
    ASSERT_EQ(tabs->moves.size(), movesBefore + 1) << "no detour through the book's first chapter";
    // Pages count from 0 and an introduction would take the first place; with none, chapter 3 is
    // page 2.
    EXPECT_EQ(tabs->moves.back().page, 2) << "chapter 3's page index: the book has no introduction";
    EXPECT_EQ(screen->getChapterNumber(), 3);
}

}  // namespace
