/*
 * Adapts libsodium's buffer-based calls to strings that carry their own length. Digests come back
 * as raw bytes that may include zeros, so they are built with an explicit size and need hex() or
 * base64url() before they go into text.
 */
#include "cloudbridge/service/base/Crypto.h"

#include <sodium.h>

#include <vector>

namespace cloudbridge::service {

namespace {

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string Crypto::hmacSha256(std::string_view key, std::string_view text) {
    unsigned char out[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    // The multi-part calls are used because they accept a key of any length, where the one-shot
    // call expects a fixed size.
    crypto_auth_hmacsha256_init(&state, bytesOf(key), key.size());
    crypto_auth_hmacsha256_update(&state, bytesOf(text), text.size());
    crypto_auth_hmacsha256_final(&state, out);
    return std::string(reinterpret_cast<char*>(out), sizeof out);
}

std::string Crypto::sha256(std::string_view bytes) {
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, bytesOf(bytes), bytes.size());
    return std::string(reinterpret_cast<char*>(out), sizeof out);
}

std::string Crypto::hex(std::string_view bytes) {
    // libsodium also writes a terminating zero, so 3 bytes need room for 7 characters; the last is
    // then removed, leaving 6.
    std::string out(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytesOf(bytes), bytes.size());
    out.pop_back();
    return out;
}

std::string Crypto::base64url(std::string_view bytes) {
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), bytesOf(bytes), bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The computed length counts the terminating zero; base64url text contains none itself, so the
    // first one found marks its end.
    out.resize(out.find('\0'));
    return out;
}

std::optional<std::string> Crypto::unbase64url(std::string_view text) {
    // Decoded bytes are fewer than the characters they come from, so the text's own length is room
    // enough.
    std::string out(text.size(), '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at the first foreign character and still reports
    // success: "QUJD!" decodes to three bytes with `end` at the "!". Comparing `end` with the
    // text's end is what refuses such input.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &length, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

bool Crypto::sameBytes(std::string_view a, std::string_view b) {
    // sodium_memcmp takes one length for both runs, so the sizes must be found equal first.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Crypto::randomText(std::size_t bytes) {
    std::vector<unsigned char> data(bytes);
    randombytes_buf(data.data(), data.size());
    return base64url(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

}  // namespace cloudbridge::service
