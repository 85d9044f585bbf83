#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// The few digests and encodings the service's tokens and signatures are made of (libsodium).
class Crypto {
public:
    /// HMAC-SHA256 of the text under the key, as raw bytes.
    static std::string hmacSha256(std::string_view key, std::string_view text);
    /// SHA-256 of the bytes, as raw bytes.
    static std::string sha256(std::string_view bytes);
    /// Bytes as lower-case hexadecimal digits.
    static std::string hex(std::string_view bytes);
    /// Bytes as base64url text without padding.
    static std::string base64url(std::string_view bytes);
    /// The bytes of base64url text without padding; none when it is not such text.
    static std::optional<std::string> unbase64url(std::string_view text);
    /// True when both byte runs are equal, in time that does not depend on where they differ.
    static bool sameBytes(std::string_view a, std::string_view b);
    /// Random bytes as base64url text.
    static std::string randomText(std::size_t bytes);
};

}  // namespace cloudbridge::service
