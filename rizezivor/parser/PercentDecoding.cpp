#include "rizezivor/parser/PercentDecoding.h"

#include <string>

namespace rizezivor {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isValidUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

} // namespace

std::optional<common::String> PercentDecoding::decode(const common::String& text, bool plusIsSpace) {
    const std::string utf8 = text.toUtf8();
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '+' && plusIsSpace) {
            bytes += ' ';
        } else if (c != '%') {
            bytes += c;
        } else {
            const int high = i + 1 < utf8.size() ? hexValue(utf8[i + 1]) : -1;
            const int low = i + 2 < utf8.size() ? hexValue(utf8[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    if (!isValidUtf8(bytes)) return std::nullopt;
    return common::String::fromUtf8(bytes);
}

} // namespace rizezivor
