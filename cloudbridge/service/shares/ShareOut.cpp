/*
 * Counts places per key in one map: hold and release move a client's keys up and down together,
 * and find hands out pointers into that map, which holding and turn reduce to one figure. Each
 * hold needs one release for the same client. Parts at zero stay until release, forget or bound
 * drops them, and none of these drops a part that still holds.
 */
#include "cloudbridge/service/shares/ShareOut.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cloudbridge::service {

void ShareOut::hold(const ClientKeys& client, std::int64_t turn) {
    for (const std::string& key : client.counted())
        if (!key.empty()) ++at(key, turn).holding;
}

void ShareOut::release(const ClientKeys& client, Emptied emptied) {
    for (const std::string& key : client.counted()) {
        auto found = key.empty() ? mShares.end() : mShares.find(key);
        if (found == mShares.end()) continue;
        // Stops at zero: the count is unsigned, and one release too many would wrap it round to a
        // huge holding.
        if (found->second.holding > 0) --found->second.holding;
        if (emptied == Emptied::Forgotten && found->second.holding == 0) mShares.erase(found);
    }
}

ShareOut::Holder ShareOut::find(const ClientKeys& client) const {
    Holder holder{};
    const auto& keys = client.counted();
    // The map's elements do not move when it grows, so these pointers outlast later insertions and
    // end only when their key is erased.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (auto found = keys[i].empty() ? mShares.end() : mShares.find(keys[i]); found != mShares.end())
            holder[i] = &found->second;
    return holder;
}

ShareOut::Share& ShareOut::at(const std::string& key, std::int64_t turn) {
    auto [share, made] = mShares.try_emplace(key);
    if (made) share->second.turn = turn;
    return share->second;
}

std::size_t ShareOut::holdingOf(const std::string& key) const {
    auto found = mShares.find(key);
    return found == mShares.end() ? 0 : found->second.holding;
}

std::size_t ShareOut::holding(const Holder& holder) {
    std::size_t most = 0;
    for (const Share* share : holder)
        if (share) most = std::max(most, share->holding);
    return most;
}

std::int64_t ShareOut::turn(const Holder& holder, std::int64_t least) {
    std::int64_t latest = least;
    for (const Share* share : holder)
        if (share) latest = std::max(latest, share->turn);
    return latest;
}

void ShareOut::bound(std::size_t most) {
    if (mShares.size() <= most) return;
    // Down to half the bound at once, so that this pass comes seldom.
    std::vector<std::pair<std::int64_t, std::string>> idle;
    for (const auto& [key, share] : mShares)
        if (share.holding == 0) idle.emplace_back(share.turn, key);
    // With a bound of 100 and 101 keys, 51 go and 50 stay; if only 20 are idle, just those 20 go.
    const std::size_t excess = std::min(idle.size(), mShares.size() - most / 2);
    std::nth_element(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(excess), idle.end());
    for (std::size_t at = 0; at < excess; ++at) mShares.erase(idle[at].second);
}

}  // namespace cloudbridge::service
