// A pane's page from its load to its start verse over a fake web view, in virtual time: the
// page it builds, the chapters it waits for without blocking, what it does once the page has
// loaded, reloads during a page turn, its selection menu, theme, border and gestures.
#include "WebPaneFixture.h"
#include "../support/LogLines.h"

#include "screenkit/ReadingScreenColorTheme.h"
#include "books/BookPageScripts.h"
#include "interfaces/SceneDelegate.h"
#include "WebServer/SimpleLocalWebServer.h"
#include "LaterPlatform.h"
#include "YouVersion/YouVersionManager.h"
#include "common/build/TomewrightProgram.h"
#include "common/config/CommonStringId.h"
#include "common/writer/PageEscapes.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Chapter.h"

namespace {

using common::String;
using std::chrono::milliseconds;

// The tests drive one pane over a fake web view and read back the loads, scripts and page calls it
// records. Time is virtual: delayed work runs as a test advances the queue, so a limit is checked
// one millisecond before it and again on it. The load is finished by hand with loadPage(), which
// sets off what the pane does with a loaded page, so a test's settings go in first. view() and
// callsOf() look at the pane held in the fixture's member, so giving that member a new pane also
// switches the record they read.
class WebPaneLoadingTest : public testsupport::WebPaneFixture {
protected:
    // A test that sets a platform client keeps it as a local, already destroyed when this runs.
    // The shared pointer is cleared before the base class takes the rest down, so that nothing
    // there can reach the dead client through it.
    void TearDown() override {
        app::YouVersionManager::setShared(nullptr);
        WebPaneFixture::TearDown();
    }
    // Gives the colour as a JSON string with its quotes, since callsOf() returns raw JSON
    // arguments and the expected text is put together from pieces. It is read from the context at
    // each use, so the tests hold for any highlight colour.
    std::string highlight() { return common::PageEscapes::jsonString(context()->getHighlightColor()).toUtf8(); }
    // Compares whole scripts, so the literals in the tests must match the pane's to the character,
    // also where a script is expected to be absent.
    bool evaluated(const String& script) {
        const auto& scripts = view().scripts();
        return std::find(scripts.begin(), scripts.end(), script) != scripts.end();
    }
};

// The loaded page goes to its start verse in one call to the page before it is told loaded (and
// so before it is told shown and takes the keyboard: a key meets it at its place, not at its top
// on the way), and the verse's highlight follows a quarter of a second later. The jump came a
// quarter of a second after the page was told loaded, after a round trip that asked where the
// verse was.
TEST_F(WebPaneLoadingTest, TheLoadedPageGoesToItsStartVerseBeforeItIsToldLoaded) {
    // Holds, for each time a pane was told loaded, how many jumps its page had been asked for by
    // then. The expected {1} shows two things: the jump came first (a later one would give {0})
    // and the pane was told once (twice would give two entries).
    std::vector<std::size_t> jumpsWhenLoaded;
    app::WebPaneViewController::setPaneLoadedObserver(
        [this, &jumpsWhenLoaded](app::WebPaneViewController&) { jumpsWhenLoaded.push_back(callsOf(u"kavPaneJumpToVerse").size()); });
    pane->startingVerseNumber = u"5";
    loadPage();
    // The observer belongs to the class, not to one pane, and holds a reference to a local vector.
    // It is cleared before the panes made further down load, and before the vector goes out of
    // scope.
    app::WebPaneViewController::setPaneLoadedObserver({});
    EXPECT_EQ(jumpsWhenLoaded, (std::vector<std::size_t>{1})) << "the jump is asked before the page is told loaded";
    EXPECT_EQ(callsOf(u"kavPaneJumpToVerse"), (std::vector<std::string>{"[\"5\"]"}));
    EXPECT_TRUE(callsOf(u"kavPaneLocateElement").empty()) << "no round trip before the jump";
    EXPECT_TRUE(page->has("pane1Scrolling true")) << "at once, so that the second pane follows the jump";
    queue().advance(app::WebPaneViewController::StartVerseDelay - milliseconds(1));
    EXPECT_TRUE(callsOf(u"kavPaneHighlightVerse").empty());
    queue().advance(milliseconds(1));
    EXPECT_EQ(callsOf(u"kavPaneHighlightVerse"), (std::vector<std::string>{"[\"5\"," + highlight() + "]"}));
    EXPECT_EQ(callsOf(u"kavPaneFadeElement").size(), 1u);
    EXPECT_TRUE(page->has("audio 5 of the book"));
    EXPECT_EQ(callsOf(u"kavPaneJumpToVerse").size(), 1u) << "one jump";

    // The second pane goes to the verse it holds as its page loads, without highlight, leading
    // flag or audio; a follow of the other pane after it is not taken back.
    page->calls.clear();
    // The new pane has its own fake view with an empty record, so the jump counts start again from
    // zero. The recording page is shared by both panes, which is why its calls are cleared by hand
    // first.
    pane = makePane(false);
    pane->startingVerseNumber = u"7";
    loadPage();
    EXPECT_EQ(callsOf(u"kavPaneJumpToVerse"), (std::vector<std::string>{"[\"7\"]"}));
    // These messages play the page reporting where its verses lie, verse 1 at 0 and verse 2 at
    // 300, closed by the finishing message. The offset 150 used for the follow is thus half way
    // between the two.
    view().postMessage(u"addVersePosition", u"{\"id\":\"1\",\"yTop\":0}");
    view().postMessage(u"addVersePosition", u"{\"id\":\"2\",\"yTop\":300}");
    view().postMessage(u"finishedUpdatingVersePositions", u"\"Finished\"");
    // The follow comes before the start verse delay has run out, so a jump still waiting for that
    // moment would show up as a second call once the queue advances.
    pane->scrollToPosition(book->getCurrentScrollPosition_yPosition(150));
    queue().advance(app::WebPaneViewController::StartVerseDelay);
    EXPECT_EQ(callsOf(u"kavPaneJumpToVerse").size(), 1u) << "nothing jumps after the follow";
    EXPECT_TRUE(callsOf(u"kavPaneHighlightVerse").empty());
    EXPECT_TRUE(page->calls.empty()) << "no leading flag, no audio";

    // Without a start verse the first pane shows the saved storybook page's highlight.
    page->storybookPage = u"p4";
    pane = makePane(true);
    loadPage();
    queue().advance(app::WebPaneViewController::StartVerseDelay);
    EXPECT_EQ(callsOf(u"kavPaneHighlightVerse"), (std::vector<std::string>{"[\"p4\"," + highlight() + "]"}));

    // Without one, nothing is highlighted: an empty id would name the page's unnumbered
    // sections ("+1", "+2" ...), such as a study note's paragraphs.
    page->storybookPage = u"";
    pane = makePane(true);
    loadPage();
    queue().advance(app::WebPaneViewController::StartVerseDelay);
    EXPECT_TRUE(callsOf(u"kavPaneHighlightVerse").empty());

    // A pane released before the time does none of it.
    pane = makePane(true);
    pane->startingVerseNumber = u"5";
    loadPage();
    // The load itself already wrote the leading flag, so the record is emptied here; whatever
    // appears afterwards can only come from the delayed step.
    page->calls.clear();
    pane->cleanupBeforeRemoval();
    // The delayed step's time comes only after the pane is gone, so it must cope with a released
    // pane. From here on only the page's record can be read, because view() and callsOf() need a
    // pane.
    pane.reset();
    queue().advance(app::WebPaneViewController::StartVerseDelay);
    EXPECT_TRUE(page->calls.empty());
}

// The engine's one process of every page ended: the pane builds its page again at once and puts
// it back where the reader had scrolled, without going to its start verse again; a page whose
// process ends again before it has loaded is left for the next appearance.
TEST_F(WebPaneLoadingTest, AfterItsProcessEndedThePageLoadsAgainWhereTheReaderWas) {
    EXPECT_FALSE(view().reloadsAfterProcessEnd) << "the pane builds its page itself";
    pane->startingVerseNumber = u"5";
    loadPage();
    queue().advance(app::WebPaneViewController::StartVerseDelay);
    // The pane learns the reader's place from this message: 640 in a page 5000 high seen through
    // 800, well inside the 4200 that can be scrolled. The same 640 has to come back in the scroll
    // call after the reload.
    view().postMessage(app::WebPaneViewController::ScrollMessageName,
                       u"{\"phase\":\"scroll\",\"y\":640,\"contentHeight\":5000,\"viewportHeight\":800}");
    answerAll();
    // The counts are taken after the first load's delayed work is done, so any growth below
    // belongs to the reload. The load list is counted too, which makes loads - 1 the index of the
    // page shown before the process ended.
    const std::size_t loads = view().loads().size();
    const std::size_t jumped = callsOf(u"kavPaneJumpToVerse").size();
    const std::size_t highlighted = callsOf(u"kavPaneHighlightVerse").size();

    view().failLoad(platform::LoadProblem::ProcessEnded);
    queue().runPending();
    ASSERT_EQ(view().loads().size(), loads + 1) << "at once, not at the next appearance";
    EXPECT_EQ(view().loads().back().content, view().loads()[loads - 1].content);
    // An appearance while the rebuilt page is still loading must not start another load, although
    // an appearance is also what picks up a page left unloaded.
    pane->viewWillAppear(false);
    queue().runPending();
    EXPECT_EQ(view().loads().size(), loads + 1) << "one load only";
    loadPage();
    queue().advance(app::WebPaneViewController::StartVerseDelay);
    EXPECT_EQ(callsOf(u"kavPaneScrollTo").back(), "[640,false]");
    EXPECT_EQ(callsOf(u"kavPaneJumpToVerse").size(), jumped) << "no start verse again";
    EXPECT_EQ(callsOf(u"kavPaneHighlightVerse").size(), highlighted);

    // Ended again while loading again: not a third time.
    view().failLoad(platform::LoadProblem::ProcessEnded);
    queue().runPending();
    ASSERT_EQ(view().loads().size(), loads + 2);
    // The page had finished loading before the previous end, so that end earned a reload of its
    // own, giving loads + 2. No loadPage() comes between that reload and this end, so the count
    // must stay where it is.
    view().failLoad(platform::LoadProblem::ProcessEnded);
    queue().runPending();
    EXPECT_EQ(view().loads().size(), loads + 2);
}

// A page server's pane does not load its page from the assets folder while the server starts:
// it waits for the server's start (and then takes its address), its failure, or the limit.
TEST_F(WebPaneLoadingTest, APageWaitsForTheStartingServer) {
    // A null address together with the starting flag means that the server is on its way. The pane
    // from SetUp was made while an address was there, so the test needs new panes, which begin to
    // wait as soon as makePane() loads their view.
    serverReader->server = String::null();
    serverReader->starting = true;
    auto first = makePane(true);
    queue().runPending();
    EXPECT_TRUE(fakeOf(first)->loads().empty());
    // The address and the flag change before the notification is posted, so that the pane finds
    // the final state when it looks. The port differs from the fixture's usual one, which shows
    // that the address is read after the start.
    serverReader->server = u"http://127.0.0.1:8124";
    serverReader->starting = false;
    platform::NotificationCenter::defaultCenter().post(app::SimpleLocalWebServer::didStartNotification);
    queue().runPending();
    ASSERT_EQ(fakeOf(first)->loads().size(), 1u);
    EXPECT_EQ(fakeOf(first)->loads()[0].location, u"http://127.0.0.1:8124/");

    serverReader->server = String::null();
    serverReader->starting = true;
    auto failed = makePane(true);
    auto late = makePane(true);
    queue().runPending();
    serverReader->starting = false;
    platform::NotificationCenter::defaultCenter().post(app::SimpleLocalWebServer::didFailNotification);
    queue().runPending();
    ASSERT_EQ(fakeOf(failed)->loads().size(), 1u);
    EXPECT_TRUE(fakeOf(failed)->loads()[0].location.startsWith(u"file://"));

    // The address is still null and no notification follows for this pane, so only the limit can
    // end its wait.
    serverReader->starting = true;
    auto waiting = makePane(true);
    queue().runPending();
    queue().advance(app::WebPaneViewController::ServerStartWaitLimit - milliseconds(1));
    EXPECT_TRUE(fakeOf(waiting)->loads().empty());
    queue().advance(milliseconds(1));
    EXPECT_EQ(fakeOf(waiting)->loads().size(), 1u) << "not longer than the limit";
    // This pane's wait was ended by the failure, and its own limit has since passed as well. One
    // load shows that the limit does not build the page a second time.
    EXPECT_EQ(fakeOf(late)->loads().size(), 1u);
}

TEST_F(WebPaneLoadingTest, TheLoadedPageGetsTheReadersSettingsAndTheFirstPaneCollectsTheHeadings) {
    auto& features = collection->getFeatures();
    // The collection's features outlive this test's panes, so the old value is kept and put back
    // on the last line. Each change is made before the load it is meant for.
    const bool longPress = features.hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_LONG_PRESS_SELECT);
    features.setBooleanValue(rizezivor::RizezivorFeatureName::BC_ALLOW_LONG_PRESS_SELECT, false);
    // A flag on the shared context that works once: the first pane to load runs the heading script
    // and clears it, so the second pane below finds nothing to do.
    context()->needToUpdateSectionHeaders = true;
    EXPECT_TRUE(pane->activityIndicatorAnimating()) << "busy while the page loads";
    EXPECT_EQ(pane->webPaneViewAlpha(), 0);
    loadPage();
    EXPECT_FALSE(pane->activityIndicatorAnimating());
    EXPECT_EQ(pane->webPaneViewAlpha(), 1) << "faded in";
    EXPECT_TRUE(pane->webViewLoaded());
    EXPECT_FALSE(pane->isDisappearing);
    EXPECT_TRUE(evaluated(u"document.documentElement.style.webkitUserSelect='none';"));
    EXPECT_TRUE(evaluated(u"document.documentElement.style.webkitTouchCallout='none';"));
    EXPECT_FALSE(evaluated(u"(function setPageRtl() { document.body.setAttribute('dir', 'rtl'); })();"))
        << "a left-to-right book stays as written";
    EXPECT_TRUE(evaluated(app::BookPageScripts::sectionHeadingPositions()));
    EXPECT_FALSE(context()->needToUpdateSectionHeaders) << "the first pane to load cleared it";

    features.setBooleanValue(rizezivor::RizezivorFeatureName::BC_ALLOW_LONG_PRESS_SELECT, true);
    pane = makePane(false);
    loadPage();
    EXPECT_FALSE(evaluated(app::BookPageScripts::sectionHeadingPositions())) << "later panes do not";
    EXPECT_FALSE(evaluated(u"document.documentElement.style.webkitUserSelect='none';")) << "selection allowed";
    features.setBooleanValue(rizezivor::RizezivorFeatureName::BC_ALLOW_LONG_PRESS_SELECT, longPress);
}

TEST_F(WebPaneLoadingTest, ThePageIsTheChapterTheIntroductionTheBlankPageOrNothing) {
    auto book = pane->getBook();
    ASSERT_TRUE(book);
    // A null contains means that the html must be empty. Each row sets the book, chapter and
    // collection anew, so one pane serves all rows and no row depends on the one before.
    struct Case {
        const char* name;
        int64_t bookNumber;
        int chapter;
        bool collection;
        const char16_t* contains;
    };
    const Case cases[] = {
        {"a chapter", bookIndex, 2, true, u"<html"},
        {"no chapter", bookIndex, -1, true, nullptr},
        {"a chapter the book lacks", bookIndex, 9999, true, nullptr},
        {"the introduction", bookIndex, 0, true, book->hasIntroduction() ? u"<html" : nullptr},
        {"no book: the collection's blank page", -1, 2, true, u"<body class=\"single\""},
        {"no collection", bookIndex, 2, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->bookNumber = c.bookNumber;
        pane->chapterNumber = c.chapter;
        pane->bookCollection = c.collection ? collection : nullptr;
        const String html = pane->getHtml();
        // The null check also guards the string view, which must not be built from a null pointer.
        if (c.contains) {
            EXPECT_TRUE(html.contains(std::u16string_view(c.contains))) << html.substring(0, 200).toUtf8();
        } else {
            EXPECT_TRUE(html.isEmpty());
        }
    }
}

TEST_F(WebPaneLoadingTest, ThePageWaitsForTheChaptersItAskedForWithoutBlockingAndNotForEver) {
    testsupport::LaterPlatform client;
    // The client is set before the pane is made, because makePane() loads the view and the chapter
    // is asked for right then. The client holds each answer in pending until the test gives it.
    app::YouVersionManager::setShared(&client);
    pane = makePane(true);
    EXPECT_TRUE(view().loads().empty()) << "the page is not built before its chapter came";
    ASSERT_EQ(client.pending.size(), 1u);
    EXPECT_TRUE(pane->activityIndicatorAnimating());
    // No queue run stands between the answer and the check: the page is built within the answer
    // itself.
    client.pending[0](true, String());
    EXPECT_EQ(view().loads().size(), 1u);

    LogLines log;
    pane = makePane(true);
    queue().advance(app::WebPaneViewController::YouVersionWaitLimit - milliseconds(1));
    EXPECT_TRUE(view().loads().empty());
    queue().advance(milliseconds(1));
    EXPECT_EQ(view().loads().size(), 1u) << "built from what the chapter holds";
    EXPECT_TRUE(log.anyContains("YouVersion did not answer in time"));
    // The wait has already given up and the page is built; this refusal must neither rebuild it
    // nor put its words in the chapter's place.
    client.pending.back()(false, String(u"Late"));
    EXPECT_EQ(view().loads().size(), 1u) << "a late answer builds no second page";

    client.cached = true;
    pane = makePane(true);
    EXPECT_EQ(view().loads().size(), 1u) << "a chapter from the cache needs no wait";
    EXPECT_TRUE(log.anyContains("Chapter loaded from YouVersion cache"));

    // In the verse-by-verse layout of the main tab every current collection's chapter is asked
    // for too, before the pane's own.
    client.cached = false;
    client.pending.clear();
    setLayout(app::Constants::VERSE_BY_VERSE);
    ASSERT_EQ(app::LayoutSettings::sharedInstance()->getCurrentLayout(), app::Constants::VERSE_BY_VERSE);
    pane = makePane(true);
    // Starts at one for the pane's own request and adds one for each current collection whose copy
    // of the book has chapter 2. With two such collections 1 + 2 = 3 requests are expected; a
    // collection without the book or the chapter adds none.
    std::size_t expected = 1;
    auto& books = context()->getBookManager();
    for (const auto& id : books.getCurrentBookCollectionIds()) {
        auto other = books.getBookCollectionById_id(id);
        auto same = other ? other->getBookById(book->getBookId()) : nullptr;
        if (same && same->getChapter(2)) ++expected;
    }
    // Without a collection that adds a request, the comparison below would hold in any layout and
    // show nothing about this one.
    EXPECT_GE(expected, 2u);
    EXPECT_EQ(client.pending.size(), expected);
    // The loop walks the client's live list, so an answer must not lead to a new request while it
    // runs.
    for (auto& answer : client.pending) answer(true, String());
    EXPECT_EQ(view().loads().size(), 1u) << "built once all have come";
}

// A chapter the platform refuses: the page says why in place of the chapter (the platform's
// words escaped), and keeps saying it; the next page prepared, once the reader moves, is the
// chapter again.
TEST_F(WebPaneLoadingTest, ARefusedChapterLeavesItsReasonOnThePage) {
    testsupport::LaterPlatform client;
    app::YouVersionManager::setShared(&client);
    pane = makePane(true);
    ASSERT_EQ(client.pending.size(), 1u);
    // The angle brackets are there for the escaping: "<here>" has to reach the page as
    // "&lt;here&gt;", as text and not as a tag.
    client.pending[0](false, String(u"This chapter is not licensed <here>"));
    ASSERT_EQ(view().loads().size(), 1u);
    const String refused = view().loads()[0].content;
    EXPECT_TRUE(refused.contains(u"This chapter is not licensed &lt;here&gt;")) << refused.toUtf8();
    EXPECT_EQ(pane->getHtml(), refused) << "built again, the page still says it";
    queue().advance(std::chrono::seconds(5));
    EXPECT_EQ(view().loads().size(), 1u) << "nothing takes the message away";

    // A new pane asks afresh and gets its chapter at once from the cache; the refusal met by the
    // earlier pane does not carry over to it.
    client.cached = true;
    pane = makePane(true);
    ASSERT_EQ(view().loads().size(), 1u);
    EXPECT_FALSE(view().loads()[0].content.contains(u"not licensed")) << "the chapter once it can be had";
}

TEST_F(WebPaneLoadingTest, AReloadAskedForDuringAPageTurnRunsOnceThePagerHasStopped) {
    loadPage();
    page->inTransition = true;
    pane->reloadHtml();
    queue().runPending();
    queue().advance(milliseconds(500));
    EXPECT_EQ(view().loads().size(), 1u) << "a loaded page is not rebuilt while the pager moves";
    // The page only answers a flag and sends no word that the pager has stopped, so the pane has
    // to look again by itself, within the 300 milliseconds allowed here.
    page->inTransition = false;
    queue().advance(milliseconds(300));
    queue().runPending();
    EXPECT_EQ(view().loads().size(), 2u) << "nor is the reload lost";
}

TEST_F(WebPaneLoadingTest, TheTopVerseIsRememberedWhenThePaneGoesOrTheAppResigns) {
    loadPage();
    // Answers go to the oldest open script first. Those left by the load are cleared away here, or
    // the verse numbers below would reach the wrong question.
    answerAll();
    ASSERT_TRUE(pane->chapterToDisplay && pane->chapterToDisplay->hasVerseNumbers());
    struct Case {
        const char16_t* answer;
        const char* remembered;
    };
    pane->startingVerseNumber = u"3";
    // The cases run in order on one pane, each starting from what the last one left: 3 becomes 7,
    // then 0 and -1 name no verse and leave 7 standing, then 12 replaces it.
    for (const Case& c : {Case{u"7", "7"}, Case{u"0", "7"}, Case{u"-1", "7"}, Case{u"12", "12"}}) {
        pane->saveTopVerse();
        ASSERT_EQ(callsOf(u"kavPaneFirstVisibleNumber").empty(), false);
        view().answerNextScript({String(c.answer), std::nullopt});
        EXPECT_EQ(pane->startingVerseNumber.toUtf8(), c.remembered) << String(c.answer).toUtf8();
    }
    // Counting from here leaves out the loop's own questions. Resigning and disappearing must each
    // ask once more, which gives asked + 1 and then asked + 2.
    const auto asked = callsOf(u"kavPaneFirstVisibleNumber").size();
    pane->viewWillAppear(false);
    platform::NotificationCenter::defaultCenter().post(String(app::SceneDelegate::RESIGNING_ACTIVE));
    EXPECT_EQ(callsOf(u"kavPaneFirstVisibleNumber").size(), asked + 1);
    pane->viewWillDisappear(false);
    EXPECT_EQ(callsOf(u"kavPaneFirstVisibleNumber").size(), asked + 2);
    EXPECT_TRUE(pane->isDisappearing);
}

TEST_F(WebPaneLoadingTest, EachPanesViewHasTheShareImageItemOnlyWhenItsCollectionAllowsIt) {
    auto& config = context()->getConfig();
    const auto program = config.getProgram();
    auto& features = collection->getFeatures();
    const bool allowed = features.hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE);
    const String appFeature = context()->configGetFeature(rizezivor::RizezivorFeatureName::TEXT_ON_IMAGE);
    // The program, the app's feature and the collection's feature are all set in favour of the
    // item first. Further down the collection's permission and then the program are changed one at
    // a time, so each absence has one cause.
    config.setProgram(common::TomewrightProgram::TOLVE);
    context()->configSetFeature_feature_value(rizezivor::RizezivorFeatureName::TEXT_ON_IMAGE, u"true");
    features.setBooleanValue(rizezivor::RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE, true);
    pane = makePane(true);
    ASSERT_EQ(view().selectionMenuItems().size(), 1u);
    EXPECT_EQ(view().selectionMenuItems()[0].title, context()->getString(common::CommonStringId::SHARE_IMAGE));
    const auto scriptsBefore = view().scripts().size();
    view().selectionMenuItems()[0].action();
    ASSERT_EQ(view().scripts().size(), scriptsBefore + 1) << "the item asks the page for its selected text";
    EXPECT_EQ(view().scripts().back(), u"window.getSelection().toString()");

    features.setBooleanValue(rizezivor::RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE, false);
    // The permission is read as a pane prepares its page, and the menu belongs to that pane's
    // view. The first pane therefore keeps its item until its own reload.
    auto other = makePane(true);
    EXPECT_TRUE(fakeOf(other)->selectionMenuItems().empty()) << "another pane's item is not this one's";
    EXPECT_EQ(view().selectionMenuItems().size(), 1u);
    pane->reloadHtml();
    queue().runPending();
    EXPECT_TRUE(view().selectionMenuItems().empty()) << "the next page of a pane no longer allowed has none";

    // The collection allows the item again, so only the program put back on the next line can keep
    // it away.
    features.setBooleanValue(rizezivor::RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE, true);
    config.setProgram(program);
    pane->reloadHtml();
    queue().runPending();
    EXPECT_TRUE(view().selectionMenuItems().empty()) << "never in the reading edition";
    features.setBooleanValue(rizezivor::RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE, allowed);
    context()->configSetFeature_feature_value(rizezivor::RizezivorFeatureName::TEXT_ON_IMAGE, appFeature);
}

TEST_F(WebPaneLoadingTest, ThePaneFollowsTheThemeAfterDisappearingAndPassesItsGesturesOn) {
    pane->viewWillAppear(false);
    pane->viewWillDisappear(false);
    // Sets a colour by hand that differs from the theme's, so that the match below has to come
    // from the notification.
    pane->view->backgroundColor = platform::Color{1, 0, 1, 1};
    platform::NotificationCenter::defaultCenter().post(app::ReadingScreenColorTheme::kColorThemeChangedNotification);
    EXPECT_EQ(pane->view->backgroundColor, context()->getViewerBackgroundColor()) << "recoloured after disappearing";

    pane->didTap({12, 34});
    pane->didDoubleTap({1, 1});
    pane->pinchHandler({app::GestureState::Changed, 1.5});
    auto second = makePane(false);
    second->didTap({5, 6});
    // The whole record is compared, so appearing and disappearing must have added nothing to it.
    // The pinch scale is written down times ten, 1.5 as 15, and the segue name tells which of the
    // two panes was tapped.
    EXPECT_EQ(page->calls, (std::vector<std::string>{"tap 12,34 Annotation", "double", "pinch 15", "tap 5,6 AnnotationPane2"}));
    second->delegate.reset();
    EXPECT_FALSE(second->didTap({5, 6})) << "without its page a tap is nobody's";
}

TEST_F(WebPaneLoadingTest, TheBorderShowsOnlyWhenThePaneHasOne) {
    using Piece = app::BorderViews::Piece;
    // Shown comes first, on the same pane, so the second pass has to hide pieces that were really
    // visible. The setting is changed before viewWillAppear(), which is where it takes effect.
    for (bool shown : {true, false}) {
        pane->showBorders = shown;
        pane->viewWillAppear(false);
        for (Piece piece : {Piece::TopLeft, Piece::Top, Piece::Right, Piece::BottomRight}) {
            EXPECT_EQ(pane->borderViews.image(piece)->hidden, !shown);
        }
        pane->viewWillDisappear(false);
    }
}

}  // namespace
