#include "common/crypto/Tea.h"
#include "common/crypto/c.h"
#include "kav/BuildSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using common::Tea;

namespace {

struct KnownAnswer {
    std::uint32_t plain[2];
    std::uint32_t key[4];
    std::uint32_t cipher[2];
};

// Published TEA vectors (32 cycles, words as numbers), checked against the reference
// algorithm of Wheeler and Needham.
constexpr KnownAnswer kKnownAnswers[] = {
    {{0x00000000, 0x00000000}, {0x00000000, 0x00000000, 0x00000000, 0x00000000}, {0x41ea3a0a, 0x94baa940}},
    {{0x01234567, 0x89abcdef}, {0x00000000, 0x00000000, 0x00000000, 0x00000000}, {0xfc8a068b, 0x3d17f063}},
    {{0x00000000, 0x00000000}, {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210}, {0xf257f740, 0x2d578cee}},
    {{0x01234567, 0x89abcdef}, {0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff}, {0x126c6b92, 0xc0653a3e}},
    {{0xffffffff, 0xffffffff}, {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff}, {0x319bbefb, 0x016abdb2}},
};

std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return bytes;
}

} // namespace

TEST(TeaTest, BlockRoutineMatchesKnownAnswers) {
    for (const KnownAnswer& v : kKnownAnswers) {
        std::uint32_t block[2] = {v.plain[0], v.plain[1]};
        Tea::encryptBlock(block, v.key);
        EXPECT_EQ(block[0], v.cipher[0]) << std::hex << v.plain[0];
        EXPECT_EQ(block[1], v.cipher[1]) << std::hex << v.plain[0];
        Tea::decryptBlock(block, v.key);
        EXPECT_EQ(block[0], v.plain[0]);
        EXPECT_EQ(block[1], v.plain[1]);
    }
}

TEST(TeaTest, RepeatedEncryptionFromZeroFollowsTheReferenceChain) {
    // Each output enciphered again under the zero key, as the reference's iterated test does.
    const std::uint32_t chain[][2] = {{0x41ea3a0a, 0x94baa940}, {0xb9354a86, 0x1ea75492}, {0x1dbae8aa, 0xae2bba9a},
                                      {0x0eb60bc9, 0x0296522d}, {0xcfa8474f, 0xd7690598}, {0x1b58da31, 0x23455cb9}};
    const std::uint32_t zeroKey[4] = {0, 0, 0, 0};
    std::uint32_t block[2] = {0, 0};
    for (const auto& expected : chain) {
        Tea::encryptBlock(block, zeroKey);
        ASSERT_EQ(block[0], expected[0]);
        ASSERT_EQ(block[1], expected[1]);
    }
}

TEST(TeaTest, BufferWordsAndKeyAreLittleEndian) {
    // Zero key and block: the enciphered words 41EA3A0A 94BAA940 stored low byte first.
    std::uint8_t zeroKeyBytes[16] = {};
    std::array<std::uint8_t, 8> block{};
    Tea::encryptBuffer(block.data(), block.size(), Tea::keyFromBytes(zeroKeyBytes));
    EXPECT_EQ(block, (std::array<std::uint8_t, 8>{0x0a, 0x3a, 0xea, 0x41, 0x40, 0xa9, 0xba, 0x94}));

    // Key bytes 00..0F are the words 03020100 07060504 0B0A0908 0F0E0D0C; "ABCDEFGH" is
    // the block 44434241 48474645.
    std::uint8_t keyBytes[16];
    for (int i = 0; i < 16; ++i) keyBytes[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Tea::keyFromBytes(keyBytes), (Tea::Key{0x03020100, 0x07060504, 0x0b0a0908, 0x0f0e0d0c}));
    std::array<std::uint8_t, 8> text = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    Tea::encryptBuffer(text.data(), text.size(), Tea::keyFromBytes(keyBytes));
    EXPECT_EQ(text, (std::array<std::uint8_t, 8>{0xa0, 0x36, 0x84, 0x2e, 0x48, 0x4b, 0xb7, 0xd0}));
}

TEST(TeaTest, BufferLoopEnciphersWholeBlocksOnlyAndEachOnItsOwn) {
    const Tea::Key key = {1, 2, 3, 4};
    // Around 256, 128 and 64 bytes the loop changes between thirty-two blocks side by side (with
    // AVX-512), sixteen (with AVX2), eight, and one at a time.
    for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 13u, 56u, 63u, 64u, 65u, 72u, 100u, 120u, 127u, 128u, 129u,
                             136u, 248u, 255u, 256u, 264u, 320u, 384u, 392u, 448u, 456u, 511u, 512u, 1024u, 1029u}) {
        std::vector<std::uint8_t> bytes = pattern(size);
        Tea::encryptBuffer(bytes.data(), size, key);
        const std::size_t whole = size - size % 8;
        const std::vector<std::uint8_t> plain = pattern(size);
        EXPECT_TRUE(std::equal(bytes.begin() + whole, bytes.end(), plain.begin() + whole)) << size;
        for (std::size_t offset = 0; offset < whole; offset += 8) {
            // Electronic-codebook fashion: each block equals that block enciphered alone.
            std::vector<std::uint8_t> alone(plain.begin() + offset, plain.begin() + offset + 8);
            Tea::encryptBuffer(alone.data(), 8, key);
            ASSERT_TRUE(std::equal(alone.begin(), alone.end(), bytes.begin() + offset)) << size << "@" << offset;
        }
        Tea::decryptBuffer(bytes.data(), size, key);
        EXPECT_EQ(bytes, plain) << size;
    }
    Tea::encryptBuffer(nullptr, 16, key); // nothing to do, no crash
}

TEST(ObfuscationTest, UsesTheBuildKeyOnTheFirstNBytesOnly) {
    std::vector<std::uint8_t> expected = pattern(64);
    Tea::encryptBuffer(expected.data(), 21, Tea::keyFromBytes(kav::settings::kObfuscationKey));

    std::vector<std::uint8_t> bytes = pattern(64);
    common::c::obfuscate(bytes.data(), 21);
    EXPECT_EQ(bytes, expected); // blocks 0-7 and 8-15; 16-20 and everything after stay
    EXPECT_TRUE(std::equal(bytes.begin() + 16, bytes.end(), pattern(64).begin() + 16));

    common::c::deobfuscate(bytes.data(), 21);
    EXPECT_EQ(bytes, pattern(64));

    std::vector<std::uint8_t> shortOne = pattern(7);
    common::c::obfuscate(shortOne.data(), 7);
    EXPECT_EQ(shortOne, pattern(7));
}

TEST(ObfuscationTest, ChunksOf1024GiveTheSameBytesAsOneCall) {
    std::vector<std::uint8_t> whole = pattern(2048 + 5);
    common::c::obfuscate(whole.data(), whole.size());
    std::vector<std::uint8_t> chunked = pattern(2048 + 5);
    for (std::size_t offset = 0; offset < chunked.size(); offset += 1024) {
        common::c::obfuscate(chunked.data() + offset, std::min<std::size_t>(1024, chunked.size() - offset));
    }
    EXPECT_EQ(whole, chunked);
}
