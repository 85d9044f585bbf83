#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>

namespace common {

/// The data-file obfuscation: TEA on every whole 8-byte block under the one key of the
/// build setting KAV_OBFUSCATION_KEY. Obfuscation, not protection: the key ships in
/// every build. The same bytes come out of the asset obfuscation library.
///
/// The byte forms are the routine the platform binding's chunk loop (ios::FontManager)
/// hands each chunk to. Because chunks are 1024 bytes, a multiple of the block size, one
/// call over n bytes gives exactly the bytes of that loop over the same n bytes.
class c {
public:
    c() = default;

    /// Enciphers in place every whole 8-byte block among the first n bytes; the last
    /// (n mod 8) of those bytes and every byte after them stay unchanged.
    static void obfuscate(std::uint8_t* bytes, std::size_t n) noexcept;
    /// The exact inverse of obfuscate.
    static void deobfuscate(std::uint8_t* bytes, std::size_t n) noexcept;

    /// The text's UTF-8 bytes obfuscated over their whole length, decoded back as UTF-8.
    /// Obfuscated bytes are rarely valid UTF-8: each invalid sequence becomes U+FFFD, so
    /// the text forms do not round-trip (only the byte forms do). A null text stays null.
    static String obfuscate(const String& text);
    /// The same with de-obfuscation.
    static String deobfuscate(const String& text);
};

} // namespace common
