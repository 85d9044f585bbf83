#include "cloudbridge/service/LargeReadQueue.h"

#include <algorithm>

namespace cloudbridge::service {

std::size_t LargeReadQueue::waitingOf(const std::string& key) const {
    auto found = mClients.find(key);
    return found == mClients.end() ? 0 : found->second.waiting;
}

void LargeReadQueue::count(const Read& read) {
    ++mClients[addressKey(read)].waiting;
    ++mClients[accountKey(read)].waiting;
}

LargeReadQueue::Read LargeReadQueue::take(std::list<Read>::iterator at) {
    Read read = std::move(*at);
    mReads.erase(at);
    for (const std::string& key : {addressKey(read), accountKey(read)}) {
        auto client = mClients.find(key);
        if (client != mClients.end() && --client->second.waiting == 0) mClients.erase(client);
    }
    return read;
}

std::optional<LargeReadQueue::Read> LargeReadQueue::push(Read read) {
    const std::size_t mine = std::max(waitingOf(addressKey(read)), waitingOf(accountKey(read)));
    if (mine >= mPerClient) return read;
    if (mReads.size() >= mTotal) {
        // The client holding the most places gives up its newest read, when it holds more.
        const std::string* most = nullptr;
        std::size_t held = 0;
        for (const auto& [key, client] : mClients)
            if (client.waiting > held) {
                held = client.waiting;
                most = &key;
            }
        if (!most || held <= mine + 1) return read;
        const std::string key = *most;
        auto newest = std::find_if(mReads.rbegin(), mReads.rend(), [&](const Read& waiting) {
            return addressKey(waiting) == key || accountKey(waiting) == key;
        });
        std::optional<Read> pushedOut = take(std::prev(newest.base()));
        count(read);
        mReads.push_back(std::move(read));
        return pushedOut;
    }
    count(read);
    mReads.push_back(std::move(read));
    return std::nullopt;
}

std::optional<LargeReadQueue::Read> LargeReadQueue::pop() {
    if (mReads.empty()) return std::nullopt;
    auto turnOf = [this](const Read& read) {
        return std::max(mClients[addressKey(read)].served, mClients[accountKey(read)].served);
    };
    auto next = mReads.begin();
    std::uint64_t best = turnOf(*next);
    for (auto at = std::next(mReads.begin()); at != mReads.end() && best > 0; ++at)
        if (const std::uint64_t turn = turnOf(*at); turn < best) {
            best = turn;
            next = at;
        }
    ++mRound;
    mClients[addressKey(*next)].served = mRound;
    mClients[accountKey(*next)].served = mRound;
    return take(next);
}

std::vector<LargeReadQueue::Read> LargeReadQueue::olderThan(std::int64_t since) {
    std::vector<Read> old;
    while (!mReads.empty() && mReads.front().since < since) old.push_back(take(mReads.begin()));
    return old;
}

std::vector<LargeReadQueue::Read> LargeReadQueue::takeAll() { return olderThan(INT64_MAX); }

std::int64_t LargeReadQueue::oldest() const { return mReads.empty() ? -1 : mReads.front().since; }

}  // namespace cloudbridge::service
