#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace cloudbridge::service {

/// Signed, expiring access tokens: base64url("uid.expiry") "." base64url(HMAC-SHA256). The key
/// is the service's secret (32 bytes or more, from a file); any change to a token, or its
/// expiry passing, makes it invalid. Checked in constant time.
class TokenSigner {
public:
    static constexpr std::chrono::seconds Lifetime{3600};

    explicit TokenSigner(std::string key);
    std::string issue(const std::string& uid, std::chrono::system_clock::time_point now) const;
    std::optional<std::string> verify(const std::string& token, std::chrono::system_clock::time_point now) const;

    /// Random bytes as base64url text (refresh tokens, reset codes, user ids).
    static std::string randomText(std::size_t bytes);
    /// SHA-256 of a secret, as hex: what the store keeps of refresh tokens and reset codes.
    static std::string digest(const std::string& secret);

private:
    std::string mKey;
};

}  // namespace cloudbridge::service
