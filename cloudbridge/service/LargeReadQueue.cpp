#include "cloudbridge/service/LargeReadQueue.h"

#include <algorithm>
#include <limits>

namespace cloudbridge::service {

std::size_t LargeReadQueue::waitingOf(const std::string& key) const {
    auto found = mClients.find(key);
    return found == mClients.end() ? 0 : found->second.waiting;
}

std::uint64_t LargeReadQueue::turnOf(const Read& read) const {
    std::uint64_t turn = 0;
    for (const std::string& key : read.client.counted())
        if (auto found = mClients.find(key); !key.empty() && found != mClients.end())
            turn = std::max(turn, found->second.served);
    return turn;
}

std::size_t LargeReadQueue::holdingOf(const Read& read) const {
    std::size_t most = 0;
    for (const std::string& key : read.client.counted())
        if (!key.empty()) most = std::max(most, waitingOf(key));
    return most;
}

bool LargeReadQueue::overCap(const Read& read) const {
    const auto keys = read.client.counted();
    return waitingOf(keys[0]) >= mPerClient || waitingOf(keys[1]) >= mPerBlock ||
           (!keys[2].empty() && waitingOf(keys[2]) >= mPerClient);
}

void LargeReadQueue::count(const Read& read) {
    for (const std::string& key : read.client.counted())
        if (!key.empty()) ++mClients[key].waiting;
}

LargeReadQueue::Read LargeReadQueue::take(std::list<Read>::iterator at) {
    Read read = std::move(*at);
    mReads.erase(at);
    for (const std::string& key : read.client.counted())
        if (auto client = mClients.find(key); !key.empty() && client != mClients.end()) --client->second.waiting;
    return read;
}

void LargeReadQueue::forget() {
    // A client with nothing waiting, served before every read that waits was last served, would
    // go first when it comes back, as one forgotten does; a read never served keeps them all.
    std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
    for (const Read& read : mReads) least = std::min(least, turnOf(read));
    std::erase_if(mClients, [least](const auto& client) {
        return client.second.waiting == 0 && client.second.served < least;
    });
}

std::optional<LargeReadQueue::Read> LargeReadQueue::push(Read read) {
    if (overCap(read)) return read;
    if (mReads.size() < mTotal) {
        count(read);
        mReads.push_back(std::move(read));
        return std::nullopt;
    }
    // Full: the newcomer counted as if it waited, and the greatest weight gives way.
    count(read);
    const Weight newcomer{holdingOf(read), turnOf(read), mReads.size()};
    auto yielding = mReads.end();
    Weight most = newcomer;
    std::size_t order = 0;
    for (auto at = mReads.begin(); at != mReads.end(); ++at, ++order)
        if (const Weight weight{holdingOf(*at), turnOf(*at), order}; weight > most) {
            most = weight;
            yielding = at;
        }
    mReads.push_back(std::move(read));
    std::optional<Read> out = take(yielding == mReads.end() ? std::prev(mReads.end()) : yielding);
    forget();
    return out;
}

std::list<LargeReadQueue::Read>::const_iterator LargeReadQueue::next(const Fits& fits) const {
    auto next = mReads.end();
    std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
    for (auto at = mReads.begin(); at != mReads.end() && best > 0; ++at)
        if (const std::uint64_t turn = turnOf(*at); turn < best && (!fits || fits(*at))) {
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
    ++mRound;
    for (const std::string& key : found->client.counted())
        if (!key.empty()) mClients[key].served = mRound;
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

std::vector<LargeReadQueue::Read> LargeReadQueue::takeAll() { return olderThan(INT64_MAX); }

std::int64_t LargeReadQueue::oldest() const { return mReads.empty() ? -1 : mReads.front().since; }

}  // namespace cloudbridge::service
