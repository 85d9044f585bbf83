#include "cloudbridge/service/records/LargeReadQueue.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace cloudbridge::service {

bool LargeReadQueue::overCap(const Read& read) const {
    const auto keys = read.client.counted();
    return waitingOf(keys[0]) >= mPerClient || waitingOf(keys[1]) >= mPerBlock ||
           (!keys[2].empty() && waitingOf(keys[2]) >= mPerClient);
}

LargeReadQueue::Read LargeReadQueue::take(std::list<Read>::iterator at) {
    Read read = std::move(*at);
    mReads.erase(at);
    mShares.release(read.client);
    return read;
}

void LargeReadQueue::forget() {
    // A client with nothing waiting that used no more than the clock counts as the clock when it
    // comes back, as one forgotten does; with nothing waiting at all, no time decides a turn.
    mShares.forget([this](const ShareOut::Share& client) { return client.turn <= mClock || mReads.empty(); });
    // Newcomers served at the clock leave it where it is, so those served before stay above it:
    // past the bound, the idle ones nearest the clock are forgotten, down to half of it (they
    // then count as the clock, a little before their turn).
    mShares.bound(RememberedPerPlace * mTotal);
}

std::optional<LargeReadQueue::Read> LargeReadQueue::push(Read read) {
    if (overCap(read)) return read;
    count(read);
    mReads.push_back(std::move(read));
    if (mReads.size() <= mTotal) return std::nullopt;
    // Full: the newcomer counted as if it waited, and the greatest weight gives way.
    auto weightOf = [this, order = std::uint64_t(0)](const Read& at) mutable {
        return ShareOut::Weight{holdingOf(at), turnOf(at), order++};
    };
    auto yielding = ShareOut::yielding(mReads.begin(), mReads.end(), weightOf);
    std::optional<Read> out = take(yielding);
    forget();
    return out;
}

std::list<LargeReadQueue::Read>::const_iterator LargeReadQueue::next(const Fits& fits) const {
    auto next = mReads.end();
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (auto at = mReads.begin(); at != mReads.end() && best > mClock; ++at)
        if (const std::int64_t turn = turnOf(*at); turn < best && (!fits || fits(*at))) {
            best = turn;
            next = at;
        }
    return next;
}

const LargeReadQueue::Read* LargeReadQueue::peek(const Fits& fits) const {
    auto found = next(fits);
    return found == mReads.end() ? nullptr : &*found;
}

std::optional<LargeReadQueue::Read> LargeReadQueue::pop(const Fits& fits) {
    auto found = next(fits);
    if (found == mReads.end()) return std::nullopt;
    mClock = turnOf(*found);
    for (const std::string& key : found->client.counted())
        if (!key.empty()) {
            ShareOut::Share& client = clientOf(key);
            client.turn = std::max(client.turn, mClock) + Quantum;
        }
    Read read = take(mReads.erase(found, found));  // an empty erase: the same place, to be changed
    forget();
    return read;
}

std::vector<LargeReadQueue::Read> LargeReadQueue::olderThan(std::int64_t since) {
    std::vector<Read> old;
    while (!mReads.empty() && mReads.front().since < since) old.push_back(take(mReads.begin()));
    if (!old.empty()) forget();
    return old;
}

void LargeReadQueue::spent(const ClientKeys& client, std::int64_t took) {
    // The quantum was charged when its turn came: a read counts that at least.
    if (took <= Quantum) return;
    for (const std::string& key : client.counted())
        if (!key.empty()) clientOf(key).turn += took - Quantum;
    forget();
}

std::vector<LargeReadQueue::Read> LargeReadQueue::takeAll() { return olderThan(INT64_MAX); }

std::int64_t LargeReadQueue::oldest() const { return mReads.empty() ? -1 : mReads.front().since; }

}  // namespace cloudbridge::service
