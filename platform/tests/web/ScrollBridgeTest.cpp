// The scroll moments a page's offset reports and the reader's input make, in virtual time.
#include "platform/core/ManualMainQueue.h"
#include "platform/web/ScrollBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using std::chrono::milliseconds;

/// One step of a scroll story: what happens, then (after the step) how much time passes.
struct Step {
    enum Kind { Scroll, ReaderScroll, Input, Request, Wait, Still, TellsStillness } kind;
    ScrollInput input = ScrollInput::Nudge;
    bool animated = false;
    int ms = 0;
};

Step scrolled() { return {Step::Scroll}; }
/// A step the page tells as the reader's (a key it took).
Step readerScrolled() { return {Step::ReaderScroll}; }
Step in(ScrollInput input) { return {Step::Input, input}; }
Step request(bool animated) { return {Step::Request, ScrollInput::Nudge, animated}; }
Step wait(int ms) { return {Step::Wait, ScrollInput::Nudge, false, ms}; }
/// The page stands still since its last step; it tells so after each.
Step still() { return {Step::Still}; }
Step tellsStillness() { return {Step::TellsStillness}; }

class ScrollBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { setMainQueue(&queue); }
    void TearDown() override {
        bridge.reset();
        setMainQueue(nullptr);
    }

    /// The moments the story makes, each "name" or "didEndDragging fling"; steps of the same
    /// offset report are joined by "+".
    std::vector<std::string> play(const std::vector<Step>& story) {
        got.clear();
        bridge = std::make_unique<ScrollBridge>([this](const ScrollReport& report) {
            std::string name = scrollEventName(report.event);
            if (report.event == ScrollEvent::DidEndDragging && report.willDecelerate) name += " fling";
            got.push_back(name);
        });
        double y = 0;
        for (const Step& step : story) {
            switch (step.kind) {
                case Step::Scroll: bridge->pageScrolled({y += 10, 3000, 800}); break;
                case Step::ReaderScroll:
                    bridge->pageMovedByReader();
                    bridge->pageScrolled({y += 10, 3000, 800});
                    break;
                case Step::Input: bridge->input(step.input); break;
                case Step::Request: bridge->scrollRequested(step.animated); break;
                case Step::Wait: queue.advance(milliseconds(step.ms)); break;
                case Step::Still: bridge->pageStill({y, 3000, 800}); break;
                case Step::TellsStillness: bridge->pageTellsStillness(); break;
            }
        }
        queue.advance(milliseconds(2000));
        return got;
    }

    ManualMainQueue queue;
    std::unique_ptr<ScrollBridge> bridge;
    std::vector<std::string> got;
};

using Events = std::vector<std::string>;

TEST_F(ScrollBridgeTest, EachWayOfScrollingMakesThePhonesMoments) {
    struct Case {
        const char* name;
        std::vector<Step> story;
        Events events;
    };
    const Case cases[] = {
        {"a finger drag let go still",
         {in(ScrollInput::HoldBegan), scrolled(), scrolled(), in(ScrollInput::HoldEnded)},
         {"willBeginDragging", "didScroll", "didScroll", "didEndDragging"}},
        {"a fling decelerates until the page is still",
         {in(ScrollInput::HoldBegan), scrolled(), in(ScrollInput::FlingEnded), wait(100), scrolled(), wait(100), scrolled()},
         {"willBeginDragging", "didScroll", "didEndDragging fling", "didScroll", "didScroll", "didEndDecelerating"}},
        {"a tap moves nothing and is no drag",
         {in(ScrollInput::HoldBegan), in(ScrollInput::HoldEnded)},
         {}},
        {"wheel notches begin a drag that ends when the page is still",
         {in(ScrollInput::Nudge), wait(20), scrolled(), wait(100), in(ScrollInput::Nudge), wait(100), scrolled()},
         {"willBeginDragging", "didScroll", "didScroll", "didEndDragging"}},
        {"a key that scrolls nothing leaves the next page script's scroll alone",
         {in(ScrollInput::Nudge), wait(600), scrolled()},
         {"didScroll"}},
        {"the page's own scrolling reports its steps only",
         {scrolled(), scrolled()},
         {"didScroll", "didScroll"}},
        {"an animated scroll of the app ends when the page is still",
         {request(true), wait(16), scrolled(), wait(100), scrolled()},
         {"didScroll", "didScroll", "didEndScrollingAnimation"}},
        {"an animated scroll whose page starts late (a loaded machine) ends at its rest, not before it",
         {request(true), wait(300), scrolled(), wait(100), scrolled()},
         {"didScroll", "didScroll", "didEndScrollingAnimation"}},
        {"an animated scroll that moves nothing still ends",
         {request(true)},
         {"didEndScrollingAnimation"}},
        {"a jump of the app reports its step only, even after a key",
         {in(ScrollInput::Nudge), request(false), scrolled()},
         {"didScroll"}},
        {"the reader's finger stops an animation: no end of it, a drag instead",
         {request(true), scrolled(), in(ScrollInput::HoldBegan), wait(300), scrolled(), in(ScrollInput::HoldEnded)},
         {"didScroll", "willBeginDragging", "didScroll", "didEndDragging"}},
        {"the app's scroll while the reader holds the page is ignored",
         {in(ScrollInput::HoldBegan), scrolled(), request(true), scrolled(), in(ScrollInput::HoldEnded)},
         {"willBeginDragging", "didScroll", "didScroll", "didEndDragging"}},
        {"an app scroll during a wheel drag ends the drag first",
         {in(ScrollInput::Nudge), scrolled(), request(true), scrolled()},
         {"willBeginDragging", "didScroll", "didEndDragging", "didScroll", "didEndScrollingAnimation"}},
        {"a finger on a wheel drag carries it on as one drag",
         {in(ScrollInput::Nudge), scrolled(), in(ScrollInput::HoldBegan), wait(400), scrolled(), in(ScrollInput::HoldEnded)},
         {"willBeginDragging", "didScroll", "didScroll", "didEndDragging"}},
        // A page that tells when it stands still, on a loaded machine whose frames come further
        // apart than the quiet time: its scrolls end at its word, not in the middle (before, the
        // first gap between two steps ended them).
        {"an animation of the app with steps further apart than the quiet time ends when the page stands still",
         {tellsStillness(), request(true), scrolled(), wait(200), scrolled(), wait(200), still()},
         {"didScroll", "didScroll", "didEndScrollingAnimation"}},
        {"the engine's scroll after a key ends when the page stands still",
         {tellsStillness(), in(ScrollInput::Nudge), scrolled(), wait(300), scrolled(), wait(300), still()},
         {"willBeginDragging", "didScroll", "didScroll", "didEndDragging"}},
        {"a fling ends when the page stands still",
         {tellsStillness(), in(ScrollInput::HoldBegan), scrolled(), in(ScrollInput::FlingEnded), wait(300), scrolled(),
          wait(300), still()},
         {"willBeginDragging", "didScroll", "didEndDragging fling", "didScroll", "didEndDecelerating"}},
        {"a page standing still before the quiet time ends its scroll at the quiet time",
         {tellsStillness(), request(true), scrolled(), still(), wait(100)},
         {"didScroll", "didEndScrollingAnimation"}},
        {"a page that never moved ends the app's animation at its intent time",
         {tellsStillness(), request(true)},
         {"didEndScrollingAnimation"}},
        // A key's first step that comes after the intent's time (the key and the page's frames
        // held up on a loaded machine): the page tells it is the reader's, and its rest ends it.
        {"a key's scroll told as the reader's begins a drag however late its first step comes",
         {tellsStillness(), in(ScrollInput::Nudge), wait(900), readerScrolled(), wait(300), scrolled(), wait(300), still()},
         {"willBeginDragging", "didScroll", "didScroll", "didEndDragging"}},
        {"the reader's step told during the app's animation leaves the animation as it is",
         {tellsStillness(), request(true), scrolled(), readerScrolled(), wait(200), still()},
         {"didScroll", "didScroll", "didEndScrollingAnimation"}},
        {"a finger on the page while its end waits: a drag, no end of the animation",
         {tellsStillness(), request(true), scrolled(), wait(200), in(ScrollInput::HoldBegan), still(), scrolled(),
          in(ScrollInput::HoldEnded)},
         {"didScroll", "willBeginDragging", "didScroll", "didEndDragging"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play(c.story), c.events) << c.name;
    }
}

TEST_F(ScrollBridgeTest, ReportsCarryTheLatestMetricsAndABridgeGoneFiresNothing) {
    std::vector<ScrollReport> reports;
    bridge = std::make_unique<ScrollBridge>([&](const ScrollReport& report) { reports.push_back(report); });
    EXPECT_FALSE(bridge->metrics());
    bridge->pageMeasured({0, 5000, 700});
    EXPECT_TRUE(reports.empty()) << "a measurement is no scroll";
    bridge->input(ScrollInput::HoldBegan);
    bridge->pageScrolled({250, 5000, 700});
    EXPECT_TRUE(bridge->dragging());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].metrics, (ScrollMetrics{250, 5000, 700})) << "the drag begins where the step took the page";
    bridge->input(ScrollInput::FlingEnded);
    EXPECT_FALSE(bridge->dragging());
    EXPECT_TRUE(reports.back().willDecelerate);

    bridge.reset();
    EXPECT_NO_THROW(queue.advance(milliseconds(1000))) << "the pending end of the fling finds no bridge";
    EXPECT_EQ(reports.size(), 3u);

    bridge = std::make_unique<ScrollBridge>([&](const ScrollReport& report) { reports.push_back(report); });
    bridge->scrollRequested(true);
    bridge->pageScrolled({10, 100, 50});
    bridge->reset();
    queue.advance(milliseconds(1000));
    EXPECT_EQ(reports.size(), 4u) << "a new page ends the animation unreported";
    EXPECT_FALSE(bridge->metrics());
}

}  // namespace
}  // namespace platform
