#include "provquery/src/BinaryPlistScan.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace provquery {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

/// A big-endian unsigned number of 1 to 8 bytes at the position; none past the end.
std::optional<std::uint64_t> readBigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    if (size == 0 || size > 8 || at > bytes.size() || bytes.size() - at < size) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool isNonXmlUnit(std::uint32_t unit) {
    return (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r') || unit == 0xFFFE || unit == 0xFFFF;
}

/// A text object's character count and where its characters start; none for another object.
struct StoredText {
    bool wide = false;
    std::uint64_t count = 0;
    std::size_t start = 0;
};

std::optional<StoredText> storedTextAt(std::string_view bytes, std::size_t at) {
    const auto marker = static_cast<unsigned char>(bytes[at]);
    const unsigned type = marker >> 4;
    if (type != 0x5 && type != 0x6) return std::nullopt;
    StoredText text{type == 0x6, marker & 0x0Fu, at + 1};
    if (text.count == 0x0F) {
        // The count follows as an integer object: marker 0x1n, then 2^n bytes.
        if (text.start >= bytes.size()) return std::nullopt;
        const auto intMarker = static_cast<unsigned char>(bytes[text.start]);
        if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) return std::nullopt;
        const std::size_t size = std::size_t{1} << (intMarker & 0x0F);
        const auto count = readBigEndian(bytes, text.start + 1, size);
        if (!count) return std::nullopt;
        text.count = *count;
        text.start += 1 + size;
    }
    const std::uint64_t length = text.wide ? text.count * 2 : text.count;
    if (text.count > bytes.size() || text.start > bytes.size() || bytes.size() - text.start < length) return std::nullopt;
    return text;
}

std::optional<std::uint32_t> firstNonXmlUnitIn(std::string_view bytes, const StoredText& text) {
    for (std::uint64_t i = 0; i < text.count; ++i) {
        if (!text.wide) {
            const auto byte = static_cast<unsigned char>(bytes[text.start + i]);
            if (isNonXmlUnit(byte)) return byte;
            continue;
        }
        const std::uint32_t unit = *readBigEndian(bytes, text.start + 2 * i, 2);
        if (isNonXmlUnit(unit)) return unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.count) {
            const std::uint32_t next = *readBigEndian(bytes, text.start + 2 * (i + 1), 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> BinaryPlistScan::fault(std::string_view bytes) {
    if (bytes.size() < kHeaderSize + kTrailerSize || bytes.substr(0, 6) != "bplist") return std::nullopt;
    const std::size_t trailer = bytes.size() - kTrailerSize;
    const std::size_t offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    const auto objects = readBigEndian(bytes, trailer + 8, 8);
    const auto table = readBigEndian(bytes, trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || !objects || !table || *table > trailer ||
        *objects > (trailer - *table) / offsetSize) {
        return std::nullopt;
    }
    std::vector<std::size_t> offsets;
    for (std::uint64_t i = 0; i < *objects; ++i) {
        const auto at = readBigEndian(bytes, static_cast<std::size_t>(*table + i * offsetSize), offsetSize);
        // libplist takes an object anywhere before the trailer, inside the header too.
        if (at && *at < trailer) offsets.push_back(static_cast<std::size_t>(*at));
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    // Texts of a whole list never overlap, so together they are no longer than the file.
    std::uint64_t scanned = 0;
    for (std::size_t at : offsets) {
        const auto text = storedTextAt(bytes.substr(0, trailer), at);
        if (!text) continue;
        scanned += text->wide ? text->count * 2 : text->count;
        if (scanned > bytes.size()) return std::string("its texts overlap one another");
        if (const auto found = firstNonXmlUnitIn(bytes, *text)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*found));
            return "a text holds the character " + std::string(code) + ", which XML cannot hold";
        }
    }
    return std::nullopt;
}

} // namespace provquery
