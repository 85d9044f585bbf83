#pragma once

#include <chrono>
#include <optional>

namespace app {

/// When the reader's annotations are synchronised besides after a change made here: at a steady
/// interval, and when the window becomes active again once the last of these runs is a while
/// ago, so that another installation's changes (and the end of a deleted account's session)
/// reach an open, idle window within the interval without any action. A plain decision over
/// the times it is given; the store itself checks that someone is signed in.
class AnnotationSyncTiming {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr std::chrono::minutes INTERVAL{3};
    /// An activation sooner than this after the last run asks for none (switching windows).
    static constexpr std::chrono::seconds ACTIVATION_GAP{30};
    /// The environment variable that sets the interval in whole seconds (tests shorten it).
    static constexpr const char* INTERVAL_VARIABLE = "KAV_SYNC_INTERVAL";
    static constexpr std::chrono::seconds SHORTEST_INTERVAL{1};
    static constexpr std::chrono::hours LONGEST_INTERVAL{24};

    struct Settings {
        std::chrono::milliseconds interval = INTERVAL;
        std::chrono::milliseconds activationGap = ACTIVATION_GAP;
    };

    /// `start` is when the last run was asked (the reading screen asks one as it opens).
    AnnotationSyncTiming(Settings settings, TimePoint start);

    /// The window became active: true when a run is due now.
    bool activated(TimePoint now);
    /// The interval's timer fired: true when a run is due now.
    bool tick(TimePoint now);
    /// How long from `now` until the next run is due by the interval.
    std::chrono::milliseconds untilNextTick(TimePoint now) const;

    /// The settings with the interval of the variable's text (whole seconds within the
    /// bounds); the defaults for none or for any other text. A gap never exceeds the interval.
    static Settings fromVariable(const char* value);

private:
    bool due(TimePoint now, std::chrono::milliseconds after);

    Settings mSettings;
    TimePoint mLast;
};

}  // namespace app
