// A pane's questions to its page and its scrolling over a fake web view: answers read only as
// whole numbers, the verse brought into view with its heading when both fit, another pane's
// position restored by element ids, a page loaded again at the verse in view, and the scroll
// moments passed on with the pane's flag.
#include "WebPaneFixture.h"
#include "../support/LogLines.h"

#include "common/config/PropertyName.h"
#include "common/config/color/ColorUtils.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"

namespace {

using common::String;
using platform::ScriptResult;
using std::chrono::milliseconds;

// Each test starts from a pane whose page has loaded and whose load scripts are answered. The
// helpers stand in for the page: they post the JSON its scroll script would post, or fill the
// book's position list as a measurement would.
class WebPaneScrollingTest : public testsupport::WebPaneFixture {
protected:
    void SetUp() override {
        WebPaneFixture::SetUp();
        if (!context()) return;
        loadPage();
        // Clears the scripts the load has left waiting, so that the next answerNextScript in a
        // test answers the question the test has just asked.
        answerAll();
    }
    /// The page's report of where it stands (not a scroll).
    void pageStands(double y, double viewport) {
        // std::to_string writes a double with six decimals, so 200 travels as 200.000000, which is
        // still a JSON number.
        view().postMessage(app::WebPaneViewController::ScrollMessageName,
                           String::fromUtf8("{\"phase\":\"load\",\"y\":" + std::to_string(y) +
                                            ",\"contentHeight\":5000,\"viewportHeight\":" + std::to_string(viewport) + "}"));
    }
    // This report carries no "settles" mark, so the pane can tell the end of the scroll only by
    // the quiet time passing without another report. Tests that expect an end therefore advance
    // the queue by QuietTime afterwards.
    void pageScrolls(int y) {
        view().postMessage(app::WebPaneViewController::ScrollMessageName,
                           String::fromUtf8("{\"phase\":\"scroll\",\"y\":" + std::to_string(y) +
                                            ",\"contentHeight\":5000,\"viewportHeight\":800}"));
    }
    /// The book's verse positions as a finished measurement leaves them.
    void versePositions(std::initializer_list<std::pair<const char16_t*, int>> entries) {
        // The load leaves a measurement running, as no virtual time has passed since. It is ended
        // first so that the next line starts a new one with its own list.
        book->finishedUpdatingVersePositions();
        book->updateVersePositions_isPageLoaded(true);
        for (const auto& [id, y] : entries) book->addVersePosition_id_yTop(id, y);
        // Positions count only once the measurement is over; while it runs, restoring a position
        // falls back to the page's top.
        book->finishedUpdatingVersePositions();
    }
    // A result holds either JSON text or an error text. This one is the JSON as the page would
    // write it, so a string answer needs its own quotes inside the literal.
    static ScriptResult answer(const char16_t* json) { return ScriptResult{String(json), std::nullopt}; }
    static ScriptResult failure() { return ScriptResult{std::nullopt, String(u"ReferenceError: checkvisible")}; }
};

// The neutral value differs by question: 0 for a position or a height, false for visibility, and
// -1 for the first visible element, where a real answer may also be -1.
TEST_F(WebPaneScrollingTest, AnswersCountOnlyAsWholeNumbersAndFailuresAsTheNeutralValue) {
    // The enumerators index the names array below, so both must keep the same order.
    enum Query { Locate, Visible, First, Height };
    struct Case {
        Query query;
        ScriptResult result;
        int expected;
    };
    // Whole numbers are demanded of a position, so 12.5 and 1e10 both give 0, while a window
    // height may have a fraction, which is cut: 540.9 gives 540. A number in quotes is a JSON
    // string and counts as no number for any question.
    const Case cases[] = {
        {Locate, answer(u"1234"), 1234},  {Locate, answer(u"12.5"), 0},   {Locate, answer(u"1e10"), 0},
        {Locate, answer(u"\"12\""), 0},   {Locate, failure(), 0},         {Visible, answer(u"1"), 1},
        {Visible, answer(u"0"), 0},       {Visible, answer(u"true"), 0},  {Visible, failure(), 0},
        {First, answer(u"7"), 7},         {First, answer(u"-1"), -1},     {First, answer(u"\"7\""), -1},
        {First, failure(), -1},           {Height, answer(u"540.9"), 540}, {Height, answer(u"null"), 0},
        {Height, answer(u"\"x\""), 0},    {Height, failure(), 0},
    };
    const char* names[] = {"locateWebElement", "webElementVisible", "getFirstVisibleElementNumber", "getWebWindowHeight"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[c.query]) + " " + (c.result.json ? c.result.json->toUtf8() : "error"));
        LogLines log;
        // Left empty until the callback runs, which tells "not answered yet" from an answer of 0.
        std::optional<int> got;
        switch (c.query) {
            case Locate: pane->locateWebElement(u"5", true, [&](std::int32_t y) { got = y; }); break;
            case Visible: pane->webElementVisible(u"5", [&](bool shown) { got = shown ? 1 : 0; }); break;
            case First: pane->getFirstVisibleElementNumber([&](std::int32_t n) { got = n; }); break;
            case Height: pane->getWebWindowHeight([&](std::int32_t h) { got = h; }); break;
        }
        EXPECT_FALSE(got) << "the answer comes later";
        ASSERT_TRUE(view().answerNextScript(c.result));
        EXPECT_EQ(got, c.expected);
        if (!c.result.ok()) { EXPECT_TRUE(log.anyContains(std::string(names[c.query]) + " error: ReferenceError")); }
    }
    // The quote and bracket in this id would end a string literal if it were pasted into script
    // text. The expected call shows it arriving unchanged as one argument.
    pane->locateWebElement(u"1');alert('x", false, [](std::int32_t) {});
    EXPECT_EQ(callsOf(u"kavPaneLocateElement").back(), "[\"1');alert('x\",false]") << "the id travels as data";

    pane->cleanupBeforeRemoval();
    bool called = false;
    pane->locateWebElement(u"5", true, [&](std::int32_t) { called = true; });
    pane->getFirstVisibleElementNumber([&](std::int32_t) { called = true; });
    EXPECT_FALSE(called) << "without a web view nothing runs and nothing answers";
}

// The page's answer of 0 means that the verse is in view already. Otherwise the span from the
// nearest heading above to the verse's bottom is held against the window's height, and the scroll
// goes to the heading if it fits, or to the verse if not.
TEST_F(WebPaneScrollingTest, AVerseIsShownFromItsHeadingWhenBothFitTheWindow) {
    struct Case {
        const char* name;
        bool checkVisible;
        const char16_t* offset;
        const char16_t* bottom;
        std::vector<std::pair<const char16_t*, int>> headings;
        std::vector<std::string> scrolls;
    };
    // The window is 600 high in each case. Heading at 100 and bottom at 400 span 300, which fits,
    // so the scroll goes to 100. With the bottom at 1100 the span is 1000, so it goes to the verse
    // at 200. A heading at 900 lies below the verse and is passed over, which leaves the page's
    // top: 400 fits, so 0. Without the visibility test headings play no part.
    const Case cases[] = {
        {"already in view", true, u"0", u"400", {{u"s1", 100}}, {}},
        {"a short verse under its heading", true, u"200", u"400", {{u"s1", 100}, {u"s2", 900}}, {"[100,true]"}},
        {"a verse longer than the window", true, u"200", u"1100", {{u"s1", 100}, {u"s2", 900}}, {"[200,true]"}},
        {"no heading above: it fits from the page's top", true, u"200", u"400", {{u"s2", 900}}, {"[0,true]"}},
        {"without the visibility test", false, u"200", u"400", {{u"s1", 100}}, {"[200,true]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the headings anew. If the one at 100 stayed from the cases before, the case
        // without a heading above the verse would scroll to 100 instead of 0.
        book->updateSectionHeadingPositions();
        for (const auto& [id, y] : c.headings) book->addSectionHeadingPosition_id_yTop(id, y);
        // The fake view keeps its calls across cases, so only those after this count belong to the
        // case.
        const auto before = callsOf(u"kavPaneScrollTo").size();
        pane->goToVerse(u"5", true, c.checkVisible);
        EXPECT_EQ(callsOf(u"kavPaneLocateElement").back(), std::string("[\"5\",") + (c.checkVisible ? "true]" : "false]"));
        // The visibility test posts the element's bottom before the script answers.
        view().postMessage(u"returnElementBottom", c.bottom);
        // The first answer is the verse's offset, the second the window's height. The results are
        // not checked, so a case that never asks for the height passes too.
        view().answerNextScript(answer(c.offset));
        view().answerNextScript(answer(u"600"));
        auto scrolls = callsOf(u"kavPaneScrollTo");
        EXPECT_EQ(std::vector<std::string>(scrolls.begin() + static_cast<long>(before), scrolls.end()), c.scrolls);
        // Answers whatever the case still has waiting, such as its scroll, so that the next case's
        // first answer goes to its own locate question.
        answerAll();
    }
}

// Between two verses the place is interpolated from the first visible verse back towards the
// previous one by the percentage. When just one of the two ids is a verse, the percentage is
// ignored and the place is a tenth of the window's height above that verse.
TEST_F(WebPaneScrollingTest, AnotherPanesPositionIsRestoredByElementIds) {
    versePositions({{u"1", 0}, {u"2", 100}, {u"s1", 150}, {u"3", 200}, {u"4", 400}});
    // A viewport of 500 makes the tenth used below 50.
    pageStands(0, 500);
    // A null id is left unset in the position, which is how the "no ids" case is made.
    auto at = [](const char16_t* previous, const char16_t* first, int percent) {
        auto position = std::make_shared<rizezivor::ScrollPosition>();
        position->setIsAtTop(false);
        if (previous) position->setPrevElementId(previous);
        if (first) position->setFirstVisibleElementId(first);
        position->setPrevShowingPercent(percent);
        return position;
    };
    // The page has no element 99, so this position can lead to a scroll only through its top flag.
    auto top = std::make_shared<rizezivor::ScrollPosition>();
    top->setIsAtTop(true);
    top->setFirstVisibleElementId(u"99");
    struct Case {
        const char* name;
        std::shared_ptr<rizezivor::ScrollPosition> position;
        const char* scroll;
    };
    // Verse 2 stands at 100 and verse 3 at 200, so 50 percent gives 200 - 50 = 150. With heading
    // s1 before verse 3 the place is 200 - 50 = 150, and with only verse 4 known it is 400 - 50 =
    // 350. Above verse 1 it would be 0 - 50, which is off the page, so no scroll is sent. A null
    // scroll in the table stands for that outcome.
    const Case cases[] = {
        {"at the top, whatever the ids", top, "[0,true]"},
        {"the first verse's top", at(u"2", u"3", 0), "[200,true]"},
        {"the previous verse's top", at(u"2", u"3", 100), "[100,true]"},
        {"halfway between", at(u"2", u"3", 50), "[150,true]"},
        {"a heading before the verse: a tenth of the height above it", at(u"s1", u"3", 30), "[150,true]"},
        {"only the previous is a verse", at(u"4", u"s1", 0), "[350,true]"},
        {"a tenth above the page's top moves nothing", at(u"s1", u"1", 0), nullptr},
        {"ids this page lacks", at(u"98", u"99", 0), nullptr},
        {"an id this page lacks", at(u"2", u"99", 0), nullptr},
        {"no ids", at(nullptr, nullptr, 0), nullptr},
        {"no position", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = callsOf(u"kavPaneScrollTo").size();
        pane->scrollToPosition(c.position);
        const auto after = callsOf(u"kavPaneScrollTo");
        if (c.scroll) {
            ASSERT_EQ(after.size(), before + 1);
            EXPECT_EQ(after.back(), c.scroll);
        } else {
            EXPECT_EQ(after.size(), before);
        }
    }
    // Starting a measurement replaces the list, so verses 2 and 3, found a moment ago, are unknown
    // again until new positions are filed.
    book->updateVersePositions_isPageLoaded(true);
    pane->scrollToPosition(at(u"2", u"3", 0));
    EXPECT_EQ(callsOf(u"kavPaneScrollTo").back(), "[0,true]") << "while positions are measured: the top";
    book->finishedUpdatingVersePositions();
    const auto before = callsOf(u"kavPaneScrollTo").size();
    // Done last, because the pane has no collection to work with from here on.
    pane->bookCollection = nullptr;
    pane->scrollToPosition(at(u"2", u"3", 0));
    EXPECT_EQ(callsOf(u"kavPaneScrollTo").size(), before) << "no collection: nothing";
}

// A page loaded again ("reloadWebPanes", the window active again) starts at the verse in view,
// not at the chapter's top; a page not loaded yet keeps the verse it was to start at.
TEST_F(WebPaneScrollingTest, APageLoadedAgainStartsAtTheVerseInView) {
    // With the page standing at 200, verse 3 is the one at the top. The starting verse is emptied
    // before the reload, so the "3" can only come from the reload itself.
    versePositions({{u"1", 0}, {u"2", 100}, {u"3", 200}, {u"4", 400}});
    pageStands(200, 500);
    pane->startingVerseNumber = u"";
    pane->reloadHtml();
    EXPECT_EQ(pane->startingVerseNumber, u"3") << "the verse at the top of the view";
    // The loads are counted after the queue has run: one from the set-up and one from the reload.
    queue().runPending();
    EXPECT_EQ(view().loads().size(), 2u) << "and the page is loaded again";

    // This pane's load is never finished, so it has no verse in view that could replace the 5.
    auto waiting = makePane(true);
    waiting->startingVerseNumber = u"5";
    waiting->reloadHtml();
    EXPECT_EQ(waiting->startingVerseNumber, u"5");
}

TEST_F(WebPaneScrollingTest, ScrollMomentsReachThePageWithThePanesOwnFlag) {
    auto second = makePane(false);
    auto& secondView = *fakeOf(second);
    secondView.finishLoad();
    // The hold alone tells the page nothing yet. The beginning is told with the first scroll
    // report and carries its position, hence 100 and not 0. The end of the hold is told at once,
    // without waiting for the quiet time.
    secondView.scrollInput(platform::ScrollInput::HoldBegan);
    secondView.postMessage(app::WebPaneViewController::ScrollMessageName,
                           u"{\"phase\":\"scroll\",\"y\":100,\"contentHeight\":5000,\"viewportHeight\":800}");
    secondView.scrollInput(platform::ScrollInput::HoldEnded);
    EXPECT_EQ(page->scrolls, (std::vector<std::string>{"pane2 willBeginDragging 100", "pane2 didScroll 100",
                                                       "pane2 didEndDragging 100"}));

    page->scrolls.clear();
    // No reader input comes before these reports, so the scroll counts as the pane's own
    // animation: no dragging calls, and an end once the quiet time has passed. The 100 ms between
    // the two steps must not end it.
    pane->scrollWebViewToY(300, true);
    EXPECT_EQ(callsOf(u"kavPaneScrollTo").back(), "[300,true]");
    pageScrolls(150);
    queue().advance(milliseconds(100));
    pageScrolls(300);
    queue().advance(platform::ScrollBridge::QuietTime);
    EXPECT_EQ(page->scrolls, (std::vector<std::string>{"pane1 didScroll 150", "pane1 didScroll 300",
                                                       "pane1 didEndScrollingAnimation 300"}));

    page->scrolls.clear();
    // The hold begins while the scroll started by the key is still going, so it does not tell a
    // second beginning. The fling's end closes the dragging at 500, the last position reported by
    // then, and the deceleration ends at 700 after the quiet time.
    view().scrollInput(platform::ScrollInput::Nudge);
    pageScrolls(340);
    view().scrollInput(platform::ScrollInput::HoldBegan);
    pageScrolls(500);
    view().scrollInput(platform::ScrollInput::FlingEnded);
    pageScrolls(700);
    queue().advance(platform::ScrollBridge::QuietTime);
    EXPECT_EQ(page->scrolls, (std::vector<std::string>{"pane1 willBeginDragging 340", "pane1 didScroll 340",
                                                       "pane1 didScroll 500", "pane1 didEndDragging fling 500",
                                                       "pane1 didScroll 700", "pane1 didEndDecelerating 700"}));
    ASSERT_TRUE(pane->currentScrollView());
    EXPECT_EQ(pane->currentScrollView()->contentOffsetY, 700);

    page->scrolls.clear();
    // The report still updates the pane's idea of where the page stands, from 700 back to 0, which
    // is why the edges then say it is at the top.
    pageStands(0, 800);
    EXPECT_TRUE(page->scrolls.empty()) << "a report of where the page stands is no scroll";
    EXPECT_TRUE(pane->scrollEdges().atTop);

    // The pane's own page tells when it stands still ("settles"): an animation whose steps come
    // further apart than the quiet time (a loaded machine) ends at the page's word, not between
    // two steps, where it ended before.
    const auto settling = [this](const char* phase, int y) {
        // The "settles" mark promises a later "still" report, so silence no longer ends the
        // scroll, however long it lasts.
        view().postMessage(app::WebPaneViewController::ScrollMessageName,
                           String::fromUtf8(std::string("{\"phase\":\"") + phase + "\",\"settles\":true,\"y\":" +
                                            std::to_string(y) + ",\"contentHeight\":5000,\"viewportHeight\":800}"));
    };
    page->scrolls.clear();
    pane->scrollWebViewToY(900, true);
    settling("scroll", 800);
    queue().advance(platform::ScrollBridge::QuietTime * 2);
    settling("scroll", 900);
    queue().advance(platform::ScrollBridge::QuietTime * 2);
    EXPECT_EQ(page->scrolls, (std::vector<std::string>{"pane1 didScroll 800", "pane1 didScroll 900"}));
    settling("still", 900);
    EXPECT_EQ(page->scrolls, (std::vector<std::string>{"pane1 didScroll 800", "pane1 didScroll 900",
                                                       "pane1 didEndScrollingAnimation 900"}));

    // A key whose first step comes after the intent's time (a loaded machine held up the key and
    // the page's frames), told by the page as the reader's: the reader's scroll, whose rest keeps
    // the place read. Before, that step was taken for one of the page's own scripts.
    page->scrolls.clear();
    // Twice the intent's time passes, so the key press no longer explains the scroll by itself.
    // The "reader" mark in the report does, and it makes the calls those of dragging instead of an
    // animation.
    view().scrollInput(platform::ScrollInput::Nudge);
    queue().advance(platform::ScrollBridge::IntentTime * 2);
    view().postMessage(app::WebPaneViewController::ScrollMessageName,
                       u"{\"phase\":\"scroll\",\"settles\":true,\"reader\":true,\"y\":1200,\"contentHeight\":5000,"
                       u"\"viewportHeight\":800}");
    settling("still", 1200);
    queue().advance(platform::ScrollBridge::QuietTime);
    EXPECT_EQ(page->scrolls, (std::vector<std::string>{"pane1 willBeginDragging 1200", "pane1 didScroll 1200",
                                                       "pane1 didEndDragging 1200"}));
}

// A rest that comes while the book measures its verse positions (the page just built again, on
// a loaded machine) knows no verse: told then, it kept the chapter's top as the place read. It is
// told once the positions are filed, at the verse then at the top; by the measurement's time-out
// at the latest; and not at all when the page moves on first, whose own rest tells.
TEST_F(WebPaneScrollingTest, ARestWhileTheVersesAreMeasuredIsToldOnceTheyAreFiled) {
    // Moves the page and lets the quiet time pass, so that on return the pane has seen one
    // complete rest at y.
    const auto restAt = [this](int y) {
        pane->jumpBackTo(y);
        pageScrolls(y);
        queue().advance(platform::ScrollBridge::QuietTime);
    };
    // Files the positions but does not end the measurement; each step below decides whether the
    // book is told of the end or runs into its time-out.
    const auto fileVerses = [this] {
        for (const auto& [id, y] : {std::pair{u"1", 0}, std::pair{u"2", 100}, std::pair{u"3", 200}, std::pair{u"4", 400}}) {
            book->addVersePosition_id_yTop(id, y);
        }
    };
    versePositions({{u"1", 0}, {u"2", 100}, {u"3", 200}, {u"4", 400}});
    restAt(100);
    EXPECT_EQ(serverReader->rests, std::vector<std::string>{"2"}) << "no measurement: told at once";

    serverReader->rests.clear();
    // A script that is not empty shows that a new measurement has really started. Otherwise the
    // old list would still be in use and the rest would be told at once.
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    restAt(200);
    EXPECT_TRUE(serverReader->rests.empty()) << "told while no verse is known";
    fileVerses();
    book->finishedUpdatingVersePositions();
    EXPECT_EQ(serverReader->rests, std::vector<std::string>{"3"});

    serverReader->rests.clear();
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    restAt(400);
    fileVerses();
    // The rest has already used up some of the measurement's time, so advancing by the whole
    // time-out is sure to pass its end.
    queue().advance(app::Book::kVersePositionsTimeout);
    EXPECT_EQ(serverReader->rests, std::vector<std::string>{"4"}) << "a measurement that never ends";

    serverReader->rests.clear();
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    restAt(100);
    // The key and the scroll to 150 come before any verse is filed, so the waiting rest at 100 is
    // dropped. Ending the measurement then tells nothing, and the rest at 150 is told after its
    // own quiet time. Verse 2 began above that, at 100, so verse 3 at 200 is the first whose top
    // is in view.
    view().scrollInput(platform::ScrollInput::Nudge);
    pageScrolls(150);
    fileVerses();
    book->finishedUpdatingVersePositions();
    EXPECT_TRUE(serverReader->rests.empty()) << "a rest the page has left since";
    queue().advance(platform::ScrollBridge::QuietTime);
    EXPECT_EQ(serverReader->rests, std::vector<std::string>{"3"}) << "the reader's own rest";
}

TEST_F(WebPaneScrollingTest, AFadeGoesFromTheHighlightToTheBackgroundOnceThePageHasLoaded) {
    rizezivor::Config& config = context()->getLibrary()->getConfig();
    const String highlight = common::ColorUtils::hexColorToRgbArray(
        config.getStylePropertyColorValue(rizezivor::StyleName::TEXT_HIGHLIGHTING, common::PropertyName::BACKGROUND_COLOR));
    const String background = common::ColorUtils::hexColorToRgbArray(config.getViewerBackgroundColor());
    // Both colours must be there, or the call expected below would be built with gaps in place of
    // its arguments.
    ASSERT_FALSE(highlight.isEmpty());
    ASSERT_FALSE(background.isEmpty());
    pane->fadeElement(u"5");
    EXPECT_EQ(callsOf(u"kavPaneFadeElement").back(), "[\"5\"," + highlight.toUtf8() + "," + background.toUtf8() + "]");

    // A second pane whose load is never finished; the fade must not reach its page.
    auto fresh = makePane(true);
    fresh->fadeElement(u"5");
    for (const auto& call : fakeOf(fresh)->calls()) EXPECT_NE(call.functionName, u"kavPaneFadeElement") << "not before the page has loaded";
}

}  // namespace

namespace {

// A pane that takes the idle web view of a pane let go gets that pane's page until its own
// starts: the old page's scroll reports are not the new pane's, until its own page announces
// itself or, failing that, its load ends.
TEST_F(WebPaneScrollingTest, APaneInAViewLetGoHearsNoScrollOfThePageBefore) {
    // The two events from which the new pane starts to listen to its page and to scroll it. Each
    // is run from the beginning with a fresh pair of panes.
    enum class Start { Announced, LoadEnded };
    for (const Start start : {Start::Announced, Start::LoadEnded}) {
        SCOPED_TRACE(start == Start::Announced ? "announced" : "load ended");
        auto before = makePane(true);
        platform::FakeWebView* shared = fakeOf(before);
        shared->finishLoad();
        // The clean-up lets the loaded view go, and the next pane made takes it over with the old
        // page still in it.
        before->cleanupBeforeRemoval();
        auto next = makePane(false);
        ASSERT_EQ(fakeOf(next), shared) << "the view let go serves the next pane";
        page->scrolls.clear();
        // Posts to the shared view directly, as either page would, and lets the quiet time pass so
        // that a scroll is over before the next step.
        auto scrolls = [&](int y) {
            shared->postMessage(app::WebPaneViewController::ScrollMessageName,
                                String::fromUtf8("{\"phase\":\"scroll\",\"y\":" + std::to_string(y) +
                                                 ",\"contentHeight\":5000,\"viewportHeight\":800}"));
            queue().advance(platform::ScrollBridge::QuietTime);
        };
        auto scrollCalls = [&] {
            return std::count_if(shared->calls().begin(), shared->calls().end(),
                                 [](const auto& call) { return call.functionName == u"kavPaneScrollTo"; });
        };
        const auto callsBefore = scrollCalls();
        // The count is taken before this call and must not change, as the old page is still in the
        // view. The same call after the new page's start adds exactly one.
        next->scrollWebViewToY(300, false);
        EXPECT_EQ(scrollCalls(), callsBefore) << "the page before is not scrolled for the new pane";
        scrolls(700);
        EXPECT_TRUE(page->scrolls.empty()) << "the page before still posts";
        if (start == Start::Announced) {
            EXPECT_TRUE(shared->postMessage(app::WebPaneViewController::PageStartedMessageName, u"\"\""));
        } else {
            shared->finishLoad();
        }
        next->scrollWebViewToY(300, false);
        EXPECT_EQ(scrollCalls(), callsBefore + 1) << "its own page is";
        page->scrolls.clear();
        scrolls(100);
        ASSERT_FALSE(page->scrolls.empty()) << "its own page's reports are heard";
        // Only the first entry is compared, because the quiet time inside the helper can add the
        // scroll's end after it.
        EXPECT_EQ(page->scrolls.front(), "pane2 didScroll 100");
        next->cleanupBeforeRemoval();
        // The clean-up has let the view go once more. Emptying the shared store keeps it from the
        // second round and from later tests, which would otherwise be handed a view with a page in
        // it.
        app::SpareWebViews::shared().clear();
    }
}

}  // namespace
