#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace common {

/// The TEA block cipher (32 cycles) and its buffer loop, the block routine of the
/// data-file obfuscation. Words are read and written little-endian from the bytes, so
/// every build produces and accepts the same bytes.
///
/// This file depends on nothing but the standard library: the asset obfuscation
/// library compiles it on its own.
class Tea {
public:
    using Key = std::array<std::uint32_t, 4>;

    static constexpr std::size_t kBlockSize = 8;
    static constexpr std::uint32_t kDelta = 0x9E3779B9u;
    static constexpr int kCycles = 32;

    /// Enciphers one block of two words (y, z) in place.
    static void encryptBlock(std::uint32_t block[2], const std::uint32_t key[4]) noexcept;
    /// Deciphers one block of two words (y, z) in place.
    static void decryptBlock(std::uint32_t block[2], const std::uint32_t key[4]) noexcept;

    /// Enciphers in place every whole 8-byte block of the buffer, counted from its start;
    /// the last (size mod 8) bytes stay as they are.
    static void encryptBuffer(std::uint8_t* buffer, std::size_t size, const Key& key) noexcept;
    /// The inverse of encryptBuffer.
    static void decryptBuffer(std::uint8_t* buffer, std::size_t size, const Key& key) noexcept;

    /// The four key words from 16 bytes, each word little-endian.
    static constexpr Key keyFromBytes(const std::uint8_t (&bytes)[16]) noexcept {
        Key key{};
        for (std::size_t i = 0; i < key.size(); ++i) {
            key[i] = static_cast<std::uint32_t>(bytes[4 * i]) |
                     static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8 |
                     static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16 |
                     static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
        }
        return key;
    }
};

} // namespace common
