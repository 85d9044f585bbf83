/*
 * Turns an identity and an expiry into credentials and back: issue() joins them into one payload
 * and puts its MAC beside it in the token, and verify() reads the fields only once that MAC
 * matches. Both derive the secret key from the payload text through secretFor(), so a change to
 * the payload's form changes the secrets too. Grants made under one key are good in every instance
 * built with that key.
 */
#include "cloudbridge/service/storage/StorageGrant.h"

#include "cloudbridge/service/base/Crypto.h"

#include <sodium.h>

#include <charconv>
#include <vector>

namespace cloudbridge::service {

namespace {

constexpr std::string_view Version = "g1";

std::int64_t secondsOf(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

/// An access key id of the usual form: "ASIA" and 16 upper-case letters and digits.
std::string newAccessKeyId() {
    // 32 characters, the bound given to randombytes_uniform, so each is equally likely and the
    // closing null is not reached.
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    std::string id = "ASIA";
    for (int i = 0; i < 16; ++i) id += Alphabet[randombytes_uniform(32)];
    return id;
}

// Keeps empty fields: "a||b" gives three. An identity id holding a '|' would make five fields of a
// payload, which verify() refuses.
std::vector<std::string> fields(const std::string& payload) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t bar = payload.find('|', from);
        out.push_back(payload.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) return out;
        from = bar + 1;
    }
}

}  // namespace

StorageGrant::StorageGrant(const std::string& key) : mKey(Crypto::hmacSha256(key, "storage grants")) {}

std::string StorageGrant::secretFor(const std::string& payload) const {
    // Without the "secret|" prefix the secret key would equal the MAC that the token itself shows.
    return Crypto::base64url(Crypto::hmacSha256(mKey, "secret|" + payload));
}

StorageGrant::Credentials StorageGrant::issue(const std::string& identityId, std::chrono::seconds lifetime,
                                              std::chrono::system_clock::time_point now) const {
    Credentials out;
    out.accessKeyId = newAccessKeyId();
    out.expiration = secondsOf(now + lifetime);
    const std::string payload =
        std::string(Version) + "|" + out.accessKeyId + "|" + identityId + "|" + std::to_string(out.expiration);
    out.sessionToken = Crypto::base64url(payload) + "." + Crypto::base64url(Crypto::hmacSha256(mKey, payload));
    out.secretKey = secretFor(payload);
    return out;
}

std::optional<StorageGrant::Holder> StorageGrant::verify(const std::string& sessionToken, const std::string& accessKeyId,
                                                         std::chrono::system_clock::time_point now) const {
    if (sessionToken.size() > 1024) return std::nullopt;
    const std::size_t dot = sessionToken.find('.');
    if (dot == std::string::npos) return std::nullopt;
    auto payload = Crypto::unbase64url(std::string_view(sessionToken).substr(0, dot));
    auto mac = Crypto::unbase64url(std::string_view(sessionToken).substr(dot + 1));
    if (!payload || !mac || !Crypto::sameBytes(*mac, Crypto::hmacSha256(mKey, *payload))) return std::nullopt;
    auto parts = fields(*payload);
    if (parts.size() != 4 || parts[0] != Version || parts[1] != accessKeyId) return std::nullopt;
    std::int64_t expiration = 0;
    auto [end, error] = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), expiration);
    // The number must fill its whole field, and the expiry second is already too late: an
    // expiration of 1000 holds at 999 and not at 1000.
    if (error != std::errc() || end != parts[3].data() + parts[3].size() || secondsOf(now) >= expiration)
        return std::nullopt;
    return Holder{parts[2], secretFor(*payload)};
}

}  // namespace cloudbridge::service
