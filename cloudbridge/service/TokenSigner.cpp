#include "cloudbridge/service/TokenSigner.h"

#include "cloudbridge/service/Crypto.h"

#include <charconv>
#include <stdexcept>

namespace cloudbridge::service {

namespace {

std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

TokenSigner::TokenSigner(std::string key) : mKey(std::move(key)) {
    if (mKey.size() < 32) throw std::invalid_argument("token key shorter than 32 bytes");
}

std::string TokenSigner::issue(const SessionClaims& claims, std::chrono::system_clock::time_point now) const {
    auto expiry = std::chrono::duration_cast<std::chrono::seconds>((now + Lifetime).time_since_epoch()).count();
    std::string payload = claims.uid + "." + std::to_string(claims.generation) + "." + std::to_string(expiry);
    return Crypto::base64url(payload) + "." + Crypto::base64url(Crypto::hmacSha256(mKey, payload));
}

std::optional<SessionClaims> TokenSigner::verify(const std::string& token, std::chrono::system_clock::time_point now) const {
    std::size_t dot = token.find('.');
    if (dot == std::string::npos || token.size() > 4096) return std::nullopt;
    auto payload = Crypto::unbase64url(std::string_view(token).substr(0, dot));
    auto signature = Crypto::unbase64url(std::string_view(token).substr(dot + 1));
    if (!payload || !signature || !Crypto::sameBytes(*signature, Crypto::hmacSha256(mKey, *payload))) return std::nullopt;
    std::size_t last = payload->rfind('.');
    std::size_t middle = last == std::string::npos || last == 0 ? std::string::npos : payload->rfind('.', last - 1);
    if (middle == std::string::npos || middle == 0) return std::nullopt;
    auto generation = number(std::string_view(*payload).substr(middle + 1, last - middle - 1));
    auto expiry = number(std::string_view(*payload).substr(last + 1));
    if (!generation || !expiry) return std::nullopt;
    if (std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() >= *expiry) return std::nullopt;
    return SessionClaims{payload->substr(0, middle), *generation};
}

std::string TokenSigner::randomText(std::size_t bytes) { return Crypto::randomText(bytes); }

std::string TokenSigner::digest(const std::string& secret) { return Crypto::hex(Crypto::sha256(secret)); }

}  // namespace cloudbridge::service
