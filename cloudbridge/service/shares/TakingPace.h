#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace cloudbridge::service {

/// How a client takes an answer, from samples of the bytes it has taken in all (those its
/// connection has had acknowledged: what was written to the socket less what the socket still
/// holds, so that bytes the kernel holds for a reader count as taken only once that reader's
/// side has them): how fast it took them over the last Window, and when it last took any. A
/// count never falls. Two samples closer than an eighth of the Window keep only the later, so
/// that a pace holds about ten.
class TakingPace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds Window{2000};

    /// An answer handed to its connection at `handed`, nothing of it taken yet.
    explicit TakingPace(Clock::time_point handed = Clock::now());

    /// Its client had taken `taken` bytes by `at` (no earlier than the last sample).
    void sample(std::size_t taken, Clock::time_point at);
    /// Whether the last sample is old enough at `at` for another to tell something new.
    bool stale(Clock::time_point at) const;
    std::size_t taken() const { return mSamples.back().taken; }
    /// When its client last took a part: when a sample first showed it, or the handover.
    Clock::time_point took() const { return mTook; }
    /// The bytes a second taken over the Window before `now`. An answer younger than the Window
    /// is not judged yet (its client has had no time to show its pace): infinity, as fast as can be.
    double rate(Clock::time_point now) const;

private:
    struct Sample {
        Clock::time_point at;
        std::size_t taken;
    };
    Clock::time_point mHanded;
    std::vector<Sample> mSamples;  // oldest first, the first the newest at or before a Window ago
    Clock::time_point mTook;
};

}  // namespace cloudbridge::service
