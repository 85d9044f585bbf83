#pragma once

#include <atomic>
#include <chrono>

namespace cloudbridge {

/// When the process's end stops waiting for what is outside it (the service): none until given,
/// then the earliest given. Any thread; no lock, so a
/// callback inside a call may read it.
class EndingDeadline {
public:
    using Clock = std::chrono::steady_clock;

    /// Keeps `deadline` unless an earlier one was given.
    void endBy(Clock::time_point deadline);
    /// The deadline; the clock's last instant while none was given.
    Clock::time_point deadline() const;
    /// Whether it was given and has passed.
    bool passed() const;

private:
    std::atomic<Clock::rep> mEndBy{Clock::duration::max().count()};
};

}  // namespace cloudbridge
