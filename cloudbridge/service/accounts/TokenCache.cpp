/*
 * Answers repeated tokens from memory and asks the signer only about those not held or past their
 * expiry.
 */
#include "cloudbridge/service/accounts/TokenCache.h"

namespace cloudbridge::service {

std::optional<SessionClaims> TokenCache::verify(const std::string& token, std::chrono::system_clock::time_point now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    if (auto found = mHeld.find(token); found != mHeld.end()) {
        if (seconds < found->second.expires) return found->second.claims;
        mHeld.erase(found);
    }
    auto claims = mSigner.verify(token, now);
    if (!claims) return std::nullopt;
    // A full cache is emptied whole; tokens still in use come back at the cost of one signature
    // check each.
    if (mHeld.size() >= MaxTokens) mHeld.clear();
    mHeld.emplace(token, Held{*claims, claims->expires});
    return claims;
}

}  // namespace cloudbridge::service
