#include "cloudbridge/service/shares/FairQueue.h"

namespace cloudbridge::service {

FairQueue::Job FairQueue::take(Clients::iterator at, bool newest) {
    Client& client = at->second;
    Job job = std::move(newest ? client.jobs.back().job : client.jobs.front().job);
    if (newest) client.jobs.pop_back();
    else client.jobs.pop_front();
    mShares.release(job.client);
    if (client.jobs.empty()) mClients.erase(at);
    --mSize;
    return job;
}

std::optional<FairQueue::Job> FairQueue::push(Job job) {
    const auto& keys = job.client.counted();
    auto [at, made] = mClients.try_emplace(keys[0] + '\n' + keys[1] + '\n' + keys[2]);
    Client& client = at->second;
    mShares.hold(job.client);
    if (made) client.shares = mShares.find(job.client);
    client.jobs.push_back({++mOrder, std::move(job)});
    if (++mSize <= mPlaces) return std::nullopt;
    // Full: the newcomer counted as if it waited, and the greatest weight gives way.
    auto yielding = ShareOut::yielding(mClients.begin(), mClients.end(), [](const auto& other) {
        const ShareOut::Holder& shares = other.second.shares;
        return ShareOut::Weight{ShareOut::holding(shares), ShareOut::turn(shares), other.second.jobs.back().order};
    });
    Job out = take(yielding, true);
    forget();
    return out;
}

std::optional<FairQueue::Job> FairQueue::pop() {
    auto next = mClients.end();
    std::pair<std::int64_t, std::uint64_t> best{};
    for (auto at = mClients.begin(); at != mClients.end(); ++at)
        if (const std::pair turn{ShareOut::turn(at->second.shares), at->second.jobs.front().order};
            next == mClients.end() || turn < best) {
            best = turn;
            next = at;
        }
    if (next == mClients.end()) return std::nullopt;
    ++mRound;
    for (const std::string& key : next->second.jobs.front().job.client.counted())
        if (!key.empty()) mShares.at(key).turn = mRound;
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
