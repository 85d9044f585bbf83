/*
 * Keeps clients ordered from latest seen to longest ago, one place each, so the first two places
 * tell who else was seen recently.
 */
#include "cloudbridge/service/front/LatestClients.h"

#include <algorithm>

namespace cloudbridge::service {

void LatestClients::seen(const std::string& who, std::int64_t now) {
    auto at = std::find_if(mLatest.begin(), mLatest.end(), [&](const Latest& latest) { return latest.first == who; });
    if (at == mLatest.end()) at = std::prev(mLatest.end());  // the one seen longest ago gives way
    std::rotate(mLatest.begin(), at, std::next(at));
    mLatest.front() = {who, now};
}

void LatestClients::movedOn(const std::string& who) {
    const auto at = std::find_if(mLatest.begin(), mLatest.end(), [&](const Latest& latest) { return latest.first == who; });
    if (at == mLatest.end()) return;
    // Keeps the others' order; the emptied place, now last, goes to the next newcomer.
    std::rotate(at, std::next(at), mLatest.end());
    mLatest.back() = {};
}

bool LatestClients::othersSeen(const std::string& who, std::int64_t now) const {
    // With A then B in front, asking for A checks B, asking for C checks A.
    return recent(mLatest[0].first != who ? mLatest[0] : mLatest[1], now);
}

bool LatestClients::manySeen(std::int64_t now) const { return recent(mLatest[1], now); }

}  // namespace cloudbridge::service
