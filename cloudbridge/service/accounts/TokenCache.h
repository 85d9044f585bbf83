#pragma once

#include "cloudbridge/service/accounts/TokenSigner.h"

#include <chrono>
#include <string>
#include <unordered_map>

namespace cloudbridge::service {

/// The ID tokens a worker has found valid, until they expire: a client sends the same token
/// with every call for an hour, and checking its signature and claims each time costs more than
/// the call's statement. One per worker thread (no lock). Whether the session still holds is
/// checked by each statement all the same.
class TokenCache {
public:
    static constexpr std::size_t MaxTokens = 4096;

    explicit TokenCache(const TokenSigner& signer) : mSigner(signer) {}

    std::optional<SessionClaims> verify(const std::string& token, std::chrono::system_clock::time_point now);

private:
    struct Held {
        SessionClaims claims;
        std::int64_t expires;
    };

    const TokenSigner& mSigner;
    std::unordered_map<std::string, Held> mHeld;
};

}  // namespace cloudbridge::service
