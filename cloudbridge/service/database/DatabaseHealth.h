#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace cloudbridge::service {

/// Whether the database can be reached, shared by the workers of a process: an outage is
/// logged once with its cause when the first worker meets it and once more when a worker
/// reaches the database again; meanwhile one worker at a time tries to connect, after a delay
/// that doubles up to the longest (which also bounds the first), and the others answer at once
/// that the database is down.
class DatabaseHealth {
public:
    using Clock = std::chrono::steady_clock;
    using Log = std::function<void(const std::string&)>;
    /// The epoch to give `lost` for a failure to connect at all.
    static constexpr std::uint64_t Current = ~std::uint64_t(0);

    using Now = std::function<Clock::time_point()>;

    explicit DatabaseHealth(Log log, Clock::duration firstDelay = std::chrono::milliseconds(250),
                            Clock::duration longestDelay = std::chrono::seconds(8), Now now = &Clock::now);

    /// True when this caller may try to connect now: always while the database is up; while it
    /// is down, one caller per delay.
    bool mayConnect();
    /// A connection was made; its epoch is what `lost` is later told.
    std::uint64_t reached();
    /// A connection of that epoch failed (`Current` for a connection that was not made). A
    /// connection made before the last recovery only went stale (the server restarted under it):
    /// that is no new outage.
    void lost(const std::string& cause, std::uint64_t epoch);
    bool down() const;

private:
    Log mLog;
    Now mNow;
    Clock::duration mFirstDelay, mLongestDelay, mDelay;
    mutable std::mutex mMutex;
    bool mDown = false;
    Clock::time_point mDownSince, mNextTry;
    std::uint64_t mEpoch = 0;
};

}  // namespace cloudbridge::service
