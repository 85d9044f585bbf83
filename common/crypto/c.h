#pragma once

#include <cstddef>
#include <cstdint>

namespace common {

/// The data-file obfuscation: TEA on every whole 8-byte block under the one key of the
/// build setting KAV_OBFUSCATION_KEY. Obfuscation, not protection: the key ships in
/// every build. The same bytes come out of the asset obfuscation library.
class c {
public:
    /// Enciphers in place every whole 8-byte block among the first n bytes; the last
    /// (n mod 8) of those bytes and every byte after them stay unchanged.
    static void obfuscate(std::uint8_t* bytes, std::size_t n) noexcept;
    /// The exact inverse of obfuscate.
    static void deobfuscate(std::uint8_t* bytes, std::size_t n) noexcept;
};

} // namespace common
