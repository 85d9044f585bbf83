#include "platform/web/ScrollBridge.h"

namespace platform {

const char* scrollEventName(ScrollEvent event) {
    switch (event) {
        case ScrollEvent::DidScroll: return "didScroll";
        case ScrollEvent::WillBeginDragging: return "willBeginDragging";
        case ScrollEvent::DidEndDragging: return "didEndDragging";
        case ScrollEvent::DidEndDecelerating: return "didEndDecelerating";
        case ScrollEvent::DidEndScrollingAnimation: return "didEndScrollingAnimation";
    }
    return "?";
}

ScrollBridge::ScrollBridge(Listener listener)
    : mListener(std::move(listener)), mAlive(std::make_shared<ScrollBridge*>(this)) {}

ScrollBridge::~ScrollBridge() { disarm(); }

void ScrollBridge::emit(ScrollEvent event, bool willDecelerate) {
    if (!mListener) return;
    // A copy: the listener may replace or end the bridge's owner's interest while it runs.
    Listener listener = mListener;
    listener(ScrollReport{event, mMetrics.value_or(ScrollMetrics{}), willDecelerate});
}

void ScrollBridge::arm(std::chrono::milliseconds delay) {
    disarm();
    std::weak_ptr<ScrollBridge*> alive = mAlive;
    mTimer = mainQueue().postDelayed(delay, [alive] {
        if (auto bridge = alive.lock()) (*bridge)->timerFired();
    });
}

void ScrollBridge::disarm() {
    if (mTimer != 0) mainQueue().cancel(mTimer);
    mTimer = 0;
}

void ScrollBridge::timerFired() {
    mTimer = 0;
    const bool moving = mPhase == Phase::ReaderScroll || mPhase == Phase::Decelerating || mPhase == Phase::Animating;
    if (moving && mTellsStillness && !mStill) {
        mEndWaits = true;
        return;
    }
    ended();
}

void ScrollBridge::pageStill(const ScrollMetrics& metrics) {
    mMetrics = metrics;
    mStill = true;
    if (!mEndWaits) return;
    mEndWaits = false;
    ended();
}

void ScrollBridge::pageMovedByReader() {
    // Only the intent's time can have passed: any other phase already knows the step.
    if (mPhase != Phase::Idle) return;
    disarm();
    mIntent = true;
}

void ScrollBridge::ended() {
    mEndWaits = false;
    const Phase phase = mPhase;
    switch (phase) {
        case Phase::ReaderScroll:
            mPhase = Phase::Idle;
            emit(ScrollEvent::DidEndDragging, false);
            break;
        case Phase::Decelerating:
            mPhase = Phase::Idle;
            emit(ScrollEvent::DidEndDecelerating);
            break;
        case Phase::Animating:
            mPhase = Phase::Idle;
            emit(ScrollEvent::DidEndScrollingAnimation);
            break;
        case Phase::Idle:
        case Phase::Held:
        case Phase::Dragging:
            // An input's intent ran out without a scroll.
            mIntent = false;
            break;
    }
}

void ScrollBridge::pageMeasured(const ScrollMetrics& metrics) { mMetrics = metrics; }

void ScrollBridge::pageScrolled(const ScrollMetrics& metrics) {
    mMetrics = metrics;
    mStill = false;
    mEndWaits = false;
    switch (mPhase) {
        case Phase::Held:
            mPhase = Phase::Dragging;
            emit(ScrollEvent::WillBeginDragging);
            break;
        case Phase::Idle:
            if (mIntent) {
                mIntent = false;
                mPhase = Phase::ReaderScroll;
                emit(ScrollEvent::WillBeginDragging);
            }
            break;
        case Phase::Dragging:
        case Phase::ReaderScroll:
        case Phase::Decelerating:
        case Phase::Animating:
            break;
    }
    // The moments that end on quiet wait again from this step.
    if (mPhase == Phase::ReaderScroll || mPhase == Phase::Decelerating || mPhase == Phase::Animating) arm(QuietTime);
    emit(ScrollEvent::DidScroll);
}

void ScrollBridge::input(ScrollInput input) {
    mEndWaits = false;
    switch (input) {
        case ScrollInput::HoldBegan:
            // A reader's wheel scroll goes on as a held drag; a fling or an animation the reader
            // stops simply ends.
            disarm();
            mIntent = false;
            mPhase = mPhase == Phase::ReaderScroll || mPhase == Phase::Dragging ? Phase::Dragging : Phase::Held;
            break;
        case ScrollInput::HoldEnded:
        case ScrollInput::FlingEnded:
            if (mPhase == Phase::Held) {
                mPhase = Phase::Idle;
            } else if (mPhase == Phase::Dragging) {
                const bool fling = input == ScrollInput::FlingEnded;
                mPhase = fling ? Phase::Decelerating : Phase::Idle;
                if (fling) arm(QuietTime);
                emit(ScrollEvent::DidEndDragging, fling);
            }
            break;
        case ScrollInput::Nudge:
            if (mPhase == Phase::ReaderScroll) {
                arm(QuietTime);
            } else if (mPhase == Phase::Idle || mPhase == Phase::Animating || mPhase == Phase::Decelerating) {
                // The reader takes the page over: what the app or a fling was doing ends unreported.
                mPhase = Phase::Idle;
                mIntent = true;
                arm(IntentTime);
            }
            break;
    }
}

void ScrollBridge::scrollRequested(bool animated) {
    if (mPhase == Phase::Held || mPhase == Phase::Dragging) return;
    mEndWaits = false;
    if (mPhase == Phase::ReaderScroll) emit(ScrollEvent::DidEndDragging, false);
    mIntent = false;
    if (animated) {
        // The page's first step comes after the call has reached its process and the next frame
        // there, which on a loaded machine is later than the quiet time: until then the page is
        // not still but not yet moving, and the wait for it is the intent's.
        mPhase = Phase::Animating;
        arm(IntentTime);
    } else {
        mPhase = Phase::Idle;
        disarm();
    }
}

void ScrollBridge::reset() {
    disarm();
    mPhase = Phase::Idle;
    mIntent = false;
    mMetrics.reset();
    mTellsStillness = false;
    mStill = true;
    mEndWaits = false;
}

}  // namespace platform
