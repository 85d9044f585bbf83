#pragma once

#include <cstdint>
#include <optional>

namespace platform {

/// Ctrl+mouse wheel as a pinch: the first notch begins it (scale 1), every notch multiplies the
/// scale by StepFactor (wheel away from the reader = fingers apart = larger), and a pause of
/// IdleEndMilliseconds ends it. Smooth (touchpad) deltas count PixelsPerNotch pixels as a notch.
/// Plain state; the window feeds it events and times.
class WheelPinch {
public:
    static constexpr double StepFactor = 1.1;
    static constexpr double PixelsPerNotch = 50;
    static constexpr std::int64_t IdleEndMilliseconds = 300;

    struct Step {
        bool began = false;
        double scale = 1;
    };

    /// The scale of `notches` wheel notches (negative: wheel away from the reader).
    static double scaleForNotches(double notches);
    /// Notches in a scroll delta; pixels when the device scrolls smoothly.
    static double notches(double delta, bool pixels);

    /// One Ctrl+wheel event; nothing for a delta that is zero or not a number.
    std::optional<Step> scroll(double notches, std::int64_t nowMilliseconds);
    /// The final scale once the wheel has rested long enough; nothing while it turns or idles.
    std::optional<double> endIfIdle(std::int64_t nowMilliseconds);
    bool active() const { return mActive; }
    double scale() const { return mScale; }

private:
    bool mActive = false;
    double mScale = 1;
    std::int64_t mLast = 0;
};

}  // namespace platform
