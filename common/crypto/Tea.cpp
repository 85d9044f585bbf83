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

/// Eight blocks enciphered side by side: the blocks are independent, so their rounds run in
/// vector lanes (four words to a vector, two vectors of each word), where one block's rounds
/// alone wait on each other's results. Each lane gives the bytes of encipher.
constexpr std::size_t kLanes = 8;
using Words = std::uint32_t __attribute__((vector_size(16)));

struct TeaLanes {
    Words y[2];
    Words z[2];

    void load(const std::uint8_t* bytes) noexcept {
        for (std::size_t i = 0; i < kLanes; ++i) {
            y[i / 4][i % 4] = loadLittleEndian(bytes + i * Tea::kBlockSize);
            z[i / 4][i % 4] = loadLittleEndian(bytes + i * Tea::kBlockSize + 4);
        }
    }
    void store(std::uint8_t* bytes) const noexcept {
        for (std::size_t i = 0; i < kLanes; ++i) {
            storeLittleEndian(y[i / 4][i % 4], bytes + i * Tea::kBlockSize);
            storeLittleEndian(z[i / 4][i % 4], bytes + i * Tea::kBlockSize + 4);
        }
    }
};

void encipherLanes(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept {
    TeaLanes lanes;
    lanes.load(bytes);
    std::uint32_t sum = 0;
    for (int cycle = 0; cycle < Tea::kCycles; ++cycle) {
        sum += Tea::kDelta;
        for (int v = 0; v < 2; ++v) {
            const Words z = lanes.z[v];
            lanes.y[v] += ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
            const Words y = lanes.y[v];
            lanes.z[v] += ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
        }
    }
    lanes.store(bytes);
}

void decipherLanes(std::uint8_t* bytes, const std::uint32_t key[4]) noexcept {
    TeaLanes lanes;
    lanes.load(bytes);
    std::uint32_t sum = kDecryptStartSum;
    for (int cycle = 0; cycle < Tea::kCycles; ++cycle) {
        for (int v = 0; v < 2; ++v) {
            const Words y = lanes.y[v];
            lanes.z[v] -= ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
            const Words z = lanes.z[v];
            lanes.y[v] -= ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        }
        sum -= Tea::kDelta;
    }
    lanes.store(bytes);
}

template <void (*Cipher)(std::uint32_t*, const std::uint32_t*) noexcept,
          void (*CipherLanes)(std::uint8_t*, const std::uint32_t*) noexcept>
void forEachWholeBlock(std::uint8_t* buffer, std::size_t size, const Tea::Key& key) noexcept {
    if (buffer == nullptr) return;
    constexpr std::size_t laneBytes = kLanes * Tea::kBlockSize;
    std::size_t offset = 0;
    // offset never passes size: it only advances over whole blocks.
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
    forEachWholeBlock<&encipher, &encipherLanes>(buffer, size, key);
}

void Tea::decryptBuffer(std::uint8_t* buffer, std::size_t size, const Key& key) noexcept {
    forEachWholeBlock<&decipher, &decipherLanes>(buffer, size, key);
}

} // namespace common
