/*
 * Builds and checks two kinds of signed text under one key: ID tokens and refresh tokens. The
 * constructor derives the issuer and the encoded header once; issue() then appends the claims and
 * a MAC over both, and verify() checks that MAC before it parses what the MAC covers.
 * refreshToken() and refreshSession() are the matching pair for refresh tokens, with a prefix in
 * the MAC's input. No member changes after construction, and a text that fails a check yields
 * nullopt whatever the reason.
 */
#include "cloudbridge/service/accounts/TokenSigner.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/base/Crypto.h"

#include <stdexcept>

namespace cloudbridge::service {

namespace {

constexpr std::size_t MaxTokenBytes = 4096;
constexpr std::int64_t IssueSkewSeconds = 300;  // seconds a token's "iat" may lie ahead of the service's clock

std::int64_t jwtSeconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

platform::Value jwtText(const std::string& value) { return platform::Value(common::String::fromUtf8(value)); }

// A claim of another type counts as a missing one, so callers need a single test for both.
std::optional<std::string> member(const platform::ValueDictionary& claims, const char16_t* name) {
    auto found = claims.find(name);
    if (found == claims.end() || !found->second.text()) return std::nullopt;
    return found->second.text()->toUtf8();
}

std::optional<std::int64_t> whole(const platform::ValueDictionary& claims, const char16_t* name) {
    auto found = claims.find(name);
    if (found == claims.end()) return std::nullopt;
    return found->second.integer();
}

std::optional<platform::ValueDictionary> part(std::string_view encoded) {
    auto decoded = Crypto::unbase64url(encoded);
    auto value = decoded ? JsonDocument::read(*decoded) : std::nullopt;
    if (!value || !value->dictionary()) return std::nullopt;
    return *value->dictionary();
}

}  // namespace

// The issuer is built from mProjectId, not from the parameter, which has been moved from by then;
// this relies on mProjectId being declared before mIssuer.
TokenSigner::TokenSigner(std::string key, std::string projectId)
    : mKey(std::move(key)), mProjectId(std::move(projectId)), mIssuer("https://securetoken.google.com/" + mProjectId) {
    if (mKey.size() < 32) throw std::invalid_argument("token key shorter than 32 bytes");
    // The key id is the first 8 bytes of the key's digest as 16 hex digits: it changes with the
    // key without showing it. The header depends on nothing else that varies, so it is encoded
    // once for all tokens.
    const std::string keyId = Crypto::hex(Crypto::sha256(mKey)).substr(0, 16);
    mHeader = Crypto::base64url(JsonDocument::write(platform::Value(platform::ValueDictionary{
        {u"alg", jwtText("HS256")}, {u"kid", jwtText(keyId)}, {u"typ", jwtText("JWT")}})));
}

std::string TokenSigner::issue(const TokenSubject& subject, std::chrono::system_clock::time_point now) const {
    // An empty address decides the whole shape of the token: no identities, no email claims, and
    // "anonymous" as the provider.
    const bool anonymous = subject.email.empty();
    platform::ValueDictionary identities;
    if (!anonymous) identities.insert_or_assign(u"email", platform::Value(platform::ValueList{jwtText(subject.email)}));
    platform::ValueDictionary claims{
        {u"iss", jwtText(mIssuer)}, {u"aud", jwtText(mProjectId)},
        {u"auth_time", platform::Value(jwtSeconds(subject.authTime))}, {u"user_id", jwtText(subject.uid)},
        {u"sub", jwtText(subject.uid)}, {u"iat", platform::Value(jwtSeconds(now))},
        {u"exp", platform::Value(jwtSeconds(now + Lifetime))}, {u"jti", jwtText(Crypto::randomText(12))},
        {u"gen", platform::Value(subject.generation)}, {u"sid", jwtText(subject.session)},
        {u"firebase", platform::Value(platform::ValueDictionary{
                          {u"identities", platform::Value(identities)},
                          {u"sign_in_provider", jwtText(anonymous ? "anonymous" : "password")}})}};
    if (anonymous) {
        claims.insert_or_assign(u"provider_id", jwtText("anonymous"));
    } else {
        claims.insert_or_assign(u"email", jwtText(subject.email));
        claims.insert_or_assign(u"email_verified", platform::Value(subject.emailVerified));
    }
    // The MAC covers the encoded text, dot included, exactly as it is sent; verify() can then
    // check it without writing the JSON again.
    const std::string signedPart = mHeader + "." + Crypto::base64url(JsonDocument::write(platform::Value(claims)));
    return signedPart + "." + Crypto::base64url(Crypto::hmacSha256(mKey, signedPart));
}

std::optional<SessionClaims> TokenSigner::verify(const std::string& token, std::chrono::system_clock::time_point now) const {
    // Overlong text is refused before any decoding or hashing is spent on it.
    if (token.size() > MaxTokenBytes) return std::nullopt;
    // Exactly two dots are required; with none, `second` becomes npos too, so one test covers both
    // cases. In "aa.bbb.cc" first is 2 and second is 6: the header is [0, 2), the claims [3, 6)
    // and the signature starts at 7.
    const std::size_t first = token.find('.');
    const std::size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
    auto signature = Crypto::unbase64url(std::string_view(token).substr(second + 1));
    // Must stay ahead of the parsing below, so that the JSON reader sees only text signed with
    // this key.
    if (!signature || !Crypto::sameBytes(*signature, Crypto::hmacSha256(mKey, std::string_view(token).substr(0, second))))
        return std::nullopt;
    auto header = part(std::string_view(token).substr(0, first));
    auto claims = part(std::string_view(token).substr(first + 1, second - first - 1));
    if (!header || !claims || member(*header, u"alg") != "HS256") return std::nullopt;
    auto uid = member(*claims, u"sub");
    auto expiry = whole(*claims, u"exp"), issued = whole(*claims, u"iat"), generation = whole(*claims, u"gen");
    // The comparisons are between optionals: a missing user_id, issuer or audience is unequal to
    // the expected value and refuses the token as a wrong one does.
    if (!uid || uid->empty() || member(*claims, u"user_id") != uid || member(*claims, u"iss") != mIssuer ||
        member(*claims, u"aud") != mProjectId || !expiry || !issued || !generation)
        return std::nullopt;
    const std::int64_t seconds = jwtSeconds(now);
    // The expiry second itself is already too late: a token issued at 1000 expires at 4600, holds
    // at 4599 and is refused at 4600. With the clock at 1000, an "iat" of 1300 still passes and
    // 1301 does not.
    if (seconds >= *expiry || *issued > seconds + IssueSkewSeconds) return std::nullopt;
    return SessionClaims{*uid, *generation, *expiry, member(*claims, u"sid").value_or("")};
}

namespace {

// Told apart from an ID token's signed part, which holds no ":".
std::string refreshMac(const std::string& key, std::string_view signedPart) {
    return Crypto::base64url(Crypto::hmacSha256(key, "refresh:" + std::string(signedPart)));
}

}  // namespace

std::string TokenSigner::refreshToken(const std::string& session) const {
    // The session id must hold no ".", since refreshSession() takes everything before the first
    // one as the id. The random part is base64url and adds none.
    const std::string signedPart = session + "." + Crypto::randomText(24);
    return signedPart + "." + refreshMac(mKey, signedPart);
}

std::optional<std::string> TokenSigner::refreshSession(const std::string& token) const {
    if (token.size() > MaxTokenBytes) return std::nullopt;
    const std::size_t first = token.find('.'), last = token.rfind('.');
    // Refuses text without a dot, with an empty session id, or with a single dot, where first and
    // last coincide.
    if (first == std::string::npos || first == 0 || last == first) return std::nullopt;
    const std::string_view signedPart = std::string_view(token).substr(0, last);
    // The MAC is compared in its encoded form, so nothing has to be decoded here. A match proves
    // who made the token, not that its session is still live.
    if (!Crypto::sameBytes(std::string_view(token).substr(last + 1), refreshMac(mKey, signedPart))) return std::nullopt;
    return token.substr(0, first);
}

std::string TokenSigner::randomText(std::size_t bytes) { return Crypto::randomText(bytes); }

std::string TokenSigner::digest(const std::string& secret) { return Crypto::hex(Crypto::sha256(secret)); }

}  // namespace cloudbridge::service
