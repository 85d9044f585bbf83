#include "cloudbridge/service/LargeReadQueue.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace cloudbridge::service {

std::size_t LargeReadQueue::waitingOf(const std::string& key) const {
    auto found = mClients.find(key);
    return found == mClients.end() ? 0 : found->second.waiting;
}

std::int64_t LargeReadQueue::turnOf(const Read& read) const {
    std::int64_t turn = mClock;
    for (const std::string& key : read.client.counted())
        if (auto found = mClients.find(key); !key.empty() && found != mClients.end())
            turn = std::max(turn, found->second.used);
    return turn;
}

LargeReadQueue::Client& LargeReadQueue::clientOf(const std::string& key) {
    auto [client, made] = mClients.try_emplace(key);
    if (made) client->second.used = mClock;
    return client->second;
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
        if (!key.empty()) ++clientOf(key).waiting;
}

LargeReadQueue::Read LargeReadQueue::take(std::list<Read>::iterator at) {
    Read read = std::move(*at);
    mReads.erase(at);
    for (const std::string& key : read.client.counted())
        if (auto client = mClients.find(key); !key.empty() && client != mClients.end()) --client->second.waiting;
    return read;
}

void LargeReadQueue::forget() {
    // A client with nothing waiting that used no more than the clock counts as the clock when it
    // comes back, as one forgotten does; with nothing waiting at all, no time decides a turn.
    std::erase_if(mClients, [this](const auto& client) {
        return client.second.waiting == 0 && (client.second.used <= mClock || mReads.empty());
    });
    // Newcomers served at the clock leave it where it is, so those served before stay above it:
    // past the bound, the idle ones nearest the clock are forgotten, down to half of it (they
    // then count as the clock, a little before their turn).
    const std::size_t most = RememberedPerPlace * mTotal;
    if (mClients.size() <= most) return;
    std::vector<std::pair<std::int64_t, std::string>> idle;
    for (const auto& [key, client] : mClients)
        if (client.waiting == 0) idle.emplace_back(client.used, key);
    const std::size_t excess = std::min(idle.size(), mClients.size() - most / 2);
    std::nth_element(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(excess), idle.end());
    for (std::size_t at = 0; at < excess; ++at) mClients.erase(idle[at].second);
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
            Client& client = clientOf(key);
            client.used = std::max(client.used, mClock) + Quantum;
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
        if (!key.empty()) clientOf(key).used += took - Quantum;
    forget();
}

std::vector<LargeReadQueue::Read> LargeReadQueue::takeAll() { return olderThan(INT64_MAX); }

std::int64_t LargeReadQueue::oldest() const { return mReads.empty() ? -1 : mReads.front().since; }

}  // namespace cloudbridge::service
