#include "radio/SpinningCircleView.h"

#include <algorithm>

namespace app {

namespace {

const platform::Color kSystemRed{1.0, 0.231, 0.188, 1.0};
const platform::Color kWhite{1.0, 1.0, 1.0, 1.0};

}  // namespace

SpinningCircleView::SpinningCircleView() : mCircleColor(kSystemRed), mTrackColor(kWhite) {}

SpinningCircleView::~SpinningCircleView() {
    *mAlive = false;
    if (mTask) platform::mainQueue().cancel(mTask);
}

void SpinningCircleView::configure(double frameWidth, double lineWidth) {
    frame = {0, 0, frameWidth, frameWidth};
    trackLayer = {lineWidth, 1.0, mTrackColor, false};
    spinningCircle = {10, 0.25, kSystemRed, true};
    if (changed) changed();
}

void SpinningCircleView::setCircleColor(const platform::Color& color) {
    mCircleColor = color;
    spinningCircle.strokeColor = color;
    if (changed) changed();
}

void SpinningCircleView::setTrackColor(const platform::Color& color) {
    mTrackColor = color;
    trackLayer.strokeColor = color;
    if (changed) changed();
}

void SpinningCircleView::animate(bool yes) {
    animating = yes;
    if (!yes) {
        // The half turn's end was set at its start; only its display was animated.
        if (mTask) platform::mainQueue().cancel(mTask);
        mTask = 0;
        mFrom = mTo;
        if (changed) changed();
        return;
    }
    if (!mTask) halfTurn(HalfTurn);
}

void SpinningCircleView::halfTurn(double to) {
    mFrom = shownRotation();
    mTo = to;
    mStarted = std::chrono::steady_clock::now();
    std::weak_ptr<bool> alive = mAlive;
    mTask = platform::mainQueue().postDelayed(HalfTurnTime, [this, alive] {
        auto live = alive.lock();
        if (!live || !*live) return;
        mTask = 0;
        mFrom = mTo;
        if (animating) halfTurn(mTo == 0 ? HalfTurn : 0);
    });
    if (changed) changed();
}

double SpinningCircleView::shownRotation() const {
    if (!mTask) return mTo;
    const double done = std::clamp(std::chrono::duration<double>(std::chrono::steady_clock::now() - mStarted).count() /
                                       std::chrono::duration<double>(HalfTurnTime).count(),
                                   0.0, 1.0);
    return mFrom + (mTo - mFrom) * done;
}

}  // namespace app
