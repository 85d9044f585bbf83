#include "common/crypto/Tea.h"

namespace common {

namespace {

constexpr std::uint32_t kDecryptStartSum = Tea::kDelta * Tea::kCycles; // 0xC6EF3720 modulo 2^32

std::uint32_t loadLittleEndian(const std::uint8_t* bytes) noexcept {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void storeLittleEndian(std::uint32_t word, std::uint8_t* bytes) noexcept {
    bytes[0] = static_cast<std::uint8_t>(word);
    bytes[1] = static_cast<std::uint8_t>(word >> 8);
    bytes[2] = static_cast<std::uint8_t>(word >> 16);
    bytes[3] = static_cast<std::uint8_t>(word >> 24);
}

inline void encipher(std::uint32_t block[2], const std::uint32_t key[4]) noexcept {
    std::uint32_t y = block[0];
    std::uint32_t z = block[1];
    std::uint32_t sum = 0;
    for (int cycle = 0; cycle < Tea::kCycles; ++cycle) {
        sum += Tea::kDelta;
        y += ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        z += ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
    }
    block[0] = y;
    block[1] = z;
}

inline void decipher(std::uint32_t block[2], const std::uint32_t key[4]) noexcept {
    std::uint32_t y = block[0];
    std::uint32_t z = block[1];
    std::uint32_t sum = kDecryptStartSum;
    for (int cycle = 0; cycle < Tea::kCycles; ++cycle) {
        z -= ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
        y -= ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        sum -= Tea::kDelta;
    }
    block[0] = y;
    block[1] = z;
}

/// Blocks enciphered side by side: the blocks are independent, so their rounds run in vector
/// lanes (two vectors of each word, whose rounds overlap), where one block's rounds alone wait
/// on each other's results. Each lane gives the bytes of encipher. Eight blocks in 16-byte
/// vectors everywhere; sixteen in 32-byte vectors where the processor has AVX2, thirty-two in
/// 64-byte vectors where it has AVX-512.
using Words4 = std::uint32_t __attribute__((vector_size(16)));
using Words8 = std::uint32_t __attribute__((vector_size(32)));
using Words16 = std::uint32_t __attribute__((vector_size(64)));
constexpr int kVectors = 2;

template <typename Words>
struct TeaLanes {
    static constexpr std::size_t kWords = sizeof(Words) / sizeof(std::uint32_t);
    static constexpr std::size_t kBlocks = kWords * kVectors;
    static constexpr std::size_t kBytes = kBlocks * Tea::kBlockSize;
    Words y[kVectors];
    Words z[kVectors];

    __attribute__((always_inline)) void load(const std::uint8_t* bytes) noexcept {
        for (std::size_t i = 0; i < kBlocks; ++i) {
            y[i / kWords][i % kWords] = loadLittleEndian(bytes + i * Tea::kBlockSize);
            z[i / kWords][i % kWords] = loadLittleEndian(bytes + i * Tea::kBlockSize + 4);
        }
    }
    __attribute__((always_inline)) void store(std::uint8_t* bytes) const noexcept {
        for (std::size_t i = 0; i < kBlocks; ++i) {
            storeLittleEndian(y[i / kWords][i % kWords], bytes + i * Tea::kBlockSize);
            storeLittleEndian(z[i / kWords][i % kWords], bytes + i * Tea::kBlockSize + 4);
        }
    }
};

template <typename Words>
__attribute__((always_inline)) inline void encipherLanesOf(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept {
    TeaLanes<Words> lanes;
    lanes.load(bytes);
    std::uint32_t sum = 0;
    for (int cycle = 0; cycle < Tea::kCycles; ++cycle) {
        sum += Tea::kDelta;
        for (int v = 0; v < kVectors; ++v) {
            const Words z = lanes.z[v];
            lanes.y[v] += ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
            const Words y = lanes.y[v];
            lanes.z[v] += ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
        }
    }
    lanes.store(bytes);
}

template <typename Words>
__attribute__((always_inline)) inline void decipherLanesOf(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept {
    TeaLanes<Words> lanes;
    lanes.load(bytes);
    std::uint32_t sum = kDecryptStartSum;
    for (int cycle = 0; cycle < Tea::kCycles; ++cycle) {
        for (int v = 0; v < kVectors; ++v) {
            const Words y = lanes.y[v];
            lanes.z[v] -= ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
            const Words z = lanes.z[v];
            lanes.y[v] -= ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        }
        sum -= Tea::kDelta;
    }
    lanes.store(bytes);
}

void encipherLanes(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept { encipherLanesOf<Words4>(bytes, key); }
void decipherLanes(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept { decipherLanesOf<Words4>(bytes, key); }

__attribute__((target("avx2"))) void encipherWideLanes(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept {
    encipherLanesOf<Words8>(bytes, key);
}
__attribute__((target("avx2"))) void decipherWideLanes(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept {
    decipherLanesOf<Words8>(bytes, key);
}

__attribute__((target("avx512f"))) void encipherWidestLanes(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept {
    encipherLanesOf<Words16>(bytes, key);
}
__attribute__((target("avx512f"))) void decipherWidestLanes(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept {
    decipherLanesOf<Words16>(bytes, key);
}

bool hasWideLanes() noexcept {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

bool hasWidestLanes() noexcept {
    static const bool widest = __builtin_cpu_supports("avx512f");
    return widest;
}

template <void (*Cipher)(std::uint32_t*, const std::uint32_t*) noexcept,
          void (*CipherLanes)(std::uint8_t*, const std::uint32_t*) noexcept,
          void (*CipherWideLanes)(std::uint8_t*, const std::uint32_t*) noexcept,
          void (*CipherWidestLanes)(std::uint8_t*, const std::uint32_t*) noexcept>
void forEachWholeBlock(std::uint8_t* buffer, std::size_t size, const Tea::Key& key) noexcept {
    if (buffer == nullptr) return;
    constexpr std::size_t widestBytes = TeaLanes<Words16>::kBytes;
    constexpr std::size_t wideBytes = TeaLanes<Words8>::kBytes;
    constexpr std::size_t laneBytes = TeaLanes<Words4>::kBytes;
    std::size_t offset = 0;
    // offset never passes size: it only advances over whole blocks.
    if (hasWidestLanes()) {
        for (; size - offset >= widestBytes; offset += widestBytes) CipherWidestLanes(buffer + offset, key.data());
    }
    if (hasWideLanes()) {
        for (; size - offset >= wideBytes; offset += wideBytes) CipherWideLanes(buffer + offset, key.data());
    }
    for (; size - offset >= laneBytes; offset += laneBytes) CipherLanes(buffer + offset, key.data());
    for (; size - offset >= Tea::kBlockSize; offset += Tea::kBlockSize) {
        std::uint8_t* bytes = buffer + offset;
        std::uint32_t block[2] = {loadLittleEndian(bytes), loadLittleEndian(bytes + 4)};
        Cipher(block, key.data());
        storeLittleEndian(block[0], bytes);
        storeLittleEndian(block[1], bytes + 4);
    }
}

} // namespace

void Tea::encryptBlock(std::uint32_t block[2], const std::uint32_t key[4]) noexcept { encipher(block, key); }

void Tea::decryptBlock(std::uint32_t block[2], const std::uint32_t key[4]) noexcept { decipher(block, key); }

void Tea::encryptBuffer(std::uint8_t* buffer, std::size_t size, const Key& key) noexcept {
    forEachWholeBlock<&encipher, &encipherLanes, &encipherWideLanes, &encipherWidestLanes>(buffer, size, key);
}

void Tea::decryptBuffer(std::uint8_t* buffer, std::size_t size, const Key& key) noexcept {
    forEachWholeBlock<&decipher, &decipherLanes, &decipherWideLanes, &decipherWidestLanes>(buffer, size, key);
}

} // namespace common
