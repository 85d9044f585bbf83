#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace cloudbridge::service {

/// Which clients the loop's read connections serve beside each other: the clients of the latest
/// requests seen, three told apart, each with when its latest came (monotonic µs), a client
/// named as the small reads' queue names it (SmallReadQueue::whoOf). The rule: clients are about
/// beside each other while requests of two came within `about`; a client whose read moved on to
/// the large reads waits for those and not for the loop's connections, so it no longer counts,
/// and the two seen before it count as they did.
class LatestClients {
public:
    explicit LatestClients(std::chrono::microseconds about) : mAbout(about.count()) {}

    /// A request of the client came at `now`.
    void seen(const std::string& who, std::int64_t now);
    /// The client's read moved on to the large reads: it is seen here no longer.
    void movedOn(const std::string& who);
    /// Whether another client than this one sent a request within `about` of `now`.
    bool othersSeen(const std::string& who, std::int64_t now) const;
    /// Whether two clients or more sent requests within `about` of `now`.
    bool manySeen(std::int64_t now) const;

private:
    using Latest = std::pair<std::string, std::int64_t>;
    bool recent(const Latest& latest, std::int64_t now) const {
        return !latest.first.empty() && latest.second > now - mAbout;
    }

    std::int64_t mAbout;
    std::array<Latest, 3> mLatest;  // the latest first, each client once; unnamed: none yet
};

}  // namespace cloudbridge::service
