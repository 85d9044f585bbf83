#include "ios/Encryption.h"

#include "common/lang/Log.h"
#include "kav/BuildSettings.h"

#include <nettle/base64.h>
#include <nettle/des.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace ios {

using common::String;

namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

// The DES key: the first 8 bytes of the key text, which must be ASCII.
std::optional<std::array<std::uint8_t, kBlock>> desKey(const String& key) {
    if (key.length() < static_cast<int>(kBlock)) return std::nullopt;
    std::array<std::uint8_t, kBlock> bytes{};
    for (std::size_t i = 0; i < kBlock; ++i) {
        const char16_t unit = key.view()[i];
        if (unit > 0x7F) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(unit);
    }
    return bytes;
}

bool isBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict UTF-8: null for any ill-formed sequence, where String::fromUtf8 would substitute.
String strictUtf8(const Encryption::Bytes& bytes) {
    const auto* data = bytes.data();
    const auto length = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(data, i, length, c);
        if (c < 0) return String();
    }
    return String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), bytes.size()));
}

// The PKCS #7 padding length of a deciphered whole-block text, or 0 when the padding is wrong.
std::size_t paddingLength(const Encryption::Bytes& plain) {
    if (plain.empty()) return 0;
    const std::size_t pad = plain.back();
    if (pad == 0 || pad > kBlock || pad > plain.size()) return 0;
    const bool uniform = std::all_of(plain.end() - static_cast<std::ptrdiff_t>(pad), plain.end(),
                                     [pad](std::uint8_t b) { return b == pad; });
    return uniform ? pad : 0;
}

} // namespace

Encryption::Encryption() : mKey(kav::settings::kInternalFormat) {}

Encryption::Encryption(const String& key) : mKey(key) {}

String Encryption::encrypt(const String& text) const {
    std::string ascii;
    const bool isAscii = std::all_of(text.view().begin(), text.view().end(), [](char16_t c) { return c <= 0x7F; });
    if (isAscii) ascii.assign(text.view().begin(), text.view().end());
    const std::span<const std::uint8_t> input(reinterpret_cast<const std::uint8_t*>(ascii.data()), ascii.size());
    const Bytes cipher = cryptoCommon(input, Operation::Encrypt, (input.size() / kBlock + 1) * kBlock);
    return String::fromAscii(encodeBase64(cipher));
}

String Encryption::decrypt(const String& base64) const {
    Bytes cipher;
    if (!decodeBase64(base64.toUtf8(), cipher)) cipher.clear();
    const std::size_t capacity = (cipher.size() + kBlock - 1) / kBlock * kBlock;
    const String text = strictUtf8(cryptoCommon(cipher, Operation::Decrypt, capacity));
    return text.isNull() ? String(u"") : text;
}

String Encryption::encode(const String& text) {
    if (text.isNull()) return text;
    return String::fromUtf8(text.toUtf8());
}

Encryption::Bytes Encryption::cryptoCommon(std::span<const std::uint8_t> data, Operation operation,
                                           std::size_t length, int* status) const {
    const bool enciphering = operation == Operation::Encrypt;
    const std::size_t needed = enciphering ? (data.size() / kBlock + 1) * kBlock : data.size();
    const auto key = desKey(mKey);
    int code = kSuccess;
    if (!key) code = kParamError;
    else if (!enciphering && data.size() % kBlock != 0) code = kAlignmentError;
    else if (length < needed) code = kBufferTooSmall;
    else if (!enciphering && data.empty()) code = kDecodeError; // not even a padding block

    Bytes out;
    if (code == kSuccess) {
        des_ctx context;
        des_set_key(&context, key->data()); // weak keys are accepted, as the assets require
        if (enciphering) {
            out.assign(data.begin(), data.end());
            const std::size_t pad = needed - data.size();
            out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
            des_encrypt(&context, out.size(), out.data(), out.data());
        } else {
            out.resize(data.size());
            des_decrypt(&context, data.size(), out.data(), data.data());
            const std::size_t pad = paddingLength(out);
            if (pad == 0) {
                code = kDecodeError;
                out.clear();
            } else {
                out.resize(out.size() - pad);
            }
        }
    }
    if (code != kSuccess) KAV_LOG_ERROR(std::string(statusText(code)));
    if (status) *status = code;
    return out;
}

std::string_view Encryption::statusText(int status) {
    switch (status) {
    case kSuccess: return "";
    case kParamError: return "PARAM ERROR";
    case kBufferTooSmall: return "BUFFER TOO SMALL";
    case kMemoryFailure: return "MEMORY FAILURE";
    case kAlignmentError: return "ALIGNMENT ERROR";
    case kDecodeError: return "DECODE ERROR";
    case kUnimplemented: return "UNIMPLEMENTED";
    default: return "UNKNOWN ERROR";
    }
}

bool Encryption::decodeBase64(std::string_view text, Bytes& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    // The alphabet is checked here: the decoder below would skip blanks and line breaks.
    const std::size_t padding = text.size() - std::min(text.find('='), text.size());
    if (padding > 2) return false;
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!isBase64Letter(text[i])) return false;
    }
    for (std::size_t i = text.size() - padding; i < text.size(); ++i) {
        if (text[i] != '=') return false;
    }
    base64_decode_ctx context;
    base64_decode_init(&context);
    bytes.resize(BASE64_DECODE_LENGTH(text.size()));
    std::size_t produced = bytes.size();
    const bool ok = base64_decode_update(&context, &produced, bytes.data(), text.size(), text.data()) == 1 &&
                    base64_decode_final(&context) == 1;
    bytes.resize(ok ? produced : 0);
    return ok;
}

std::string Encryption::encodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

} // namespace ios
