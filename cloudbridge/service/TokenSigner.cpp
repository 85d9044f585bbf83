#include "cloudbridge/service/TokenSigner.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace cloudbridge::service {

namespace {

std::string base64(const unsigned char* data, std::size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(out.find('\0'));
    return out;
}

std::optional<std::string> unbase64(const std::string& text) {
    std::string out(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &length, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

std::string mac(const std::string& key, const std::string& payload) {
    unsigned char out[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    crypto_auth_hmacsha256_final(&state, out);
    return std::string(reinterpret_cast<char*>(out), sizeof out);
}

}  // namespace

TokenSigner::TokenSigner(std::string key) : mKey(std::move(key)) {
    if (mKey.size() < 32) throw std::invalid_argument("token key shorter than 32 bytes");
}

std::string TokenSigner::issue(const std::string& uid, std::chrono::system_clock::time_point now) const {
    auto expiry = std::chrono::duration_cast<std::chrono::seconds>((now + Lifetime).time_since_epoch()).count();
    std::string payload = uid + "." + std::to_string(expiry);
    std::string signature = mac(mKey, payload);
    return base64(reinterpret_cast<const unsigned char*>(payload.data()), payload.size()) + "." +
           base64(reinterpret_cast<const unsigned char*>(signature.data()), signature.size());
}

std::optional<std::string> TokenSigner::verify(const std::string& token, std::chrono::system_clock::time_point now) const {
    std::size_t dot = token.find('.');
    if (dot == std::string::npos || token.size() > 4096) return std::nullopt;
    auto payload = unbase64(token.substr(0, dot));
    auto signature = unbase64(token.substr(dot + 1));
    if (!payload || !signature || signature->size() != crypto_auth_hmacsha256_BYTES) return std::nullopt;
    std::string expected = mac(mKey, *payload);
    if (sodium_memcmp(expected.data(), signature->data(), expected.size()) != 0) return std::nullopt;
    std::size_t split = payload->rfind('.');
    if (split == std::string::npos || split == 0) return std::nullopt;
    long long expiry = 0;
    try {
        expiry = std::stoll(payload->substr(split + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() >= expiry) return std::nullopt;
    return payload->substr(0, split);
}

std::string TokenSigner::randomText(std::size_t bytes) {
    std::vector<unsigned char> data(bytes);
    randombytes_buf(data.data(), data.size());
    return base64(data.data(), data.size());
}

std::string TokenSigner::digest(const std::string& secret) {
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return hex;
}

}  // namespace cloudbridge::service
