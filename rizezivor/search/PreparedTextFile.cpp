#include "rizezivor/search/PreparedTextFile.h"

#include "common/io/FileReplacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace rizezivor {

namespace {

constexpr std::string_view kMagic{"KAVSRCH\x01", 8};

/// FNV-1a over little-endian 64-bit words (the bytes left at the end one by one): a check
/// against damage, eight times faster than byte by byte.
std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t sum = 0xcbf29ce484222325ULL;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        for (int i = 0; i < 8; ++i) word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        sum ^= word;
        sum *= 0x100000001b3ULL;
    }
    for (; at < bytes.size(); ++at) {
        sum ^= static_cast<unsigned char>(bytes[at]);
        sum *= 0x100000001b3ULL;
    }
    return sum;
}

class Writer {
public:
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    void u64(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    void text(const common::String& value) {
        const std::u16string_view units = value.view();
        u32(static_cast<std::uint32_t>(units.size()));
        for (const char16_t unit : units) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
    }
    std::string bytes;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : mBytes(bytes) {}
    bool u32(std::uint32_t& value) {
        if (mBytes.size() - mAt < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(mBytes[mAt + i])) << (8 * i);
        mAt += 4;
        return true;
    }
    bool text(common::String& value) {
        std::uint32_t count = 0;
        if (!u32(count) || (mBytes.size() - mAt) / 2 < count) return false;
        std::u16string units(count, u'\0');
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(units.data(), mBytes.data() + mAt, std::size_t{count} * 2);
            mAt += std::size_t{count} * 2;
        } else {
            for (std::uint32_t i = 0; i < count; ++i) {
                units[i] = static_cast<char16_t>(static_cast<unsigned char>(mBytes[mAt]) |
                                                 (static_cast<unsigned char>(mBytes[mAt + 1]) << 8));
                mAt += 2;
            }
        }
        value = common::String(std::move(units));
        return true;
    }
    bool byte(std::uint8_t& value) {
        if (mAt >= mBytes.size()) return false;
        value = static_cast<std::uint8_t>(mBytes[mAt++]);
        return true;
    }
    std::size_t left() const noexcept { return mBytes.size() - mAt; }

private:
    std::string_view mBytes;
    std::size_t mAt = 0;
};

/// The smallest encoded piece and book: a count can never ask for more than the bytes left allow.
constexpr std::size_t kMinPieceBytes = 4 + 1 + 4 + 4;
constexpr std::size_t kMinBookBytes = 4 + 4 + 4;

} // namespace

std::string PreparedTextFile::encode(const Texts& texts) {
    Writer out;
    out.bytes.append(kMagic);
    out.u32(static_cast<std::uint32_t>(texts.size()));
    for (const auto& book : texts) {
        out.text(book->getBookId());
        out.text(book->getStamp());
        out.u32(static_cast<std::uint32_t>(book->getPieces().size()));
        for (const PreparedBookText::Piece& piece : book->getPieces()) {
            out.u32(static_cast<std::uint32_t>(piece.chapterNumber));
            out.bytes.push_back(piece.fromHtml ? '\1' : '\0');
            out.text(piece.verse);
            out.text(piece.text);
        }
    }
    out.u64(checksum(out.bytes));
    return std::move(out.bytes);
}

std::optional<PreparedTextFile::Texts> PreparedTextFile::decode(std::string_view bytes) {
    if (bytes.size() < kMagic.size() + 4 + 8 || bytes.size() > kMaxBytes) return std::nullopt;
    if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    std::uint64_t sum = 0;
    for (int i = 0; i < 8; ++i) sum |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[body.size() + i])) << (8 * i);
    if (sum != checksum(body)) return std::nullopt;
    Reader in(body.substr(kMagic.size()));
    std::uint32_t books = 0;
    if (!in.u32(books) || books > in.left() / kMinBookBytes) return std::nullopt;
    Texts texts;
    texts.reserve(books);
    for (std::uint32_t b = 0; b < books; ++b) {
        common::String bookId;
        common::String stamp;
        std::uint32_t count = 0;
        if (!in.text(bookId) || !in.text(stamp) || !in.u32(count) || count > in.left() / kMinPieceBytes) {
            return std::nullopt;
        }
        std::vector<PreparedBookText::Piece> pieces(count);
        for (PreparedBookText::Piece& piece : pieces) {
            std::uint32_t chapter = 0;
            std::uint8_t html = 0;
            if (!in.u32(chapter) || !in.byte(html) || html > 1 || !in.text(piece.verse) || !in.text(piece.text)) {
                return std::nullopt;
            }
            piece.chapterNumber = static_cast<std::int32_t>(chapter);
            piece.fromHtml = html == 1;
        }
        texts.push_back(std::make_shared<const PreparedBookText>(std::move(bookId), std::move(stamp), std::move(pieces)));
    }
    if (in.left() != 0) return std::nullopt;
    return texts;
}

bool PreparedTextFile::write(const std::string& path, const Texts& texts, std::string& error) {
    const std::string bytes = encode(texts);
    return common::FileReplacer::replace(path, bytes.data(), bytes.size(), error, 0600);
}

std::optional<PreparedTextFile::Texts> PreparedTextFile::read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    bool whole = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
                 static_cast<std::size_t>(status.st_size) <= kMaxBytes;
    const std::size_t size = whole ? static_cast<std::size_t>(status.st_size) : 0;
    // Left unfilled: the read overwrites it whole (a zero-filled string would write it twice).
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    std::size_t done = 0;
    while (whole && done < size) {
        const ssize_t got = ::read(fd, bytes.get() + done, size - done);
        if (got <= 0) whole = false;
        else done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (!whole) return std::nullopt;
    return decode(std::string_view(bytes.get(), size));
}

} // namespace rizezivor
