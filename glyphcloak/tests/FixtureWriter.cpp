// Writes what the common library produces, for the Java VM test of libglyphcloak.so:
//   pattern <hex>  the 2048-byte test pattern obfuscated by common::c in one call
//   text <hex>     a UTF-8 text
//   frame <hex>    that text as a compressed data frame
#include "common/crypto/c.h"
#include "common/io/FileManagerCommon.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The same pattern as GlyphCloakJvmTest.pattern.
std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return bytes;
}

std::string hex(const std::uint8_t* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

common::String sampleText() {
    common::String text(u"");
    for (int line = 0; line < 60; ++line) {
        text.append(u"Line ").appendNumber(line).append(u": \u00e9\u4e2d\u0928\u092e\u0938\u094d\u0924\u0947 ");
        text.append(u"\U0001F600 the quick brown fox\n");
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fixture file>\n", argv[0]);
        return 2;
    }
    std::vector<std::uint8_t> obfuscated = pattern(2048);
    common::c::obfuscate(obfuscated.data(), obfuscated.size());

    common::String text = sampleText();
    std::string utf8 = text.toUtf8();
    auto frame = common::FileManagerCommon::compressAndEncryptStringToByteArray(text);
    if (!frame || frame->size() % 8 == 0) {
        std::fprintf(stderr, "the sample frame is missing or has no plain tail\n");
        return 1;
    }

    std::ofstream out(argv[1], std::ios::trunc);
    out << "pattern " << hex(obfuscated.data(), obfuscated.size()) << '\n';
    out << "text " << hex(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()) << '\n';
    out << "frame " << hex(frame->data(), frame->size()) << '\n';
    out.close();
    return out ? 0 : 1;
}
