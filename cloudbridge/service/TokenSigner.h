#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace cloudbridge::service {

/// Who a valid token speaks for: the account and the generation of its sessions when the token
/// was made (a password change or reset moves the account's generation on, which ends them).
struct SessionClaims {
    std::string uid;
    std::int64_t generation = 0;
};

/// Signed, expiring access tokens: base64url("uid.generation.expiry") "." base64url(HMAC-SHA256).
/// The key is the service's secret (32 bytes or more, from a file); any change to a token, or
/// its expiry passing, makes it invalid. Checked in constant time. Whether the session still
/// holds is the store's to say (the account's generation).
class TokenSigner {
public:
    static constexpr std::chrono::seconds Lifetime{3600};

    explicit TokenSigner(std::string key);
    std::string issue(const SessionClaims& claims, std::chrono::system_clock::time_point now) const;
    std::optional<SessionClaims> verify(const std::string& token, std::chrono::system_clock::time_point now) const;

    /// Random bytes as base64url text (refresh tokens, reset codes, user ids).
    static std::string randomText(std::size_t bytes);
    /// SHA-256 of a secret, as hex: what the store keeps of refresh tokens and reset codes.
    static std::string digest(const std::string& secret);

private:
    std::string mKey;
};

}  // namespace cloudbridge::service
