#pragma once

// What the two picture decoders (into an image, into a cairo surface) share: the format's
// signature, the size refusal and libjpeg's error handling.

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace imprint::decoding {

inline bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

inline bool isPng(std::span<const std::uint8_t> bytes) { return startsWith(bytes, {0x89, 'P', 'N', 'G'}); }
inline bool isJpeg(std::span<const std::uint8_t> bytes) { return startsWith(bytes, {0xFF, 0xD8, 0xFF}); }

inline std::string sizeRefusal(std::int64_t width, std::int64_t height) {
    return "the picture's size " + std::to_string(width) + " x " + std::to_string(height) + " is outside the limits";
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// decoder with the message kept.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

inline void jpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

inline void jpegSilence(j_common_ptr, int) {}

} // namespace imprint::decoding
