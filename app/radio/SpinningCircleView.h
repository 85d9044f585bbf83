#pragma once

#include "platform/core/MainQueue.h"
#include "platform/ui/View.h"

#include <chrono>
#include <functional>
#include <memory>

namespace app {

/// The radio screen's turning ring: a full circle (the track) under an arc of a quarter of it,
/// turned half a turn to pi in one second and back to 0 in the next, on and on while it
/// animates. Stopped, it stands at the end of the half turn that was running. The model keeps
/// the turn; GTK draws it (RadioViewControllerGtk.cpp). Main thread only.
class SpinningCircleView : public platform::View {
public:
    /// One drawn circle: its stroke and how much of the circle it covers.
    struct Layer {
        double lineWidth = 0;
        double strokeEnd = 1.0;
        platform::Color strokeColor;
        bool roundCaps = false;
    };
    static constexpr double HalfTurn = 3.14159265358979323846;
    static constexpr std::chrono::milliseconds HalfTurnTime{1000};

    SpinningCircleView();
    ~SpinningCircleView() override;

    /// The frame becomes (0, 0, width, width); the track covers the circle with the line width,
    /// the arc its first quarter with a line of 10, round caps.
    void configure(double frameWidth, double lineWidth);
    /// Turns the ring (true) or stops it where the running half turn ends (false).
    void animate(bool yes = true);

    bool animating = true;
    void setCircleColor(const platform::Color& color);
    void setTrackColor(const platform::Color& color);
    const platform::Color& circleColor() const { return mCircleColor; }
    const platform::Color& trackColor() const { return mTrackColor; }
    Layer spinningCircle;
    Layer trackLayer;

    /// Whether a half turn is running now.
    bool turning() const { return mTask != 0; }
    /// Where the half turn that runs (or ran last) ends: pi or 0.
    double targetRotation() const { return mTo; }
    /// The rotation shown at the moment, between the running half turn's ends.
    double shownRotation() const;
    /// Told after each change, for the drawing.
    std::function<void()> changed;

private:
    void halfTurn(double to);

    platform::Color mCircleColor;
    platform::Color mTrackColor;
    double mFrom = 0;
    double mTo = 0;
    std::chrono::steady_clock::time_point mStarted;
    platform::MainQueue::TaskId mTask = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace app
