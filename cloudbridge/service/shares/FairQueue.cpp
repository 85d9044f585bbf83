/*
 * Keeps waiting jobs grouped by client and picks the next by how PoolShares compares the clients'
 * seats; jobs marked own wait in a separate line that goes first. A client's entry is made by its
 * first push and erased by take with its last job, so between calls no entry is empty and front()
 * and back() are valid. What pop begins in mShares is ended by done, so each client job popped
 * needs that call. Nothing here locks.
 */
#include "cloudbridge/service/shares/FairQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace cloudbridge::service {

FairQueue::Job FairQueue::take(Clients::iterator at, bool newest, Clock::time_point now) {
    Client& client = at->second;
    Job job = std::move(newest ? client.jobs.back().job : client.jobs.front().job);
    if (newest) client.jobs.pop_back();
    else client.jobs.pop_front();
    // Copied, since the erase below destroys the client that the reference points to.
    const PoolShares::Seat seat = client.seat;
    if (client.jobs.empty()) mClients.erase(at);
    mShares.leaves(seat, now);
    --mSize;
    return job;
}

std::optional<FairQueue::Job> FairQueue::push(Job job) {
    // Own jobs take no place: they are not counted in mSize and never make another job give way.
    if (job.own) {
        mOwn.push_back(std::move(job));
        return std::nullopt;
    }
    // The line break keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would
    // share a key.
    auto [at, made] = mClients.try_emplace(job.client.address + '\n' + job.client.account);
    Client& client = at->second;
    if (made) client.seat = mShares.seat(job.client);
    mShares.waits(client.seat, job.since);
    // Read before the job is moved into the deque.
    const Clock::time_point now = job.since;
    client.jobs.push_back({++mOrder, std::move(job)});
    // With two places, a third job makes mSize 3 and one is taken out, perhaps this one, which
    // leaves 2.
    if (++mSize <= mPlaces) return std::nullopt;
    // Full: the newcomer counted as if it waited; the client holding most gives way (of equals,
    // the one that leads most, then the newest job).
    auto yielding = mClients.begin();
    for (auto other = std::next(mClients.begin()); other != mClients.end(); ++other)
        if (const int more = mShares.heavier(other->second.seat, yielding->second.seat);
            more > 0 || (more == 0 && other->second.jobs.back().order > yielding->second.jobs.back().order))
            yielding = other;
    Job out = take(yielding, true, now);
    forget(now);
    return out;
}

std::optional<FairQueue::Begun> FairQueue::pop(Clock::time_point now, bool anyway) {
    if (!mOwn.empty()) {
        Begun own{std::move(mOwn.front()), {}};
        mOwn.pop_front();
        return own;
    }
    auto next = mClients.end();
    // Stays at max when no client is held back, so a time here comes only from clients passed
    // over.
    mRetryAt = Clock::time_point::max();
    for (auto at = mClients.begin(); at != mClients.end(); ++at) {
        const Client& client = at->second;
        if (!anyway && !mShares.mayBegin(client.seat, now)) {
            mRetryAt = std::min(mRetryAt, mShares.readyAt(client.seat, now));
            continue;
        }
        const int first = next == mClients.end() ? -1 : mShares.compare(client.seat, next->second.seat);
        // Equal seats go by arrival: first jobs numbered 4 and 7 give the turn to 4.
        if (first < 0 || (first == 0 && client.jobs.front().order < next->second.jobs.front().order)) next = at;
    }
    if (next == mClients.end()) return std::nullopt;
    const PoolShares::Seat seat = next->second.seat;
    mShares.begin(seat, now);  // running before it leaves its place, so that none of its places is forgotten
    Begun begun{take(next, false, now), seat};
    forget(now);
    return begun;
}

void FairQueue::done(const Begun& begun, Clock::duration took, Clock::time_point now) {
    // An own job was popped with an empty seat and never begun in mShares, so there is nothing to
    // end.
    if (begun.job.own) return;
    mShares.end(begun.seat, took, now);
    forget(now);
}

std::vector<FairQueue::Job> FairQueue::olderThan(Clock::time_point since, Clock::time_point now) {
    std::vector<Job> old;
    for (auto at = mClients.begin(); at != mClients.end();) {
        auto here = at++;  // taking a client's last job removes it
        while (true) {
            // Read before take, which erases the client with its last job and leaves `here`
            // invalid.
            const bool last = here->second.jobs.size() == 1;
            if (here->second.jobs.front().job.since >= since) break;
            old.push_back(take(here, false, now));
            if (last) break;
        }
    }
    if (!old.empty()) forget(now);
    return old;
}

}  // namespace cloudbridge::service
