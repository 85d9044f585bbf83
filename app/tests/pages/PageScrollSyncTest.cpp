// Linked scrolling of a two-pane page over fake web views, in virtual time: the pane the reader
// scrolls leads, and a tenth of a second after it has come to rest (a second when a pane had to
// measure its verse positions again) the other pane goes to the same place in the text, by its
// own verse positions; the follower's scrolling leads nowhere; a size change puts pane 2 back;
// and the pager's neighbour pages of the same books leave the shown page's positions alone.
#include "../support/ChapterPageFixture.h"

#include "books/BookPageScripts.h"
#include "platform/web/ScrollBridge.h"
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using common::String;
using platform::FakeWebView;
using platform::ScrollInput;
using std::chrono::milliseconds;
using testsupport::TestPage;

using Positions = std::vector<std::pair<const char*, int>>;

class PageScrollSyncTest : public testsupport::ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (!context()) return;
        linkedBefore = app::LayoutSettings::sharedInstance()->twoPaneLinkPanes;
        app::LayoutSettings::sharedInstance()->twoPaneLinkPanes = true;
    }
    void TearDown() override {
        if (context()) app::LayoutSettings::sharedInstance()->twoPaneLinkPanes = linkedBefore;
        ChapterPageFixture::TearDown();
    }

    static FakeWebView& viewOf(const std::shared_ptr<app::BasePageViewController>& page, bool first) {
        return *fakeOf((first ? page->webPaneView1 : page->webPaneView2).lock());
    }
    /// The page's measurement of its verse positions: its script runs, the positions come, it ends.
    static void measure(FakeWebView& view, const Positions& positions) {
        queue().advance(milliseconds(100));
        for (const auto& [id, y] : positions) {
            view.postMessage(u"addVersePosition",
                             String::fromUtf8(std::string("{\"id\":\"") + id + "\",\"yTop\":" + std::to_string(y) + "}"));
        }
        view.postMessage(u"finishedUpdatingVersePositions", u"\"Finished\"");
        while (view.answerNextScript({})) {
        }
    }
    /// Ruth 1 in two panes, both loaded and measured: verse 2 lies lower in pane 2's page.
    std::shared_ptr<TestPage> loadedRuthPage() {
        auto page = makeTwoCollectionPage(u"RUT", 1);
        for (bool first : {true, false}) {
            viewOf(page, first).finishLoad();
            measure(viewOf(page, first), first ? kPane1 : kPane2);
        }
        queue().advance(milliseconds(300));
        return page;
    }
    static void scrollsTo(FakeWebView& view, int y) {
        view.postMessage(app::WebPaneViewController::ScrollMessageName,
                         String::fromUtf8("{\"phase\":\"scroll\",\"y\":" + std::to_string(y) +
                                          ",\"contentHeight\":5000,\"viewportHeight\":800}"));
    }
    /// The reader drags the page to the offset and lets go without a fling.
    static void dragTo(FakeWebView& view, int y) {
        view.scrollInput(ScrollInput::HoldBegan);
        scrollsTo(view, y);
        view.scrollInput(ScrollInput::HoldEnded);
    }
    static std::vector<std::string> scrollRequests(FakeWebView& view) {
        std::vector<std::string> found;
        for (const auto& call : view.calls()) {
            if (call.functionName == u"kavPaneScrollTo") found.push_back(call.jsonArguments.toUtf8());
        }
        return found;
    }
    static int measurementScripts(FakeWebView& view) {
        const auto& scripts = view.scripts();
        return static_cast<int>(std::count(scripts.begin(), scripts.end(), app::BookPageScripts::versePositions()));
    }

    const Positions kPane1{{"1", 0}, {"2", 300}, {"3", 600}};
    const Positions kPane2{{"1", 0}, {"2", 500}, {"3", 900}};
    bool linkedBefore = false;
};

// Half of verse 2 shown in pane 1 (offset 450 between 300 and 600) is half of verse 2 in pane 2
// (between 500 and 900).
TEST_F(PageScrollSyncTest, AReleasedDragMovesTheOtherPaneToTheSamePlaceATenthLaterAndNothingEchoes) {
    auto page = loadedRuthPage();
    FakeWebView& one = viewOf(page, true);
    FakeWebView& two = viewOf(page, false);
    dragTo(one, 450);
    EXPECT_TRUE(page->pane1Scrolling);
    queue().advance(milliseconds(99));
    EXPECT_TRUE(scrollRequests(two).empty());
    queue().advance(milliseconds(1));
    EXPECT_EQ(scrollRequests(two), (std::vector<std::string>{"[700,true]"}));
    EXPECT_FALSE(page->pane1Scrolling);
    ASSERT_TRUE(page->panesp);
    EXPECT_EQ(page->panesp->getFirstVisiblElementId(), String(u"3"));

    // After a size change the headings are measured again at the next step, once.
    context()->needToUpdateSectionHeaders = true;
    const auto headingScripts = [&one] {
        const auto& scripts = one.scripts();
        return std::count(scripts.begin(), scripts.end(), app::BookPageScripts::sectionHeadingPositions());
    };
    const auto headingsBefore = headingScripts();

    // Pane 2 glides there while the reader takes pane 1 again: its steps leave the bar to pane 1.
    reader->bottomBar.clear();
    one.scrollInput(ScrollInput::HoldBegan);
    scrollsTo(one, 460);
    scrollsTo(two, 700);
    scrollsTo(one, 470);
    EXPECT_EQ(reader->bottomBar, (std::vector<bool>{true, true})) << "only pane 1's steps (down) hide the bar";
    EXPECT_EQ(headingScripts(), headingsBefore + 1) << "not on every step";
    one.scrollInput(ScrollInput::HoldEnded);
    queue().advance(platform::ScrollBridge::QuietTime + milliseconds(200));
    EXPECT_EQ(scrollRequests(two).size(), 2u) << "pane 1's second drag is followed too";
    EXPECT_TRUE(scrollRequests(one).empty()) << "the end of pane 2's own glide leads nowhere";

    // The reader drags pane 2: pane 1 follows.
    dragTo(two, 500);
    queue().advance(milliseconds(100));
    EXPECT_EQ(scrollRequests(one), (std::vector<std::string>{"[300,true]"}));

    // A page let go before its follow-up does nothing then.
    dragTo(one, 300);
    page.reset();
    queue().advance(milliseconds(200));
}

TEST_F(PageScrollSyncTest, AFlingIsFollowedOnceItRestsAndStalePositionsAreMeasuredFirst) {
    auto page = loadedRuthPage();
    FakeWebView& one = viewOf(page, true);
    FakeWebView& two = viewOf(page, false);
    one.scrollInput(ScrollInput::HoldBegan);
    scrollsTo(one, 200);
    one.scrollInput(ScrollInput::FlingEnded);
    scrollsTo(one, 400);
    queue().advance(milliseconds(100));
    scrollsTo(one, 450);
    queue().advance(platform::ScrollBridge::QuietTime - milliseconds(1));
    EXPECT_TRUE(scrollRequests(two).empty()) << "nothing while pane 1 decelerates";
    queue().advance(milliseconds(1) + app::RizezivorPageViewController::FollowDelay);
    EXPECT_EQ(scrollRequests(two), (std::vector<std::string>{"[700,true]"}));

    // Pane 2's page changed (text size): its positions are measured before it follows.
    page->webPaneView2.lock()->needToUpdateVersePositions();
    dragTo(one, 300);
    const int before = measurementScripts(two);
    measure(two, {{"1", 0}, {"2", 800}, {"3", 1400}});
    EXPECT_EQ(measurementScripts(two), before + 1);
    queue().advance(app::RizezivorPageViewController::FollowDelayMeasuring - milliseconds(200));
    EXPECT_EQ(scrollRequests(two).size(), 1u) << "not after a tenth when positions were measured";
    queue().advance(milliseconds(100));
    EXPECT_EQ(scrollRequests(two).back(), "[800,true]") << "by the fresh positions";

    // On a loaded machine the page may still be measuring at that second: pane 2 waits for the
    // positions, where it went to its top by a list not yet filled.
    page->webPaneView2.lock()->needToUpdateVersePositions();
    dragTo(one, 450);
    queue().advance(app::RizezivorPageViewController::FollowDelayMeasuring * 3);
    EXPECT_EQ(scrollRequests(two).size(), 2u) << "nothing while pane 2's positions are still measured";
    measure(two, {{"1", 0}, {"2", 500}, {"3", 900}});
    queue().advance(app::RizezivorPageViewController::FollowDelay);
    EXPECT_EQ(scrollRequests(two).back(), "[700,true]") << "by the positions once they are in";
}

TEST_F(PageScrollSyncTest, UnlinkedPanesNeverFollowAndEveryStepDrivesTheBar) {
    auto page = loadedRuthPage();
    FakeWebView& one = viewOf(page, true);
    FakeWebView& two = viewOf(page, false);
    app::LayoutSettings::sharedInstance()->twoPaneLinkPanes = false;
    reader->bottomBar.clear();
    one.scrollInput(ScrollInput::HoldBegan);
    scrollsTo(one, 450);
    scrollsTo(two, 100);
    one.scrollInput(ScrollInput::HoldEnded);
    queue().advance(app::RizezivorPageViewController::FollowDelayMeasuring + milliseconds(100));
    EXPECT_TRUE(scrollRequests(two).empty());
    EXPECT_FALSE(page->pane1Scrolling);
    EXPECT_EQ(reader->bottomBar, (std::vector<bool>{true, false})) << "pane 2's step up shows the bar again";
}

// After a size change the text has new line breaks: pane 2 goes back to the place last taken,
// once its positions are measured again (measuring, they would send it to its top).
TEST_F(PageScrollSyncTest, ASizeChangePutsPane2BackAtTheStoredPlace) {
    auto page = loadedRuthPage();
    FakeWebView& one = viewOf(page, true);
    FakeWebView& two = viewOf(page, false);
    dragTo(one, 450);
    queue().advance(milliseconds(100));
    ASSERT_EQ(scrollRequests(two).size(), 1u);
    page->viewWillTransition({400, 800});
    queue().runPending();
    measure(two, {{"1", 0}, {"2", 800}, {"3", 1400}});
    queue().advance(app::RizezivorPageViewController::FollowDelayMeasuring);
    EXPECT_EQ(scrollRequests(two), (std::vector<std::string>{"[700,true]", "[1100,true]"}))
        << "the stored place, by pane 2's new positions, never its top";
    EXPECT_TRUE(scrollRequests(one).empty()) << "the place is not taken again from pane 1";

    auto fresh = loadedRuthPage();
    fresh->viewWillTransition({800, 400});
    queue().advance(app::RizezivorPageViewController::FollowDelayMeasuring + milliseconds(100));
    EXPECT_TRUE(scrollRequests(viewOf(fresh, false)).empty()) << "nothing stored: nothing moves";
}

// A neighbour loads as soon as no page shown is loading: while a pane shown loads (either of its
// two), the neighbours built meanwhile wait; the last shown load that ends, finished or failed,
// lets them all load. One built while nothing shown loads waits DeferredLoadDelay, not less (the
// page let go at the same turn gives its page process up only once the engine has closed it).
TEST_F(PageScrollSyncTest, NeighboursLoadOnceNoPageShownIsLoading) {
    auto loadsOf = [](const std::shared_ptr<app::BasePageViewController>& page) {
        return viewOf(page, true).loads().size() + viewOf(page, false).loads().size();
    };
    auto shown = makeTwoCollectionPage(u"RUT", 1);
    auto before = makeTwoCollectionPage(u"RUT", 2, true, true);
    queue().runPending();
    EXPECT_EQ(loadsOf(shown), 2u);
    EXPECT_EQ(loadsOf(before), 0u) << "the page shown loads first";
    viewOf(shown, true).finishLoad();
    queue().runPending();
    EXPECT_EQ(loadsOf(before), 0u) << "the page shown's second pane is still loading";
    viewOf(shown, false).failLoad(platform::LoadProblem::Failed);
    queue().runPending();
    EXPECT_EQ(loadsOf(before), 2u) << "a failed load has ended too";

    auto after = makeTwoCollectionPage(u"RUT", 3, true, true);
    queue().runPending();
    EXPECT_EQ(loadsOf(after), 0u) << "nothing shown loads: not at once";
    queue().advance(app::WebPaneViewController::DeferredLoadDelay);
    EXPECT_EQ(loadsOf(after), 2u) << "nothing shown loads: after the delay";

    // A neighbour still loading that comes into view is the page shown: the next ones wait for it.
    auto next = makeTwoCollectionPage(u"RUT", 4, true, true);
    after->loadPanesNow();
    queue().runPending();
    EXPECT_EQ(loadsOf(next), 0u);
    viewOf(after, true).finishLoad();
    viewOf(after, false).finishLoad();
    queue().runPending();
    EXPECT_EQ(loadsOf(next), 2u);
}

// Verse positions live on the book, and the pager's neighbours show other chapters of the same
// books: only the page shown measures, and a neighbour measures its own once it comes into view.
TEST_F(PageScrollSyncTest, ANeighbourPageLeavesTheShownPagesPositionsAlone) {
    auto page = loadedRuthPage();
    auto book = page->webPaneView1.lock()->getBook();
    const auto measured = book->getVersePositions();
    auto neighbour = makeTwoCollectionPage(u"RUT", 2, true, true);
    queue().advance(app::WebPaneViewController::DeferredLoadDelay);
    FakeWebView& next = viewOf(neighbour, true);
    ASSERT_EQ(next.loads().size(), 1u) << "the neighbour loads a moment later";
    next.finishLoad();
    viewOf(neighbour, false).finishLoad();
    queue().advance(milliseconds(200));
    EXPECT_EQ(measurementScripts(next), 0);
    EXPECT_TRUE(book->getVersePositions() == measured) << "the book keeps the shown page's list";

    dragTo(viewOf(page, true), 450);
    queue().advance(app::RizezivorPageViewController::FollowDelay);
    EXPECT_EQ(scrollRequests(viewOf(page, false)), (std::vector<std::string>{"[700,true]"}));

    // The reader turns to it: its page is measured before its positions are used.
    neighbour->loadPanesNow();
    EXPECT_TRUE(neighbour->webPaneView1.lock()->updateVersePositionCheck());
    queue().advance(milliseconds(100));
    EXPECT_EQ(measurementScripts(next), 1);
    // And back: the first page's positions were the neighbour's meanwhile.
    EXPECT_TRUE(page->webPaneView1.lock()->updateVersePositionCheck());
}

}  // namespace
