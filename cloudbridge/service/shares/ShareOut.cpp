#include "cloudbridge/service/shares/ShareOut.h"

namespace cloudbridge::service {

void ShareOut::hold(const ClientKeys& client) {
    for (const std::string& key : client.counted())
        if (!key.empty()) ++mHolding[key];
}

void ShareOut::release(const ClientKeys& client) {
    for (const std::string& key : client.counted()) {
        auto found = key.empty() ? mHolding.end() : mHolding.find(key);
        if (found != mHolding.end() && --found->second == 0) mHolding.erase(found);
    }
}

std::size_t ShareOut::holdingOf(const std::string& key) const {
    auto found = mHolding.find(key);
    return found == mHolding.end() ? 0 : found->second;
}

}  // namespace cloudbridge::service
