#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ios {

/// The binding's byte obfuscation (not a font class): walks the first n bytes of an array
/// in chunks of 1024 bytes and hands each chunk to the data-file obfuscation routine,
/// which enciphers every whole 8-byte block of the chunk with TEA. Its two entry points
/// mirror those of the publishing side's obfuscation library, so files obfuscated there
/// are restored here.
class FontManager {
public:
    static constexpr std::size_t kChunkSize = 1024;

    FontManager() = delete;

    /// Obfuscates the first n bytes in place. A count of 0 or less does nothing; a count
    /// beyond the array's length is cut to that length, so no byte outside it is touched.
    static void initWithArray(std::span<std::uint8_t> array, std::int64_t n) noexcept;
    /// De-obfuscates the first n bytes in place, with the same rules for n.
    static void initMobileWithArray(std::span<std::uint8_t> array, std::int64_t n) noexcept;
};

} // namespace ios
