#include "cloudbridge/service/program/DescriptorLimit.h"

#include <sys/resource.h>

#include <limits>

namespace cloudbridge::service {

namespace {

/// The standard descriptors, the loop's wakeups and signals, the listening socket (and the
/// parent's, in a child), and what the libraries open for themselves.
constexpr std::size_t OwnDescriptors = 32;
constexpr std::size_t PerMail = 3;        // the pipe to the mail program and the handle its end is waited on
constexpr std::size_t PerStoreRelay = 3;  // the connection to the store and its resolver's pair

std::size_t counted(rlim_t value) {
    return value == RLIM_INFINITY ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(value);
}

}  // namespace

std::size_t DescriptorLimit::raise() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised{limit.rlim_max, limit.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return counted(limit.rlim_cur);
}

std::size_t DescriptorLimit::reserve(const FrontSettings& front, const ServiceLimits& limits) {
    // The read lane has as many connections as the statement workers at most.
    const std::size_t database =
        2 * front.workers + front.eventWorkers + front.accountWorkers + front.storageWorkers + limits.largeReads;
    return OwnDescriptors + database + PerMail + PerStoreRelay * front.storageTransfers + 1;
}

std::size_t DescriptorLimit::connectionsWithin(std::size_t limit, const FrontSettings& front, const ServiceLimits& limits) {
    const std::size_t kept = reserve(front, limits);
    return limit > kept ? (limit - kept) / PerConnection : 0;
}

}  // namespace cloudbridge::service
