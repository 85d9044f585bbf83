#include "cloudbridge/service/FairQueue.h"

#include <algorithm>

namespace cloudbridge::service {

std::uint64_t FairQueue::turnOf(const Client& client) {
    std::uint64_t turn = 0;
    for (const Count* count : client.counts)
        if (count) turn = std::max(turn, count->served);
    return turn;
}

std::size_t FairQueue::holdingOf(const Client& client) {
    std::size_t most = 0;
    for (const Count* count : client.counts)
        if (count) most = std::max(most, count->waiting);
    return most;
}

FairQueue::Job FairQueue::take(Clients::iterator at, bool newest) {
    Client& client = at->second;
    Job job = std::move(newest ? client.jobs.back().job : client.jobs.front().job);
    if (newest) client.jobs.pop_back();
    else client.jobs.pop_front();
    for (Count* count : client.counts)
        if (count) --count->waiting;
    if (client.jobs.empty()) mClients.erase(at);
    --mSize;
    return job;
}

void FairQueue::forget() {
    if (mCounts.size() <= RememberedPerPlace * mPlaces) return;
    // Down to half the bound at once, so that this pass comes seldom: those served longest ago
    // go first, to count as never served (they are the nearest to that).
    std::vector<std::uint64_t> idle;
    for (const auto& [_, count] : mCounts)
        if (count.waiting == 0) idle.push_back(count.served);
    const std::size_t drop = std::min(idle.size(), mCounts.size() - RememberedPerPlace * mPlaces / 2);
    if (drop == 0) return;
    std::nth_element(idle.begin(), idle.begin() + std::ptrdiff_t(drop - 1), idle.end());
    const std::uint64_t last = idle[drop - 1];
    std::erase_if(mCounts, [last](const auto& count) { return count.second.waiting == 0 && count.second.served <= last; });
}

std::optional<FairQueue::Job> FairQueue::push(Job job) {
    const auto& keys = job.client.counted();
    auto [at, made] = mClients.try_emplace(keys[0] + '\n' + keys[1] + '\n' + keys[2]);
    Client& client = at->second;
    if (made)
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!keys[i].empty()) client.counts[i] = &mCounts[keys[i]];
    for (Count* count : client.counts)
        if (count) ++count->waiting;
    client.jobs.push_back({++mOrder, std::move(job)});
    if (++mSize <= mPlaces) return std::nullopt;
    // Full: the newcomer counted as if it waited, and the greatest weight gives way.
    auto yielding = mClients.end();
    Weight most{};
    for (auto other = mClients.begin(); other != mClients.end(); ++other)
        if (const Weight weight{holdingOf(other->second), turnOf(other->second), other->second.jobs.back().order};
            yielding == mClients.end() || weight > most) {
            most = weight;
            yielding = other;
        }
    Job out = take(yielding, true);
    forget();
    return out;
}

std::optional<FairQueue::Job> FairQueue::pop() {
    auto next = mClients.end();
    std::pair<std::uint64_t, std::uint64_t> best{};
    for (auto at = mClients.begin(); at != mClients.end(); ++at)
        if (const std::pair turn{turnOf(at->second), at->second.jobs.front().order}; next == mClients.end() || turn < best) {
            best = turn;
            next = at;
        }
    if (next == mClients.end()) return std::nullopt;
    ++mRound;
    for (Count* count : next->second.counts)
        if (count) count->served = mRound;
    Job job = take(next, false);
    forget();
    return job;
}

std::vector<FairQueue::Job> FairQueue::olderThan(Clock::time_point since) {
    std::vector<Job> old;
    for (auto at = mClients.begin(); at != mClients.end();) {
        auto here = at++;  // taking a client's last job removes it
        while (here != mClients.end() && here->second.jobs.front().job.since < since) {
            const bool last = here->second.jobs.size() == 1;
            old.push_back(take(here, false));
            if (last) here = mClients.end();
        }
    }
    if (!old.empty()) forget();
    return old;
}

}  // namespace cloudbridge::service
