#pragma once

#include "platform/core/MainQueue.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

/// The moments of a page's scrolling, as the phone's scroll view names them.
enum class ScrollEvent {
    /// The offset changed (every step of any scroll).
    DidScroll,
    /// The reader started moving the page.
    WillBeginDragging,
    /// The reader let go; the report says whether the page goes on by itself (a fling).
    DidEndDragging,
    /// A fling has come to rest.
    DidEndDecelerating,
    /// An animated scroll the app asked for has come to rest.
    DidEndScrollingAnimation,
};

const char* scrollEventName(ScrollEvent event);

/// Where a page stands in its scrolling, in CSS pixels: its vertical offset, the height of the
/// whole page and the height of the part shown.
struct ScrollMetrics {
    double offsetY = 0;
    double contentHeight = 0;
    double viewportHeight = 0;
    friend bool operator==(const ScrollMetrics&, const ScrollMetrics&) = default;
};

/// One moment of a page's scrolling with where the page stood then.
struct ScrollReport {
    ScrollEvent event = ScrollEvent::DidScroll;
    ScrollMetrics metrics;
    /// With DidEndDragging: the page goes on scrolling by itself (DidEndDecelerating follows).
    bool willDecelerate = false;
};

/// What the reader does over a web view that may scroll its page, as the window sees it.
enum class ScrollInput {
    /// A finger, two touchpad fingers or the pointer's button went down on the view.
    HoldBegan,
    /// They came up without speed.
    HoldEnded,
    /// They came up with speed: the engine goes on scrolling by itself.
    FlingEnded,
    /// One wheel notch (or a touchpad step without a begin and end) or a key press.
    Nudge,
};

/// Turns what a web engine lets the app see of scrolling into the phone's scroll moments. The
/// engine scrolls in its own process: the app sees only the page's offset reports (at most one
/// per animation frame) and the reader's input over the view. So:
/// - a drag begins with the first offset change while the reader holds the view (a press that
///   moves nothing, a tap, is no drag) and ends when the hold ends; a fling then decelerates
///   until the offset has been still for QuietTime;
/// - a wheel notch or key lets the next offset change (within IntentTime) begin a drag, which
///   ends without deceleration once the offset has been still for QuietTime;
/// - an animated scroll the app asks for ends once the offset has been still for QuietTime after
///   a step, or IntentTime after the request when the page never moves; a jump without
///   animation reports its steps only;
/// - any other offset change (the page's own scripts) reports its steps only.
/// A page that tells when it stands still after its steps (pageTellsStillness, pageStill) ends
/// its scrolls only once it has said so as well: on a loaded machine its frames can come further
/// apart than QuietTime, and an animation still under way was taken for a rest. Such a page may
/// also tell that a step is the reader's (pageMovedByReader): a key's scroll whose first step
/// comes after IntentTime is then the reader's all the same.
/// An app scroll during a wheel drag ends that drag first. The timers are on the main queue.
/// Main thread only.
class ScrollBridge {
public:
    static constexpr std::chrono::milliseconds QuietTime{150};
    static constexpr std::chrono::milliseconds IntentTime{500};
    using Listener = std::function<void(const ScrollReport&)>;

    explicit ScrollBridge(Listener listener);
    ~ScrollBridge();
    ScrollBridge(const ScrollBridge&) = delete;
    ScrollBridge& operator=(const ScrollBridge&) = delete;

    /// The page's offset changed.
    void pageScrolled(const ScrollMetrics& metrics);
    /// The page reports where it stands without having scrolled (loaded, resized).
    void pageMeasured(const ScrollMetrics& metrics);
    /// The page tells when it stands still after its steps: the end of each scroll waits for
    /// pageStill. Until reset.
    void pageTellsStillness() { mTellsStillness = true; }
    /// The page has stood still since its last step (over its animation frames).
    void pageStill(const ScrollMetrics& metrics);
    /// The page tells that its next step is the reader's (a key it took scrolls it): that step
    /// begins the reader's scroll however long after the input it comes, past IntentTime on a
    /// loaded machine. Call before pageScrolled.
    void pageMovedByReader();
    void input(ScrollInput input);
    /// The app moves the page; animated scrolls end with DidEndScrollingAnimation. Ignored while
    /// the reader holds the page.
    void scrollRequested(bool animated);
    /// A new page: whatever was under way ends without a report, and the metrics are forgotten.
    void reset();

    /// The last report of the page; none before the first.
    const std::optional<ScrollMetrics>& metrics() const { return mMetrics; }
    /// The reader is moving the page (between WillBeginDragging and DidEndDragging).
    bool dragging() const { return mPhase == Phase::Dragging || mPhase == Phase::ReaderScroll; }
    /// The page is moving: dragged, decelerating or animating, not yet come to rest.
    bool moving() const { return mPhase != Phase::Idle && mPhase != Phase::Held; }

private:
    enum class Phase { Idle, Held, Dragging, ReaderScroll, Decelerating, Animating };

    void emit(ScrollEvent event, bool willDecelerate = false);
    void arm(std::chrono::milliseconds delay);
    void disarm();
    void timerFired();
    /// The scroll under way has come to rest: its end moment.
    void ended();

    Listener mListener;
    Phase mPhase = Phase::Idle;
    /// A wheel notch or key came and no offset change has followed yet.
    bool mIntent = false;
    std::optional<ScrollMetrics> mMetrics;
    bool mTellsStillness = false;
    /// The page has said it stands still since its last step (or has made none).
    bool mStill = true;
    /// The quiet time has passed: the end waits for the page's word that it stands still.
    bool mEndWaits = false;
    MainQueue::TaskId mTimer = 0;
    /// Timers hold this weakly: one that fires after the bridge has gone does nothing.
    std::shared_ptr<ScrollBridge*> mAlive;
};

}  // namespace platform
