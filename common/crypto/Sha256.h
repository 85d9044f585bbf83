#pragma once

#include <string>
#include <string_view>

namespace common {

/// SHA-256 digests (FIPS 180-4) of byte strings, through the system's nettle library.
class Sha256 {
public:
    Sha256() = delete;

    /// The 32 digest bytes of the bytes.
    static std::string digest(std::string_view bytes);
    /// The digest as 64 lower-case hexadecimal digits.
    static std::string hexDigest(std::string_view bytes);
};

} // namespace common
