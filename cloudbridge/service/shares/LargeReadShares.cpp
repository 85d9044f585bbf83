/*
 * Decides when a large read may begin by weighing credits of time, one for the whole and one for
 * each remembered client key. The checks change nothing: they work out a credit's refill from its
 * stored balance and time, and a key not in the map passes as if its credit were full. Beginning a
 * read only counts it and makes missing entries. Its time is charged when it ends, which needs the
 * same keys so that the running counts fall back, and entries full again are then dropped.
 */
#include "cloudbridge/service/shares/LargeReadShares.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cloudbridge::service {

double LargeReadShares::Credit::refilled(std::int64_t now, double rate) const {
    // Capped, so idle time past a full credit is not saved up: 90000 µs left at a rate of 0.25 are
    // full after 40000 µs.
    return std::min<double>(Burst, left + static_cast<double>(now - since) * rate);
}

std::int64_t LargeReadShares::readyOf(const Credit& credit, double rate, double least, std::int64_t now) {
    const double left = credit.refilled(now, rate);
    // Rounded up so that the wait is not too short: 5000 µs owed, with `least` 0 and a rate of
    // 0.0625, take 80000 µs.
    return left >= least ? now : now + static_cast<std::int64_t>(std::ceil((least - left) / rate));
}

bool LargeReadShares::roomFor(const ClientKeys& client, double least, std::int64_t now) const {
    if (mAll.refilled(now, Share) < least) return false;
    for (const std::string& key : client.counted())
        if (auto found = key.empty() ? mClients.end() : mClients.find(key);
            found != mClients.end() && found->second.running >= mPerClient)
            return false;
    return true;
}

bool LargeReadShares::creditsHold(const ClientKeys& client, double least, std::int64_t now) const {
    for (const std::string& key : client.counted())
        if (auto found = key.empty() ? mClients.end() : mClients.find(key);
            found != mClients.end() && found->second.refilled(now, ClientShare) < least)
            return false;
    return true;
}

bool LargeReadShares::mayBegin(const ClientKeys& client, std::int64_t now) const {
    return roomFor(client, 0, now) && creditsHold(client, 0, now);
}

bool LargeReadShares::maySpare(const ClientKeys& client, bool alone, std::int64_t now) const {
    // With four connections a spare read begins only while fewer than three run.
    return mRunning < mSpare && roomFor(client, Reserve, now) && (alone || creditsHold(client, -Slack, now));
}

// Weighs credits alone, not the client's running reads, so mayBegin may still refuse at this time.
std::int64_t LargeReadShares::shareReadyAt(const ClientKeys& client, std::int64_t now) const {
    std::int64_t ready = readyOf(mAll, Share, 0, now);
    for (const std::string& key : client.counted())
        if (auto found = key.empty() ? mClients.end() : mClients.find(key); found != mClients.end())
            ready = std::max(ready, readyOf(found->second, ClientShare, 0, now));
    return ready;
}

std::int64_t LargeReadShares::spareReadyAt(const ClientKeys& client, bool alone, std::int64_t now) const {
    if (mRunning >= mSpare) return INT64_MAX;  // not before a read ends
    std::int64_t ready = readyOf(mAll, Share, Reserve, now);
    if (alone) return ready;
    for (const std::string& key : client.counted())
        if (auto found = key.empty() ? mClients.end() : mClients.find(key); found != mClients.end())
            ready = std::max(ready, readyOf(found->second, ClientShare, -Slack, now));
    return ready;
}

std::int64_t LargeReadShares::readyAt(const ClientKeys& client, bool alone, std::int64_t now) const {
    return std::min(shareReadyAt(client, now), spareReadyAt(client, alone, now));
}

bool LargeReadShares::othersAbout(const ClientKeys& client) const {
    // The count is 0 or 1, which takes the client's own address out of the total if it is
    // remembered.
    return mAddresses > mClients.count(client.counted()[0]);
}

void LargeReadShares::begin(const ClientKeys& client, std::int64_t now) {
    ++mRunning;
    for (const std::string& key : client.counted()) {
        if (key.empty()) continue;
        auto [credit, made] = mClients.try_emplace(key);
        // An entry already there keeps its debt and its refill time.
        if (made) {
            credit->second.since = now;
            if (isAddress(key)) ++mAddresses;
        }
        ++credit->second.running;
    }
}

void LargeReadShares::end(const ClientKeys& client, std::int64_t began, std::int64_t now, Way way) {
    const double spent = static_cast<double>(now - began);
    const auto spend = [&](Credit& credit, double rate, double owed) {
        credit.left = credit.refilled(now, rate) - owed;
        credit.since = now;
    };
    spend(mAll, Share, spent);
    if (mRunning > 0) --mRunning;
    // A read of 1000000 µs leaves the whole at -100000, even again after 400000 µs, while the
    // client's own debt has no such floor.
    mAll.left = std::max<double>(mAll.left, -Burst);
    // Time no one else asked for is owed only as far as it was costly, and not at all alone.
    const double owed = way == Way::Share   ? spent
                        : way == Way::Spare ? std::max<double>(0, spent - static_cast<double>(Slack))
                                            : 0;
    for (const std::string& key : client.counted())
        if (auto found = key.empty() ? mClients.end() : mClients.find(key); found != mClients.end()) {
            spend(found->second, ClientShare, owed);
            if (found->second.running > 0) --found->second.running;
        }
    // Must follow the decrements above, since an entry with a read running is kept.
    forget(now);
}

void LargeReadShares::forget(std::int64_t now) {
    // A client with nothing running and its credit full again is as one never seen.
    for (auto at = mClients.begin(); at != mClients.end();) {
        if (at->second.running > 0 || at->second.refilled(now, ClientShare) < Burst) {
            ++at;
            continue;
        }
        if (isAddress(at->first)) --mAddresses;
        at = mClients.erase(at);
    }
}

}  // namespace cloudbridge::service
