// What the main pager does for the reading screen on the chapter page it shows, over fake web
// views: the answers without a page, the restored scroll position, the audio and illustrated-book
// highlights, and the reload after a note.
#include "TabTestSupport.h"

#include "platform/core/NotificationObservation.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <cmath>
#include <string>

namespace {

using app::TabPageViewController;
using common::String;

// Drives the main pager with fake web views that record each script and page function call. Loads,
// script answers and queued work advance only when a test asks for them, so it can look at the
// state between two steps.
class TabPageActionsTest : public tabtest::TabFixture {
protected:
    std::shared_ptr<TabPageViewController> pager() const { return tabs->pager(); }
    /// Shows chapter 2 and finishes its pane's load; the pane's fake view.
    platform::FakeWebView* showLoadedPage() {
        tabs->gotoViewAtReference(1, u"", false);
        // The pane's web view is fetched only after the queued work of the jump has run; the
        // second run below handles what finishing the load has queued.
        queue().runPending();
        auto page = pager()->currentPageView();
        // The pointer is borrowed from the page's pane and is null when there is no page, so
        // callers assert it before use.
        auto* view = page ? fakeOf(page->webPaneView1.lock()) : nullptr;
        if (view) view->finishLoad();
        queue().runPending();
        return view;
    }
    static std::shared_ptr<rizezivor::Timing> timingOfVerse(const char16_t* verse) {
        auto timing = std::make_shared<rizezivor::Timing>();
        timing->setVerse(verse);
        // A verse-level timing: its label is the verse.
        timing->setLevel(rizezivor::TimingLevel::VERSE_LEVEL);
        return timing;
    }
    /// The page function calls made since `from`, as "name arguments".
    static std::vector<std::string> callsSince(const platform::FakeWebView& view, std::size_t from) {
        // The view's log only grows, so a test notes its size before an action and passes that as
        // the start, leaving out the calls made while loading.
        std::vector<std::string> calls;
        for (std::size_t i = from; i < view.calls().size(); ++i) {
            calls.push_back(view.calls()[i].functionName.toUtf8() + " " + view.calls()[i].jsonArguments.toUtf8());
        }
        return calls;
    }
    static bool anyCallNamed(const std::vector<std::string>& calls, const std::string& text) {
        for (const auto& call : calls) {
            // Matches a piece of the whole line, not just the function name, so a test can look
            // for the arguments alone, such as ["3",""].
            if (call.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(TabPageActionsTest, WithoutAPageTheQueriesAnswerNothingAndTheActionsDoNothing) {
    auto fresh = pager();
    ASSERT_FALSE(fresh->currentPageView());
    // Pane 1 is the answer even when there are no panes to choose from.
    EXPECT_TRUE(fresh->isPane1Selected());
    EXPECT_FALSE(fresh->isPageLoaded());
    EXPECT_FALSE(fresh->itemsAreSelected());
    auto items = fresh->getSelectedTextItems();
    ASSERT_TRUE(items) << "never none";
    EXPECT_EQ(items->size(), 0);
    EXPECT_FALSE(fresh->getSelectedBookCollection());
    EXPECT_FALSE(fresh->getSelectedReference());
    EXPECT_FALSE(fresh->getSavedNoteAnnotation());
    EXPECT_FALSE(fresh->moveAndHighlight(timingOfVerse(u"3"), nullptr, reader->getAudioManager()));
    // Each completion adds 1 for no value and 10 for a value. A sum of 2 therefore means that both
    // have run, before the calls returned, and that neither got a value; one with a value would
    // make it 11.
    int answers = 0;
    fresh->evalJavaScript(u"1", [&answers](const std::optional<String>& json) { answers += json ? 10 : 1; });
    fresh->getScrollHeight([&answers](std::optional<float> height) { answers += height ? 10 : 1; });
    EXPECT_EQ(answers, 2) << "both completions at once, with none";
    // The listed actions share one signature, so a single loop can call them through member
    // pointers. They and the two calls after the loop have no expectation: returning normally
    // without a page is the check.
    for (auto action : {&TabPageViewController::textOnImagePressed, &TabPageViewController::bookmarkPressed,
                        &TabPageViewController::copySelectedText, &TabPageViewController::resetSelectedText,
                        &TabPageViewController::startMotion, &TabPageViewController::pauseAudioAndMotion}) {
        ((*fresh).*action)();
    }
    fresh->setScrollOffset(0.5);
    fresh->moveToAndHighlightPetal(u"a", u"b");
}

TEST_F(TabPageActionsTest, AScrollOffsetIsRestoredAsAFractionOfThePagesScrollHeight) {
    tabs->gotoViewAtReference(1, u"", false);
    queue().runPending();
    auto* view = fakeOf(pager()->currentPageView()->webPaneView1.lock());
    ASSERT_TRUE(view);
    // The load is deliberately left unfinished here, to show that an early restore sends no
    // script.
    const std::size_t before = view->scripts().size();
    pager()->setScrollOffset(0.5);
    EXPECT_EQ(view->scripts().size(), before) << "nothing before the page has loaded";

    view->finishLoad();
    queue().runPending();
    // Answers every script the load has left waiting. Otherwise the 2000 below would go to one of
    // those instead of the height query.
    while (view->answerNextScript({})) {
    }
    const std::size_t loaded = view->scripts().size();
    pager()->setScrollOffset(0.5);
    // Restoring takes two steps: first the page is asked for its scroll height, and only the
    // answer triggers the scroll.
    ASSERT_EQ(view->scripts().size(), loaded + 1);
    EXPECT_EQ(view->scripts().back(), u"(function getScrollHeight() {    return(calcScrollHeight()); })()");
    ASSERT_TRUE(view->answerNextScript({String(u"2000"), std::nullopt}));
    ASSERT_EQ(view->scripts().size(), loaded + 2);
    // Half of the 2000 answered is 1000.
    EXPECT_EQ(view->scripts().back(), u"window.scrollTo(0.0, 1000.0)");

    // A height that is not a number scrolls nowhere; nor does a fraction that is not finite.
    pager()->setScrollOffset(0.25);
    ASSERT_TRUE(view->answerNextScript({String(u"\"tall\""), std::nullopt}));
    pager()->setScrollOffset(std::nan(""));
    // The 0.25 call adds its height query as the third script, and the unusable answer adds no
    // scroll. The NaN call is dropped before it even asks for the height, so the count stays
    // there.
    EXPECT_EQ(view->scripts().size(), loaded + 3);
}

TEST_F(TabPageActionsTest, TheAudioHighlightMovesFromThePreviousTimingToTheNewOne) {
    auto* view = showLoadedPage();
    ASSERT_TRUE(view);
    const auto previous = timingOfVerse(u"3");
    const auto next = timingOfVerse(u"4");
    const std::size_t from = view->calls().size();
    auto now = pager()->moveAndHighlight(next, previous, reader->getAudioManager());
    // The timing handed back is the very object passed in as the new one, not a copy.
    EXPECT_EQ(now, next);
    const auto calls = callsSince(*view, from);
    const std::string label = next->getLabel().toUtf8();
    // An empty colour as the second argument is what removes a highlight; the new label gets the
    // context's highlight colour in the same position.
    EXPECT_TRUE(anyCallNamed(calls, "[\"" + previous->getLabel().toUtf8() + "\",\"\"]")) << "the previous one cleared";
    EXPECT_TRUE(anyCallNamed(calls, "[\"" + label + "\",\"" + context()->getHighlightColor().toUtf8() + "\"]"));

    // An illustrated-book highlight without a previous element removes nothing.
    const std::size_t petalFrom = view->calls().size();
    pager()->moveToAndHighlightPetal(u"", u"p7");
    const auto petal = callsSince(*view, petalFrom);
    EXPECT_TRUE(anyCallNamed(petal, "[\"p7\",\"" + context()->getHighlightColor().toUtf8() + "\"]"));
    // No call may carry an empty colour, which would be a removal aimed at an element that was
    // never named.
    EXPECT_FALSE(anyCallNamed(petal, ",\"\"]"));
}

TEST_F(TabPageActionsTest, ANoteCreatedOrDeletedReloadsEveryPane) {
    int reloads = 0;
    // The observer writes to the counter by reference, so the counter is declared first and
    // outlives it.
    platform::NotificationObservation observation(platform::NotificationCenter::defaultCenter(), u"reloadWebPanes",
                                                  [&reloads](const platform::Notification&) { ++reloads; });
    pager()->noteCreated(u"a note", nullptr, nullptr, nullptr);
    EXPECT_EQ(reloads, 0) << "no page shown";
    showLoadedPage();
    // The selected items may be empty and the other arguments null: with a page shown, the reload
    // is still posted, once per note.
    pager()->noteCreated(u"a note", std::make_shared<rizezivor::SelectedTextItems>(), nullptr, nullptr);
    EXPECT_EQ(reloads, 1);
    pager()->deleteNoteCompleted(nullptr, nullptr);
    EXPECT_EQ(reloads, 2) << "whatever books it is given";
}

}  // namespace
