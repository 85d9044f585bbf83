#include "common/io/FileManagerCommon.h"

#include "common/crypto/c.h"
#include "common/io/FileReplacer.h"
#include "common/io/LineReader.h"
#include "common/lang/Log.h"
#include "common/text/TextLines.h"
#include "common/text/Utf8LineCuts.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <climits>
#include <cstring>
#include <istream>
#include <iterator>
#include <libdeflate.h>
#include <memory>
#include <string>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

// The frame is obfuscated and read in chunks of this size; a multiple of the cipher's
// 8-byte block, so every chunk starts on a block boundary of the stream.
constexpr std::size_t kChunkSize = 1024;

// deflate and inflate take 32-bit counts; larger buffers are fed in pieces.
constexpr std::size_t kMaxZlibPiece = std::size_t{1} << 30;

// Deflated text is seldom more than a tenth of its size; the first buffer is sized for at most
// this ratio, and grows beyond it only as the data really inflates.
constexpr std::size_t kUsualDeflateRatio = 16;

constexpr int kGzipWindowBits = 15 + 16; // 32 KiB window, gzip wrapper
constexpr int kGzipMemoryLevel = 8;
constexpr int kGzipOsUnknown = 255;

std::atomic<std::size_t> gMaxInflatedSize{FileManagerCommon::kDefaultMaxInflatedSize};

// Reads until the buffer is full or the stream ends, so that a stream delivering short
// reads still gives whole chunks (each chunk must start at a multiple of 8 bytes).
std::size_t readChunk(std::streambuf& input, std::uint8_t* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        std::streamsize count =
            input.sgetn(reinterpret_cast<char*>(buffer + filled), static_cast<std::streamsize>(size - filled));
        if (count <= 0) break;
        filled += static_cast<std::size_t>(count);
    }
    return filled;
}

void obfuscateInChunks(std::uint8_t* bytes, std::size_t size) {
    for (std::size_t offset = 0; offset < size; offset += kChunkSize) {
        c::obfuscate(bytes + offset, std::min(kChunkSize, size - offset));
    }
}

void deobfuscateInChunks(std::uint8_t* bytes, std::size_t size) {
    for (std::size_t offset = 0; offset < size; offset += kChunkSize) {
        c::deobfuscate(bytes + offset, std::min(kChunkSize, size - offset));
    }
}

// One gzip member with the fixed header 1F 8B 08 00 00000000 00 FF: deflate, no flags,
// time 0, extra flags 0 (the default level), operating system "unknown".
std::optional<FileManagerCommon::Bytes> gzip(std::string_view data, std::string& error) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kGzipMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        error = "cannot start the gzip writer";
        return std::nullopt;
    }
    gz_header header{};
    header.os = kGzipOsUnknown;
    deflateSetHeader(&stream, &header);

    FileManagerCommon::Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    std::size_t produced = 0;
    std::size_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && consumed < data.size()) {
            std::size_t piece = std::min(kMaxZlibPiece, data.size() - consumed);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
            stream.avail_in = static_cast<uInt>(piece);
            consumed += piece;
        }
        if (produced == out.size()) out.resize(out.size() + kChunkSize * 64);
        std::size_t room = std::min(kMaxZlibPiece, out.size() - produced);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(room);
        status = deflate(&stream, consumed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (status == Z_STREAM_ERROR) {
            error = "the gzip writer failed";
            deflateEnd(&stream);
            return std::nullopt;
        }
    }
    deflateEnd(&stream);
    out.resize(produced);
    return out;
}

// Room to reserve for the inflated bytes: the size that the gzip trailer states, as far
// as the limit and a text's usual deflate ratio allow. The trailer is outside data: a damaged
// or truncated member would otherwise have a megabyte-sized buffer filled for every kilobyte
// read; text that does compress further grows the buffer as it inflates.
std::size_t inflatedSizeHint(std::span<const std::uint8_t> member, std::size_t cap) {
    if (member.size() < 18) return 0;
    const std::uint8_t* trailer = member.data() + member.size() - 4;
    std::size_t stated = static_cast<std::size_t>(trailer[0]) | static_cast<std::size_t>(trailer[1]) << 8 |
                         static_cast<std::size_t>(trailer[2]) << 16 | static_cast<std::size_t>(trailer[3]) << 24;
    std::size_t usual = member.size() * kUsualDeflateRatio;
    return std::min({stated + 1, usual, cap});
}

class Inflater {
public:
    Inflater() { mReady = inflateInit2(&mStream, kGzipWindowBits) == Z_OK; }
    ~Inflater() {
        if (mReady) inflateEnd(&mStream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates the one gzip member at the start of the bytes; null with a reason when the
    // member is damaged or truncated, or inflates to more than limit bytes.
    std::optional<std::string> run(std::span<const std::uint8_t> member, std::size_t limit, std::string& error) {
        if (!mReady) {
            error = "cannot start the gzip reader";
            return std::nullopt;
        }
        // One byte past the limit tells an over-long stream from one that fits exactly.
        const std::size_t cap = limit == SIZE_MAX ? limit : limit + 1;
        std::string out(inflatedSizeHint(member, cap), '\0');
        std::size_t produced = 0;
        std::size_t consumed = 0;
        for (;;) {
            if (mStream.avail_in == 0 && consumed < member.size()) {
                std::size_t piece = std::min(kMaxZlibPiece, member.size() - consumed);
                mStream.next_in = const_cast<Bytef*>(member.data() + consumed);
                mStream.avail_in = static_cast<uInt>(piece);
                consumed += piece;
            }
            if (produced == out.size()) {
                if (out.size() >= cap) break;
                out.resize(std::min(cap, std::max(out.size() * 2, kChunkSize * 64)));
            }
            std::size_t room = std::min(kMaxZlibPiece, out.size() - produced);
            mStream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
            mStream.avail_out = static_cast<uInt>(room);
            int status = inflate(&mStream, Z_NO_FLUSH);
            produced += room - mStream.avail_out;
            if (status == Z_STREAM_END) break;
            if (status == Z_OK) continue;
            if (status == Z_BUF_ERROR && mStream.avail_out == 0) continue; // needs more room
            if (status == Z_BUF_ERROR) {
                error = "the gzip data is truncated";
            } else {
                error = std::string("the gzip data is damaged: ") + (mStream.msg ? mStream.msg : "unknown error");
            }
            return std::nullopt;
        }
        if (produced > limit) {
            error = "the inflated data exceeds the limit of " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        out.resize(produced);
        return out;
    }

private:
    z_stream mStream{};
    bool mReady = false;
};

// Deflate gives at most this many bytes for each byte of its data.
constexpr std::size_t kMaxDeflateRatio = 1032;

// The member inflated in one call into the first bytes of out, grown to the size its trailer states
// when it is smaller (a buffer reused from read to read is neither shrunk nor filled again): a
// whole-buffer inflater is several times quicker than the streaming one. The inflated length, none
// unless that succeeds exactly (the check sum and the stated size hold); the streaming inflater
// then decides, with its reason. A stated size past the limit, or past what the data could hold,
// is not tried.
std::optional<std::size_t> inflateWholeInto(std::span<const std::uint8_t> member, std::size_t limit, std::string& out) {
    if (member.size() < 18) return std::nullopt;
    const std::uint8_t* trailer = member.data() + member.size() - 4;
    const std::size_t stated = static_cast<std::size_t>(trailer[0]) | static_cast<std::size_t>(trailer[1]) << 8 |
                               static_cast<std::size_t>(trailer[2]) << 16 | static_cast<std::size_t>(trailer[3]) << 24;
    if (stated > limit || stated > member.size() * kMaxDeflateRatio) return std::nullopt;
    thread_local std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!decompressor) return std::nullopt;
    if (out.size() < stated) out.resize(stated);
    std::size_t read = 0;
    std::size_t written = 0;
    // Room for exactly the stated size: a longer stream fails here and goes to the streaming one.
    const libdeflate_result result = libdeflate_gzip_decompress_ex(decompressor.get(), member.data(), member.size(),
                                                                   out.data(), stated, &read, &written);
    if (result != LIBDEFLATE_SUCCESS || written != stated) return std::nullopt;
    return stated;
}

std::optional<std::string> inflateWhole(std::span<const std::uint8_t> member, std::size_t limit) {
    std::string out;
    const std::optional<std::size_t> length = inflateWholeInto(member, limit, out);
    if (!length) return std::nullopt;
    out.resize(*length);
    return out;
}

// The UTF-8 bytes of a frame whose obfuscation has been removed; none with a reason.
std::optional<std::string> inflateFrame(std::span<const std::uint8_t> member, std::string& error) {
    const std::size_t limit = gMaxInflatedSize.load();
    if (auto whole = inflateWhole(member, limit)) return whole;
    Inflater inflater;
    return inflater.run(member, limit, error);
}

// The text of a frame whose obfuscation has been removed; null with a reason.
String decodeGzipText(std::span<const std::uint8_t> member, std::string& error) {
    std::optional<std::string> utf8 = inflateFrame(member, error);
    if (!utf8) return String();
    return String::fromUtf8(*utf8);
}

// The rest of the stream read whole, its obfuscation removed chunk by chunk, and inflated;
// none (after logging) when it is not a complete frame.
std::optional<std::string> inflateStream(std::istream& input) {
    try {
        std::streambuf* source = input.rdbuf();
        if (source == nullptr) {
            KAV_LOG_ERROR("the stream has no source");
            return std::nullopt;
        }
        FileManagerCommon::Bytes frame;
        // A file tells its size: the frame is read into one buffer of that size.
        const std::streamsize known = source->in_avail();
        if (known > 0) frame.reserve(static_cast<std::size_t>(known) + kChunkSize);
        for (;;) {
            std::size_t start = frame.size();
            frame.resize(start + kChunkSize);
            std::size_t count = readChunk(*source, frame.data() + start, kChunkSize);
            frame.resize(start + count);
            if (count == 0) break;
            c::deobfuscate(frame.data() + start, count);
        }
        std::string error;
        std::optional<std::string> utf8 = inflateFrame(frame, error);
        if (!utf8) KAV_LOG_ERROR("not a readable compressed data frame: " + error);
        return utf8;
    } catch (const std::exception& e) {
        KAV_LOG_ERROR(std::string("reading the compressed data failed: ") + e.what());
        return std::nullopt;
    }
}

// The whole file's bytes, read through its descriptor into the first bytes of the buffer, grown to
// the size the file states when it is smaller (to its end when it states none). The number of bytes
// read; none with a reason, or with none when there is no file.
std::optional<std::size_t> readWholeFileInto(const std::string& path, FileManagerCommon::Bytes& bytes,
                                             std::string& error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno != ENOENT) error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    const std::size_t stated =
        ::fstat(descriptor, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
    if (bytes.size() < std::max(stated, std::size_t{1})) bytes.resize(stated > 0 ? stated : kChunkSize * 64);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(descriptor);
            return std::nullopt;
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
        // A file of the stated size is read whole: no further read to find its end. (Data files
        // are replaced by renaming, never grown in place; one grown meanwhile reads as cut short.)
        if (filled == stated) break;
    }
    ::close(descriptor);
    return filled;
}

// The buffers of one thread's data-file reads, the file's bytes and its inflated text, kept from
// read to read so that a read allocates and clears no buffer of the file's size; buffers that grew
// past kKeptBytes are given back after their read.
struct ReadBuffers {
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;
    FileManagerCommon::Bytes frame;
    std::string text;

    static ReadBuffers& ofThisThread() {
        thread_local ReadBuffers buffers;
        return buffers;
    }
    void giveBackLarge() noexcept {
        if (frame.size() > kKeptBytes) FileManagerCommon::Bytes().swap(frame);
        // Cleared and shrunk rather than swapped with an empty string, whose inlined copy GCC 12
        // at -O3 takes for a write past the short-string buffer (-Wstringop-overflow).
        if (text.size() > kKeptBytes) {
            text.clear();
            text.shrink_to_fit();
        }
    }
};

// The lines of UTF-8 text as StringUtils::splitByNewLine gives them from the decoded text, into
// lines (emptied first). Line ends are ASCII bytes, which no multi-byte sequence holds, so each
// line is decoded on its own, without the whole text in UTF-16 first.
void splitUtf8LinesInto(std::string_view utf8, StringList& lines) {
    lines.clear();
    lines.reserve(countByte(utf8, '\n') + 1);
    forEachUtf8Line(utf8, [&lines](std::string_view line) { lines.push_back(String::fromUtf8(line)); });
    // Trailing empty lines are dropped, unless the text itself is empty.
    if (utf8.empty()) return;
    while (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
}

// The same lines in a list of their own. The lines' texts are made in a list that the thread
// keeps, before the returned list's buffer: a request that large makes the allocator first merge
// the small blocks freed since (the last chapter's lines among them), after which every line's
// text would be carved the slow way instead of taken back as freed.
StringList splitUtf8Lines(std::string_view utf8) {
    thread_local StringList made;
    splitUtf8LinesInto(utf8, made);
    StringList lines;
    lines.reserve(made.size());
    std::move(made.begin(), made.end(), std::back_inserter(lines));
    made.clear();
    if (made.capacity() > ReadBuffers::kKeptBytes / sizeof(String)) StringList().swap(made);
    return lines;
}

// The lines of the data file at the path, decoded in the thread's buffers and cut by split from the
// UTF-8 text; none (after logging a failure other than a missing file) when it cannot be read or
// decoded.
template <class Split>
auto decodeFileLines(const std::string& path, ReadBuffers& buffers, Split split)
    -> std::optional<decltype(split(std::string_view()))> {
    std::string error;
    const std::optional<std::size_t> size = readWholeFileInto(path, buffers.frame, error);
    if (!size) {
        if (!error.empty()) KAV_LOG_ERROR(error);
        return std::nullopt;
    }
    deobfuscateInChunks(buffers.frame.data(), *size);
    const std::span<const std::uint8_t> member(buffers.frame.data(), *size);
    const std::size_t limit = gMaxInflatedSize.load();
    if (auto length = inflateWholeInto(member, limit, buffers.text)) {
        return split(std::string_view(buffers.text.data(), *length));
    }
    Inflater inflater;
    std::optional<std::string> utf8 = inflater.run(member, limit, error);
    if (!utf8) {
        KAV_LOG_ERROR("not a readable compressed data frame: " + error);
        return std::nullopt;
    }
    return split(*utf8);
}

// decodeFileLines in the thread's buffers, which are given back when large.
template <class Split>
auto loadFileLines(const std::string& path, Split split) -> std::optional<decltype(split(std::string_view()))> {
    ReadBuffers& buffers = ReadBuffers::ofThisThread();
    try {
        auto lines = decodeFileLines(path, buffers, split);
        buffers.giveBackLarge();
        return lines;
    } catch (const std::exception& e) {
        buffers.giveBackLarge();
        KAV_LOG_ERROR(std::string("reading the compressed data failed: ") + e.what());
        return std::nullopt;
    }
}

} // namespace

String FileManagerCommon::getTextFromAssetsFile(const String& fileName) {
    if (StringUtils::isBlank(fileName)) return String();
    return loadAssetsFileToStringBuilder(fileName, isEncryptedFile(fileName));
}

std::optional<StringList> FileManagerCommon::loadStringsFromCompressedFile(const String& fileName) {
    String text = loadStringFromCompressedFile(fileName);
    if (text.isNull()) return std::nullopt;
    return StringUtils::splitByNewLine(text);
}

bool FileManagerCommon::isEncryptedFile(const String& fileName) {
    return !fileName.isNull() && !fileName.contains(u'.');
}

String FileManagerCommon::loadStringFromInputStream(std::istream& input) {
    std::optional<std::string> utf8 = inflateStream(input);
    return utf8 ? String::fromUtf8(*utf8) : String();
}

std::optional<StringList> FileManagerCommon::loadStringListFromInputStream(std::istream& input) {
    std::optional<std::string> utf8 = inflateStream(input);
    if (!utf8) return std::nullopt;
    return splitUtf8Lines(*utf8);
}

std::optional<StringList> FileManagerCommon::loadStringListFromFile(const std::string& path) {
    return loadFileLines(path, splitUtf8Lines);
}

std::optional<TextLines> FileManagerCommon::loadTextLinesFromFile(const std::string& path) {
    return loadFileLines(path, TextLines::splitUtf8);
}

String FileManagerCommon::decryptAndDecompressByteArray(std::span<const std::uint8_t> bytes) {
    try {
        Bytes frame(bytes.begin(), bytes.end());
        deobfuscateInChunks(frame.data(), frame.size());
        std::string error;
        String text = decodeGzipText(frame, error);
        if (text.isNull()) KAV_LOG_ERROR("not a readable compressed data frame: " + error);
        return text;
    } catch (const std::exception& e) {
        KAV_LOG_ERROR(std::string("decoding the compressed data failed: ") + e.what());
        return String();
    }
}

std::optional<FileManagerCommon::Bytes> FileManagerCommon::compressAndEncryptStringToByteArray(const String& text) {
    if (text.isNull()) {
        KAV_LOG_ERROR("no text given");
        return std::nullopt;
    }
    try {
        std::string error;
        std::optional<Bytes> frame = gzip(text.toUtf8(), error);
        if (!frame) {
            KAV_LOG_ERROR(error);
            return std::nullopt;
        }
        obfuscateInChunks(frame->data(), frame->size());
        return frame;
    } catch (const std::exception& e) {
        KAV_LOG_ERROR(std::string("encoding the text failed: ") + e.what());
        return std::nullopt;
    }
}

bool FileManagerCommon::compressAndEncryptStringToFile(const String& text, const String& path) {
    if (StringUtils::isBlank(path)) {
        KAV_LOG_ERROR("no file path given");
        return false;
    }
    std::optional<Bytes> frame = compressAndEncryptStringToByteArray(text);
    if (!frame) return false;
    std::string error;
    if (!FileReplacer::replace(path.toUtf8(), frame->data(), frame->size(), error)) {
        KAV_LOG_ERROR(error);
        return false;
    }
    return true;
}

bool FileManagerCommon::compressAndEncryptStringListToFile(const StringList& texts, const String& path) {
    String joined(u"");
    for (const String& line : texts) {
        joined.append(line).append(u'\n');
    }
    return compressAndEncryptStringToFile(joined, path);
}

void FileManagerCommon::setMaxInflatedSize(std::size_t bytes) noexcept { gMaxInflatedSize.store(bytes); }

std::size_t FileManagerCommon::getMaxInflatedSize() noexcept { return gMaxInflatedSize.load(); }

StringList FileManagerCommon::loadExternalFileToStringList(const String& path) {
    LineReader::Result read = LineReader::readFile(path);
    if (!read.error.empty()) KAV_LOG_ERROR(read.error);
    return std::move(read.lines);
}

String FileManagerCommon::loadExternalFileToStringBuilder(const String& path) {
    String builder(u"");
    for (const String& line : loadExternalFileToStringList(path)) {
        builder.append(line).append(u'\n');
    }
    return builder;
}

} // namespace common
