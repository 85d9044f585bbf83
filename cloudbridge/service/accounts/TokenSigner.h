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
    std::int64_t expires = 0;  // seconds since 1970
    std::string session{};     // the sign-in's session; empty in a token made before sessions were named
};

/// What an ID token is made for: the session (its account, generation and id), the account's
/// address (empty for an anonymous one), when the session's sign-in happened and whether the
/// address was proven.
struct TokenSubject {
    std::string uid;
    std::int64_t generation = 0;
    std::string email;
    std::chrono::system_clock::time_point authTime;
    bool emailVerified = false;
    std::string session{};
};

/// ID tokens in the accounts service's form: a three-part JWT signed with HMAC-SHA256 under the
/// service's secret (32 bytes or more, from a file), with the standard claims (iss, aud,
/// auth_time, user_id, sub, iat, exp, email and email_verified, firebase.identities and
/// sign_in_provider), a random "jti" so that two tokens of one second differ, the session's
/// generation as "gen" and its id, which the tokens given within it carry, as "sid". A token
/// holds when its header names HS256, its signature, issuer and audience are this service's and
/// it has not expired; whether the session still holds is the store's to say (the account's
/// generation). Checked in constant time. A refresh token names its session too, with a MAC under
/// the same key, so that a revocation finds the session of a token that a renewal has spent.
class TokenSigner {
public:
    static constexpr std::chrono::seconds Lifetime{3600};

    explicit TokenSigner(std::string key, std::string projectId = "cloudbridge");
    std::string issue(const TokenSubject& subject, std::chrono::system_clock::time_point now) const;
    std::optional<SessionClaims> verify(const std::string& token, std::chrono::system_clock::time_point now) const;

    /// A new refresh token of the session: "SESSION.NONCE.MAC", its MAC over the first two parts.
    std::string refreshToken(const std::string& session) const;
    /// The session a refresh token this key made names (live or spent); none for any other text
    /// (a token made before they named their session is known by its stored row alone).
    std::optional<std::string> refreshSession(const std::string& token) const;

    /// Random bytes as base64url text (refresh tokens, mailed codes, user ids).
    static std::string randomText(std::size_t bytes);
    /// SHA-256 of a secret, as hex: what the store keeps of refresh tokens and mailed codes.
    static std::string digest(const std::string& secret);

private:
    std::string mKey;
    std::string mProjectId;
    std::string mIssuer;
    std::string mHeader;  // base64url of the header JSON
};

}  // namespace cloudbridge::service
