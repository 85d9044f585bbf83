#include "common/crypto/Tea.h"
#include "common/crypto/c.h"
#include "common/io/FileManagerCommon.h"
#include "ios/FontManager.h"
#include "kav/BuildSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

using common::String;
using common::Tea;
using ios::FontManager;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr Tea::Key kFontKey = Tea::keyFromBytes(kav::settings::kObfuscationKey);

Bytes randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// The expected obfuscation written out block by block from the cipher's block function:
// every whole 8-byte block among the first n bytes, counted from the start, words
// little-endian; everything else as it was.
Bytes expectedObfuscation(Bytes bytes, std::size_t n) {
    for (std::size_t offset = 0; offset + 8 <= n; offset += 8) {
        std::uint32_t block[2] = {};
        for (int word = 0; word < 2; ++word) {
            for (int i = 3; i >= 0; --i) block[word] = block[word] << 8 | bytes[offset + 4 * word + i];
        }
        Tea::encryptBlock(block, kFontKey.data());
        for (int word = 0; word < 2; ++word) {
            for (int i = 0; i < 4; ++i) bytes[offset + 4 * word + i] = static_cast<std::uint8_t>(block[word] >> 8 * i);
        }
    }
    return bytes;
}

} // namespace

TEST(FontManagerTest, BlockCipherMatchesThePublishedVector) {
    // The reference vector of the cipher: zero key, zero block.
    const std::uint32_t zeroKey[4] = {0, 0, 0, 0};
    std::uint32_t block[2] = {0, 0};
    Tea::encryptBlock(block, zeroKey);
    EXPECT_EQ(block[0], 0x41EA3A0Au);
    EXPECT_EQ(block[1], 0x94BAA940u);
}

TEST(FontManagerTest, ObfuscatesTheWholeBlocksOfTheFirstNBytes) {
    // The array is longer than every count, so bytes beyond n must stay as they were.
    const Bytes original = randomBytes(2100, 7);
    const struct {
        std::int64_t n;
        const char* why;
    } cases[] = {
        {0, "no bytes"},
        {7, "no whole block"},
        {8, "one block"},
        {1024, "exactly one chunk"},
        {1030, "128 blocks in the first chunk, 6 plain bytes in the second"},
        {2048, "two chunks, each from its own bytes"},
        {2050, "two chunks and a tail of two plain bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Bytes bytes = original;
        FontManager::initWithArray(bytes, c.n);
        EXPECT_EQ(bytes, expectedObfuscation(original, static_cast<std::size_t>(c.n)));
        // The same bytes as the common library's routine over one buffer.
        Bytes viaRoutine = original;
        common::c::obfuscate(viaRoutine.data(), static_cast<std::size_t>(c.n));
        EXPECT_EQ(bytes, viaRoutine);
    }
}

TEST(FontManagerTest, CountEdges) {
    const Bytes original = randomBytes(64, 11);
    Bytes bytes = original;
    FontManager::initWithArray(bytes, -1);
    FontManager::initMobileWithArray(bytes, -1024);
    EXPECT_EQ(bytes, original) << "a negative count changes nothing";

    FontManager::initWithArray(bytes, 7);
    EXPECT_EQ(bytes, original) << "seven bytes hold no whole block";

    // A count beyond the array's end is cut to its length: nothing outside it is touched.
    Bytes framed = original;
    std::span<std::uint8_t> inner(framed.data() + 8, 40);
    FontManager::initWithArray(inner, 4096);
    Bytes expected = original;
    Bytes innerExpected = expectedObfuscation(Bytes(original.begin() + 8, original.begin() + 48), 40);
    std::copy(innerExpected.begin(), innerExpected.end(), expected.begin() + 8);
    EXPECT_EQ(framed, expected);
}

TEST(FontManagerTest, DeobfuscationRestoresWhatObfuscationChanged) {
    const Bytes original = randomBytes(3000, 23);
    for (std::int64_t n : {1, 8, 9, 1023, 1024, 1025, 2048, 3000}) {
        SCOPED_TRACE(n);
        Bytes bytes = original;
        FontManager::initWithArray(bytes, n);
        if (n >= 8) {
            EXPECT_NE(bytes, original);
        }
        FontManager::initMobileWithArray(bytes, n);
        EXPECT_EQ(bytes, original);
    }
}

TEST(FontManagerTest, RoundTripWithTheCompressedDataCodec) {
    // Random letters (and some non-ASCII) compress poorly, so the frame spans several chunks.
    std::mt19937 random(5);
    const std::u16string alphabet = u"abcdefghijklmnopqrstuvwxyz \u00e9\u4e2d\n";
    std::u16string units;
    for (int i = 0; i < 6000; ++i) units += alphabet[random() % alphabet.size()];
    const String text(units);
    const auto frame = common::FileManagerCommon::compressAndEncryptStringToByteArray(text);
    ASSERT_TRUE(frame.has_value());
    const Bytes encoded(frame->begin(), frame->end());
    ASSERT_GT(encoded.size(), FontManager::kChunkSize) << "the frame should span several chunks";

    // The binding restores the codec's gzip stream...
    Bytes gzip = encoded;
    FontManager::initMobileWithArray(gzip, static_cast<std::int64_t>(gzip.size()));
    ASSERT_GE(gzip.size(), 3u);
    EXPECT_EQ(gzip[0], 0x1F);
    EXPECT_EQ(gzip[1], 0x8B);
    EXPECT_EQ(gzip[2], 0x08);

    // ...and its own obfuscation of that stream is what the codec reads back.
    Bytes reobfuscated = gzip;
    FontManager::initWithArray(reobfuscated, static_cast<std::int64_t>(reobfuscated.size()));
    EXPECT_EQ(reobfuscated, encoded);
    EXPECT_EQ(common::FileManagerCommon::decryptAndDecompressByteArray(reobfuscated), text);
}

TEST(FontManagerTest, TextFormsWorkOnTheUtf8Bytes) {
    EXPECT_TRUE(common::c::obfuscate(String()).isNull());
    EXPECT_TRUE(common::c::deobfuscate(String()).isNull());
    EXPECT_EQ(common::c::obfuscate(String(u"")), String(u""));
    // Seven UTF-8 bytes (the accent takes two): no whole block, so the text comes back.
    EXPECT_EQ(common::c::obfuscate(String(u"h\u00e9llo!")), String(u"h\u00e9llo!"));
    EXPECT_EQ(common::c::deobfuscate(String(u"h\u00e9llo!")), String(u"h\u00e9llo!"));

    // Ten bytes: the first block is obfuscated, the last two bytes stay; the result is the
    // processed bytes decoded as UTF-8 (invalid sequences become U+FFFD).
    const std::string plain = "abcdefghij";
    Bytes expected = expectedObfuscation(Bytes(plain.begin(), plain.end()), plain.size());
    const String result = common::c::obfuscate(String(u"abcdefghij"));
    EXPECT_EQ(result, String::fromUtf8(std::string_view(reinterpret_cast<const char*>(expected.data()), expected.size())));
    EXPECT_TRUE(result.view().ends_with(u"ij"));
    EXPECT_NE(result, String(u"abcdefghij"));
}
