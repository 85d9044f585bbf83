#include "platform/ui/WheelPinch.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
/// Keeps a runaway wheel (or a huge smooth delta) from making the scale zero or infinite.
constexpr double MaxNotchesPerEvent = 20;
constexpr double MinScale = 1e-3;
constexpr double MaxScale = 1e3;
}  // namespace

double WheelPinch::scaleForNotches(double notches) { return std::pow(StepFactor, -notches); }

double WheelPinch::notches(double delta, bool pixels) { return pixels ? delta / PixelsPerNotch : delta; }

std::optional<WheelPinch::Step> WheelPinch::scroll(double notches, std::int64_t nowMilliseconds) {
    if (!std::isfinite(notches) || notches == 0) return std::nullopt;
    notches = std::clamp(notches, -MaxNotchesPerEvent, MaxNotchesPerEvent);
    Step step;
    if (!mActive) {
        mActive = true;
        mScale = 1;
        step.began = true;
    }
    mScale = std::clamp(mScale * scaleForNotches(notches), MinScale, MaxScale);
    mLast = nowMilliseconds;
    step.scale = mScale;
    return step;
}

std::optional<double> WheelPinch::endIfIdle(std::int64_t nowMilliseconds) {
    if (!mActive || nowMilliseconds - mLast < IdleEndMilliseconds) return std::nullopt;
    mActive = false;
    return mScale;
}

}  // namespace platform
