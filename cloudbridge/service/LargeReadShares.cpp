#include "cloudbridge/service/LargeReadShares.h"

#include <algorithm>
#include <cmath>

namespace cloudbridge::service {

double LargeReadShares::Credit::refilled(std::int64_t now, double rate) const {
    return std::min<double>(Burst, left + static_cast<double>(now - since) * rate);
}

std::int64_t LargeReadShares::readyOf(const Credit& credit, double rate, std::int64_t now) {
    const double left = credit.refilled(now, rate);
    return left >= 0 ? now : now + static_cast<std::int64_t>(std::ceil(-left / rate));
}

bool LargeReadShares::mayBegin(const ClientKeys& client, std::int64_t now) const {
    if (readyAt(client, now) > now) return false;
    for (const std::string& key : client.counted())
        if (auto found = key.empty() ? mClients.end() : mClients.find(key);
            found != mClients.end() && found->second.running >= mPerClient)
            return false;
    return true;
}

std::int64_t LargeReadShares::readyAt(const ClientKeys& client, std::int64_t now) const {
    std::int64_t ready = readyOf(mAll, Share, now);
    for (const std::string& key : client.counted())
        if (auto found = key.empty() ? mClients.end() : mClients.find(key); found != mClients.end())
            ready = std::max(ready, readyOf(found->second, ClientShare, now));
    return ready;
}

void LargeReadShares::begin(const ClientKeys& client, std::int64_t now) {
    for (const std::string& key : client.counted()) {
        if (key.empty()) continue;
        auto [credit, made] = mClients.try_emplace(key);
        if (made) credit->second.since = now;
        ++credit->second.running;
    }
}

void LargeReadShares::end(const ClientKeys& client, std::int64_t began, std::int64_t now) {
    const double spent = static_cast<double>(now - began);
    const auto spend = [&](Credit& credit, double rate) {
        credit.left = credit.refilled(now, rate) - spent;
        credit.since = now;
    };
    spend(mAll, Share);
    mAll.left = std::max<double>(mAll.left, -Burst);
    for (const std::string& key : client.counted())
        if (auto found = key.empty() ? mClients.end() : mClients.find(key); found != mClients.end()) {
            spend(found->second, ClientShare);
            if (found->second.running > 0) --found->second.running;
        }
    // A client with nothing running and its credit full again is as one never seen.
    std::erase_if(mClients, [&](const auto& client) {
        return client.second.running == 0 && client.second.refilled(now, ClientShare) >= Burst;
    });
}

}  // namespace cloudbridge::service
