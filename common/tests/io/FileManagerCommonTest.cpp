#include "common/crypto/c.h"
#include "common/io/FileManagerCommon.h"
#include "common/text/TextLines.h"
#include "common/text/StringUtils.h"
#include "common/tests/io/IoTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <sys/resource.h>

using common::FileManagerCommon;
using common::String;
using common::StringList;
using Bytes = FileManagerCommon::Bytes;

namespace {

class FileManagerCommonTest : public common::testing::TempFolderTest {};

const std::uint8_t kGzipHeader[10] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff};

// A text that deflate barely shrinks, so frame lengths follow text lengths closely.
String noisyText(std::size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::u16string units(length, u'\0');
    for (char16_t& unit : units) unit = static_cast<char16_t>(random() % 0x100);
    return String(std::move(units));
}

Bytes encode(const String& text) {
    std::optional<Bytes> frame = FileManagerCommon::compressAndEncryptStringToByteArray(text);
    EXPECT_TRUE(frame.has_value());
    return frame.value_or(Bytes{});
}

void deobfuscateInChunks(Bytes& bytes) {
    for (std::size_t offset = 0; offset < bytes.size(); offset += 1024) {
        common::c::deobfuscate(bytes.data() + offset, std::min<std::size_t>(1024, bytes.size() - offset));
    }
}

void obfuscateInChunks(Bytes& bytes) {
    for (std::size_t offset = 0; offset < bytes.size(); offset += 1024) {
        common::c::obfuscate(bytes.data() + offset, std::min<std::size_t>(1024, bytes.size() - offset));
    }
}

Bytes toGzip(Bytes frame) {
    deobfuscateInChunks(frame);
    return frame;
}

// A stream that hands out at most a few bytes per read, as pipes and sockets may.
class TrickleBuffer : public std::streambuf {
public:
    TrickleBuffer(const Bytes& bytes, std::size_t step) : mBytes(bytes), mStep(step) {}

protected:
    std::streamsize xsgetn(char* out, std::streamsize count) override {
        std::size_t n = std::min({static_cast<std::size_t>(count), mStep, mBytes.size() - mPosition});
        std::copy_n(mBytes.begin() + static_cast<std::ptrdiff_t>(mPosition), n, out);
        mPosition += n;
        return static_cast<std::streamsize>(n);
    }
    int_type underflow() override {
        return mPosition < mBytes.size() ? traits_type::to_int_type(static_cast<char>(mBytes[mPosition]))
                                         : traits_type::eof();
    }
    int_type uflow() override {
        int_type c = underflow();
        if (c != traits_type::eof()) ++mPosition;
        return c;
    }

private:
    const Bytes& mBytes;
    std::size_t mStep;
    std::size_t mPosition = 0;
};

String decodeTrickling(const Bytes& frame, std::size_t step) {
    TrickleBuffer buffer(frame, step);
    std::istream input(&buffer);
    return FileManagerCommon::loadStringFromInputStream(input);
}

// Raw deflate of many zero bytes into one gzip member, built without the encoder.
Bytes gzipOfZeros(std::size_t count) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<Bytef> zeros(1 << 20, 0);
    Bytes out;
    std::vector<Bytef> piece(1 << 16);
    std::size_t left = count;
    int flush = Z_NO_FLUSH;
    do {
        std::size_t now = std::min(left, zeros.size());
        left -= now;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(now);
        do {
            stream.next_out = piece.data();
            stream.avail_out = static_cast<uInt>(piece.size());
            deflate(&stream, flush);
            out.insert(out.end(), piece.data(), piece.data() + (piece.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// One gzip member of the bytes, built without the encoder.
Bytes gzipOf(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

class MaxInflatedSizeGuard {
public:
    explicit MaxInflatedSizeGuard(std::size_t limit) { FileManagerCommon::setMaxInflatedSize(limit); }
    ~MaxInflatedSizeGuard() { FileManagerCommon::setMaxInflatedSize(FileManagerCommon::kDefaultMaxInflatedSize); }
};

} // namespace

TEST_F(FileManagerCommonTest, ReadsBackWhatItWritesForEveryLengthUpTo2100) {
    std::set<std::size_t> remainders;
    std::size_t longestFrame = 0;
    for (std::size_t length = 0; length <= 2100; ++length) {
        const String text = noisyText(length, static_cast<unsigned>(length));
        const Bytes frame = encode(text);
        remainders.insert(frame.size() % 8);
        longestFrame = std::max(longestFrame, frame.size());

        ASSERT_EQ(FileManagerCommon::decryptAndDecompressByteArray(frame), text) << "length " << length;
        ASSERT_EQ(decodeTrickling(frame, 7), text) << "length " << length << " read 7 bytes at a time";
    }
    EXPECT_EQ(remainders.size(), 8u) << "frames of every length mod 8";
    EXPECT_GT(longestFrame, 2048u) << "frames across the 1024-byte chunk boundaries";
    EXPECT_EQ(logText(), "");
}

TEST_F(FileManagerCommonTest, RoundTripKeepsEveryKindOfCharacter) {
    const String text(u"Gen 1:1 \u05d1\u05bc\u05b0\u05e8\u05b5\u05d0\u05e9\u05b4\u05c1\u0D9A \U0001F600\r\n\t\u00a0end\uFEFF");
    EXPECT_EQ(FileManagerCommon::decryptAndDecompressByteArray(encode(text)), text);
    EXPECT_EQ(FileManagerCommon::decryptAndDecompressByteArray(encode(String(u""))), String(u""));
}

TEST_F(FileManagerCommonTest, FrameIsTheFixedGzipMemberObfuscatedWithAPlainTail) {
    // The empty text: a complete member of header, empty deflate data and trailer.
    const Bytes empty = toGzip(encode(String(u"")));
    ASSERT_EQ(empty.size(), 20u);
    EXPECT_TRUE(std::equal(kGzipHeader, kGzipHeader + 10, empty.begin()));
    EXPECT_EQ(Bytes(empty.end() - 8, empty.end()), Bytes(8, 0)) << "CRC-32 0 and size 0";

    const String text = noisyText(1500, 42);
    const Bytes frame = encode(text);
    const Bytes gzip = toGzip(frame);
    ASSERT_GT(frame.size(), 1024u);
    ASSERT_NE(frame.size() % 8, 0u) << "pick a text whose frame has a tail";
    EXPECT_TRUE(std::equal(kGzipHeader, kGzipHeader + 10, gzip.begin()));
    EXPECT_FALSE(std::equal(gzip.begin(), gzip.begin() + 8, frame.begin())) << "the first block is enciphered";
    const std::size_t tail = frame.size() % 8;
    EXPECT_TRUE(std::equal(frame.end() - static_cast<std::ptrdiff_t>(tail), frame.end(),
                           gzip.end() - static_cast<std::ptrdiff_t>(tail)))
        << "the last (length mod 8) bytes stay plain";
}

TEST_F(FileManagerCommonTest, DeobfuscatedFrameIsReadableByZcat) {
    if (std::system("command -v zcat >/dev/null 2>&1") != 0) GTEST_SKIP() << "zcat is not installed";
    const String text(u"first line \u00e9\u4e2d\nsecond line\n");
    const Bytes gzip = toGzip(encode(text + noisyText(3000, 7)));
    const std::string file = path("frame.gz");
    writeBytes(file, std::string(gzip.begin(), gzip.end()));

    FILE* pipe = ::popen(("zcat < '" + file + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << "zcat reported an error";
    EXPECT_EQ(String::fromUtf8(output), text + noisyText(3000, 7));
}

TEST_F(FileManagerCommonTest, BadInputGivesNullAndALoggedError) {
    const Bytes frame = encode(noisyText(300, 3));
    Bytes plainGzip = toGzip(frame);
    Bytes wrongMagic = plainGzip;
    wrongMagic[1] = 0x8c;
    obfuscateInChunks(wrongMagic);
    Bytes badChecksum = plainGzip;
    badChecksum[badChecksum.size() - 6] ^= 0x01; // inside the CRC-32 of the trailer
    obfuscateInChunks(badChecksum);
    Bytes damagedData = plainGzip;
    damagedData[40] ^= 0x55;
    obfuscateInChunks(damagedData);

    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty input", Bytes{}, "truncated"},
        {"plain gzip, not obfuscated", plainGzip, "damaged"},
        {"wrong magic", wrongMagic, "damaged"},
        {"bad checksum", badChecksum, "damaged"},
        {"damaged deflate data", damagedData, ""}, // damaged or truncated, as the flipped bits fall
        {"text bytes", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "damaged"},
    };
    for (const auto& c : cases) {
        clearLog();
        EXPECT_TRUE(FileManagerCommon::decryptAndDecompressByteArray(c.bytes).isNull()) << c.name;
        EXPECT_TRUE(logged("FileManagerCommon::decryptAndDecompressByteArray: not a readable compressed data frame"))
            << c.name << "\n" << logText();
        EXPECT_TRUE(logged(c.reason)) << c.name << "\n" << logText();

        std::istringstream stream(std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_TRUE(FileManagerCommon::loadStringFromInputStream(stream).isNull()) << c.name;
        EXPECT_FALSE(FileManagerCommon::loadStringListFromInputStream(stream).has_value()) << c.name;
    }
}

TEST_F(FileManagerCommonTest, EveryTruncationOfAFrameGivesNull) {
    const Bytes frame = encode(noisyText(1100, 5));
    for (std::size_t length = 0; length < frame.size(); ++length) {
        Bytes cut(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_TRUE(FileManagerCommon::decryptAndDecompressByteArray(cut).isNull()) << "cut at " << length;
    }
    EXPECT_TRUE(logged("truncated"));
}

TEST_F(FileManagerCommonTest, InflatedSizeIsCapped) {
    EXPECT_EQ(FileManagerCommon::getMaxInflatedSize(), std::size_t{256} << 20);
    MaxInflatedSizeGuard limit(1 << 20);

    // A gzip bomb: 64 MiB of zeros in some 64 KB.
    Bytes bomb = gzipOfZeros(std::size_t{64} << 20);
    ASSERT_LT(bomb.size(), 100000u);
    obfuscateInChunks(bomb);
    EXPECT_TRUE(FileManagerCommon::decryptAndDecompressByteArray(bomb).isNull());
    EXPECT_TRUE(logged("the inflated data exceeds the limit of 1048576 bytes")) << logText();

    // Exactly at the limit is accepted, one byte beyond is not.
    FileManagerCommon::setMaxInflatedSize(4096);
    const String atLimit(std::u16string(4096, u'a'));
    EXPECT_EQ(FileManagerCommon::decryptAndDecompressByteArray(encode(atLimit)), atLimit);
    EXPECT_TRUE(FileManagerCommon::decryptAndDecompressByteArray(encode(atLimit + u"a")).isNull());
    const String twoByteUnits(std::u16string(2049, u'\u00e9')); // 4098 bytes of UTF-8
    EXPECT_TRUE(FileManagerCommon::decryptAndDecompressByteArray(encode(twoByteUnits)).isNull());
}

TEST_F(FileManagerCommonTest, WritesFramesToFilesAndReadsThemThroughStreams) {
    const std::string file = path("chapter");
    const String text = noisyText(5000, 11);
    ASSERT_TRUE(FileManagerCommon::compressAndEncryptStringToFile(text, String::fromUtf8(file)));
    const std::string written = readBytes(file);
    EXPECT_EQ(Bytes(written.begin(), written.end()), encode(text)) << "the file is exactly the frame";

    std::ifstream input(file, std::ios::binary);
    EXPECT_EQ(FileManagerCommon::loadStringFromInputStream(input), text);

    // Overwriting replaces the content; no temporary file stays behind.
    ASSERT_TRUE(FileManagerCommon::compressAndEncryptStringListToFile({String(u"a"), String(u"b")},
                                                                       String::fromUtf8(file)));
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(FileManagerCommon::loadStringFromInputStream(again), String(u"a\nb\n"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"chapter"});

    ASSERT_TRUE(FileManagerCommon::compressAndEncryptStringListToFile({}, String::fromUtf8(file)));
    std::ifstream empty(file, std::ios::binary);
    EXPECT_EQ(FileManagerCommon::loadStringListFromInputStream(empty), StringList{String(u"")});
}

TEST_F(FileManagerCommonTest, FailedWritesReturnFalseAndLeaveTheOldFile) {
    EXPECT_FALSE(FileManagerCommon::compressAndEncryptStringToFile(String(u"x"),
                                                                   String::fromUtf8(path("missing/chapter"))));
    EXPECT_TRUE(logged("FileManagerCommon::compressAndEncryptStringToFile: cannot create")) << logText();

    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(FileManagerCommon::compressAndEncryptStringToFile(String(u"x"), String::fromUtf8(path("folder"))));
    EXPECT_TRUE(std::filesystem::is_directory(path("folder")));

    // A write that fails part-way (the file size limit) leaves the old content in place.
    const std::string file = path("chapter");
    ASSERT_TRUE(FileManagerCommon::compressAndEncryptStringToFile(String(u"old"), String::fromUtf8(file)));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = FileManagerCommon::compressAndEncryptStringToFile(noisyText(20000, 1), String::fromUtf8(file));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(logged("cannot write")) << logText();
    std::ifstream input(file, std::ios::binary);
    EXPECT_EQ(FileManagerCommon::loadStringFromInputStream(input), String(u"old"));
    std::vector<std::string> entries = folderEntries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"chapter", "folder"})) << "no temporary file is left";

    EXPECT_FALSE(FileManagerCommon::compressAndEncryptStringToFile(String(), String::fromUtf8(path("null"))));
    EXPECT_FALSE(FileManagerCommon::compressAndEncryptStringToByteArray(String()).has_value());
}

TEST_F(FileManagerCommonTest, DecodedTextSplitsIntoLines) {
    const struct {
        std::u16string text;
        StringList lines;
    } cases[] = {
        {u"a\r\nb\n\n", {String(u"a"), String(u"b")}},
        {u"\n\na", {String(u""), String(u""), String(u"a")}},
        {u"\r", {}},
        {u"", {String(u"")}},
        {u"a\rb", {String(u"a"), String(u"b")}},
    };
    for (const auto& c : cases) {
        const Bytes frame = encode(String(c.text));
        std::istringstream stream(std::string(frame.begin(), frame.end()));
        EXPECT_EQ(FileManagerCommon::loadStringListFromInputStream(stream), c.lines) << String(c.text);
    }
}

// The lines of the file as the block reader gives them, as strings to compare.
std::optional<StringList> blockLinesFromFile(const std::string& file) {
    auto lines = FileManagerCommon::loadTextLinesFromFile(file);
    if (!lines) return std::nullopt;
    return lines->toStringList();
}

// The lines are cut from the inflated bytes before they are decoded: they must be what the
// whole text decoded and then split gives, invalid and cut-off sequences at a line's end too.
TEST_F(FileManagerCommonTest, LinesCutFromTheBytesMatchTheDecodedTextSplit) {
    const std::string cases[] = {
        "\xe4\xb8\n\xad",           // a sequence cut by the line end, its rest on the next line
        "caf\xc3\xa9\r\n\xff\r\r\n", // an é, a byte that never starts a sequence, CR CR LF
        "\xf0\x9f\x98\x80 \n \n\n",  // a character outside the BMP; a line of one space stays
        "ascii only\nline two",
        std::string("nul\0inside\n", 12),
        // Lines longer than the vector lanes that widen them, one with its only non-ASCII
        // byte last, one with it first; and a frame of several obfuscated chunks.
        std::string(70, 'a') + "\xc3\xa9\n\xc3\xa9" + std::string(70, 'b'),
        [] {
            std::mt19937 random(7);
            std::string noisy(5000, ' ');
            for (char& byte : noisy) byte = static_cast<char>(random() % 9 == 0 ? '\n' : 0x21 + random() % 0x5e);
            return noisy;
        }(),
    };
    for (const std::string& bytes : cases) {
        Bytes frame = gzipOf(bytes);
        obfuscateInChunks(frame);
        const auto expected = common::StringUtils::splitByNewLine(String::fromUtf8(bytes));
        std::istringstream stream(std::string(frame.begin(), frame.end()));
        EXPECT_EQ(FileManagerCommon::loadStringListFromInputStream(stream), expected) << String::fromUtf8(bytes);
        // The same frame read from a file through its descriptor.
        writeBytes(path("frame"), std::string(frame.begin(), frame.end()));
        EXPECT_EQ(FileManagerCommon::loadStringListFromFile(path("frame")), expected) << String::fromUtf8(bytes);
        EXPECT_EQ(blockLinesFromFile(path("frame")), expected) << String::fromUtf8(bytes);
    }
}

// A missing file is no frame and nothing to log; a damaged or cut-off one is logged, and a
// folder cannot be read.
TEST_F(FileManagerCommonTest, AFileThatHoldsNoWholeFrameReadsAsNone) {
    EXPECT_FALSE(FileManagerCommon::loadStringListFromFile(path("none")));
    EXPECT_FALSE(FileManagerCommon::loadTextLinesFromFile(path("none")));
    EXPECT_FALSE(logged("none"));
    Bytes frame = encode(String(u"line one\nline two"));
    writeBytes(path("cut"), std::string(frame.begin(), frame.end() - 5));
    EXPECT_FALSE(FileManagerCommon::loadStringListFromFile(path("cut")));
    EXPECT_FALSE(FileManagerCommon::loadTextLinesFromFile(path("cut")));
    frame[frame.size() / 2] ^= 0x40;
    writeBytes(path("damaged"), std::string(frame.begin(), frame.end()));
    EXPECT_FALSE(FileManagerCommon::loadStringListFromFile(path("damaged")));
    EXPECT_FALSE(FileManagerCommon::loadTextLinesFromFile(path("damaged")));
    EXPECT_TRUE(logged("not a readable compressed data frame")) << logText();
    EXPECT_FALSE(FileManagerCommon::loadStringListFromFile(path("")));
    EXPECT_FALSE(FileManagerCommon::loadTextLinesFromFile(path("")));
}

// Reads reuse their buffers from file to file: each file reads as its own bytes only. A frame cut
// short after its whole file was read is not completed by what that read left behind, and a text
// past the size the buffers keep between reads is read whole, the next file after it too.
TEST_F(FileManagerCommonTest, EachFileReadsAsItsOwnBytesWhateverWasReadBefore) {
    const auto linesOf = [](const std::string& prefix, int count) {
        StringList lines;
        for (int i = 0; i < count; ++i) lines.push_back(String::fromUtf8(prefix + " " + std::to_string(i)));
        return lines;
    };
    const auto write = [&](const std::string& name, const StringList& lines) {
        ASSERT_TRUE(FileManagerCommon::compressAndEncryptStringListToFile(lines, String::fromUtf8(path(name))));
    };
    const StringList large = linesOf("a line of a text larger than a megabyte", 30000);
    const StringList small = linesOf("short", 3);
    const StringList middle = linesOf("the whole \u00e9 one", 400);
    write("large", large);
    write("small", small);
    write("middle", middle);
    EXPECT_EQ(FileManagerCommon::loadStringListFromFile(path("large")), large);
    EXPECT_EQ(FileManagerCommon::loadStringListFromFile(path("small")), small);
    EXPECT_EQ(FileManagerCommon::loadStringListFromFile(path("middle")), middle);
    std::ifstream in(path("middle"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t cut : {std::size_t{1}, std::size_t{4}, whole.size() / 2}) {
        writeBytes(path("cut"), whole.substr(0, whole.size() - cut));
        EXPECT_FALSE(FileManagerCommon::loadStringListFromFile(path("cut"))) << cut;
        EXPECT_EQ(FileManagerCommon::loadStringListFromFile(path("middle")), middle) << cut;
        EXPECT_FALSE(FileManagerCommon::loadTextLinesFromFile(path("cut"))) << cut;
        EXPECT_EQ(blockLinesFromFile(path("middle")), middle) << cut;
    }
    EXPECT_EQ(FileManagerCommon::loadStringListFromFile(path("small")), small);
    // The block reader shares the same buffers, after a large text too.
    EXPECT_EQ(blockLinesFromFile(path("large")), large);
    EXPECT_EQ(blockLinesFromFile(path("small")), small);
    EXPECT_EQ(blockLinesFromFile(path("middle")), middle);
}

TEST(FileManagerCommonNamesTest, EncryptedFilesHaveNoDotAnywhere) {
    const struct {
        String name;
        bool encrypted;
    } cases[] = {
        {String(u"Config.xml"), false}, {String(u"B01MAT"), true},  {String(), false},
        {String(u""), true},            {String(u"books.v2/ABCDEFGHIJ"), false}, {String(u"a/b"), true},
    };
    for (const auto& c : cases) EXPECT_EQ(FileManagerCommon::isEncryptedFile(c.name), c.encrypted) << c.name;
}

namespace {

// A file manager whose loaders answer from memory and record how they were called.
class MemoryFileManager : public FileManagerCommon {
public:
    String loadAssetsFileToStringBuilder(const String& fileName, bool encrypted) override {
        calls.push_back(fileName.toUtf8() + (encrypted ? " encrypted" : " plain"));
        return fileName == u"missing.txt" ? String() : String(u"text of ") + fileName;
    }
    String loadStringFromCompressedFile(const String& fileName) override {
        calls.push_back(fileName.toUtf8());
        return compressed;
    }
    std::optional<StringList> loadAssetsFileToStringList(const String&, bool) override { return std::nullopt; }

    std::vector<std::string> calls;
    String compressed;
};

} // namespace

TEST(FileManagerCommonLoaderTest, WrappersPassTheEncryptedFlagAndNull) {
    MemoryFileManager manager;
    EXPECT_EQ(manager.getTextFromAssetsFile(String(u"about.txt")), String(u"text of about.txt"));
    EXPECT_EQ(manager.getTextFromAssetsFile(String(u"ABOUTABOUT")), String(u"text of ABOUTABOUT"));
    EXPECT_TRUE(manager.getTextFromAssetsFile(String(u"missing.txt")).isNull());
    EXPECT_TRUE(manager.getTextFromAssetsFile(String(u" \t")).isNull());
    EXPECT_TRUE(manager.getTextFromAssetsFile(String()).isNull());
    EXPECT_EQ(manager.calls,
              (std::vector<std::string>{"about.txt plain", "ABOUTABOUT encrypted", "missing.txt plain"}));

    EXPECT_FALSE(manager.loadStringsFromCompressedFile(String(u"B01")).has_value());
    manager.compressed = String(u"x\r\ny\n");
    EXPECT_EQ(manager.loadStringsFromCompressedFile(String(u"B01")), (StringList{String(u"x"), String(u"y")}));
}

TEST_F(FileManagerCommonTest, ExternalReadersEndLinesAtAnyLineBreak) {
    const struct {
        std::string bytes;
        StringList lines;
    } cases[] = {
        {"x\r\ny", {String(u"x"), String(u"y")}},
        {"", {}},
        {"a\n", {String(u"a")}},
        {"a\n\nb\r\rc\r\n", {String(u"a"), String(u""), String(u"b"), String(u""), String(u"c")}},
        {"\n", {String(u"")}},
        {"\xc3\xa9t\xc3\xa9\n\xe4\xb8\xad", {String(u"\u00e9t\u00e9"), String(u"\u4e2d")}},
    };
    const std::string file = path("external.txt");
    for (const auto& c : cases) {
        writeBytes(file, c.bytes);
        EXPECT_EQ(FileManagerCommon::loadExternalFileToStringList(String::fromUtf8(file)), c.lines) << c.bytes;
        String expected(u"");
        for (const String& line : c.lines) expected.append(line).append(u'\n');
        EXPECT_EQ(FileManagerCommon::loadExternalFileToStringBuilder(String::fromUtf8(file)), expected) << c.bytes;
    }
    EXPECT_EQ(logText(), "");

    EXPECT_EQ(FileManagerCommon::loadExternalFileToStringList(String::fromUtf8(path("missing.txt"))), StringList{});
    EXPECT_TRUE(logged("FileManagerCommon::loadExternalFileToStringList: cannot open")) << logText();
    EXPECT_EQ(FileManagerCommon::loadExternalFileToStringBuilder(String::fromUtf8(path("missing.txt"))), String(u""));
    EXPECT_EQ(FileManagerCommon::loadExternalFileToStringList(String::fromUtf8(mFolder.string())), StringList{});
}
