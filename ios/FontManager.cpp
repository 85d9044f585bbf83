#include "ios/FontManager.h"

#include "common/crypto/c.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ios {

namespace {

using ChunkRoutine = void (*)(std::uint8_t*, std::size_t) noexcept;

// Each chunk is copied into a work buffer, processed there and copied back, so the
// routine only ever sees one chunk; chunks start at multiples of 1024 and hence of 8.
void processInChunks(std::span<std::uint8_t> array, std::int64_t n, ChunkRoutine routine) noexcept {
    if (n <= 0) return;
    const std::size_t count = std::min(static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(array.size()));
    std::array<std::uint8_t, FontManager::kChunkSize> buffer{};
    for (std::size_t offset = 0; offset < count;) {
        const std::size_t length = std::min(count - offset, FontManager::kChunkSize);
        std::memcpy(buffer.data(), array.data() + offset, length);
        routine(buffer.data(), length);
        std::memcpy(array.data() + offset, buffer.data(), length);
        offset += length;
    }
}

} // namespace

void FontManager::initWithArray(std::span<std::uint8_t> array, std::int64_t n) noexcept {
    processInChunks(array, n, static_cast<ChunkRoutine>(&common::c::obfuscate));
}

void FontManager::initMobileWithArray(std::span<std::uint8_t> array, std::int64_t n) noexcept {
    processInChunks(array, n, static_cast<ChunkRoutine>(&common::c::deobfuscate));
}

} // namespace ios
