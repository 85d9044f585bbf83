#pragma once

#include "cloudbridge/service/accounts/TokenSigner.h"

#include <chrono>
#include <string>
#include <unordered_map>

namespace cloudbridge::service {

/// The ID tokens a worker has found valid, until they expire: a client sends the same token
/// with every call for an hour, and checking its signature and claims each time costs more than
/// the call's statement. One per worker thread (no lock). It keeps the signature's verdict
/// alone: whether the session still holds (not revoked, its account there, not disabled and of
/// the token's generation) is asked of the database by each statement that does a call's work
/// (session_holder, AccountFunctions), so that a session's end reaches every worker and process at once.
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
