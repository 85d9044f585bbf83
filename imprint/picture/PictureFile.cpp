/*
 * Turns untrusted file bytes into an RGBA image, or into a sentence saying why not. A path goes
 * through readBytes and then decode, which picks the PNG or the JPEG decoder by the content and
 * not by the file name. Both decoders follow one order: read the header, ask the limits about the
 * stated size, and allocate the pixels only then. Library state is released by hand on the ways
 * out that still hold it.
 */
#include "imprint/picture/PictureFile.h"

#include "imprint/picture/DecodeSupport.h"

#include <glib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

namespace imprint {

// The byte cap is inclusive: a file of exactly maxBytes goes on to the format tests.
PictureFile::Result PictureFile::decode(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
    if (bytes.size() > limits.maxBytes) return std::string("the picture file is larger than the limit");
    if (decoding::isPng(bytes)) return decodePng(bytes, limits);
    if (decoding::isJpeg(bytes)) return decodeJpeg(bytes, limits);
    return std::string("the file is not a PNG or JPEG picture");
}

PictureFile::Result PictureFile::decodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return std::string("the PNG picture cannot be read: ") + image.message;
    }
    // Reading the header has already allocated libpng's state, so a refusal here has to free it.
    if (!limits.allows(image.width, image.height)) {
        png_image_free(&image);
        return decoding::sizeRefusal(image.width, image.height);
    }
    // The wanted format comes before the buffer, because PNG_IMAGE_SIZE counts by it: a 3 x 2
    // picture takes 3 * 4 * 2 = 24 bytes. The row stride of 0 passed below means rows packed
    // without gaps.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        const std::string reason = std::string("the PNG picture cannot be decoded: ") + image.message;
        png_image_free(&image);
        return reason;
    }
    return std::make_shared<platform::Image>(static_cast<int>(image.width), static_cast<int>(image.height), std::move(rgba));
}

PictureFile::Result PictureFile::decodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
    jpeg_decompress_struct info;
    decoding::JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = decoding::jpegErrorExit;
    error.manager.emit_message = decoding::jpegSilence;
    // Declared before the jump point, so that a jump back skips no destructor.
    std::vector<std::uint8_t> pixels;
    // setjmp returns 0 when first called; a libjpeg error in the calls below comes back here with
    // another value, and the half-used decoder is destroyed.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return std::string("the JPEG picture cannot be decoded: ") + error.message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!limits.allows(info.image_width, info.image_height)) {
        const std::string reason = decoding::sizeRefusal(info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return reason;
    }
    // Has to stand between the header, which sets a default colour space, and the start of
    // decompression, which fixes it. The alpha byte is filled with 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    pixels.resize(stride * info.output_height);
    // jpeg_read_scanlines advances output_scanline itself. At width 3 the stride is 12, so row 2
    // is written at byte 24.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return std::make_shared<platform::Image>(width, height, std::move(pixels));
}

std::variant<std::vector<std::uint8_t>, std::string> PictureFile::readBytes(const std::filesystem::path& file,
                                                                            const PictureLimits& limits) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("the picture file cannot be opened");
    std::vector<std::uint8_t> bytes;
    char buffer[65536];
    // The last, partly filled read reports failure but still has a count: 100000 bytes arrive as
    // 65536, then 34464, and a count of 0 ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > limits.maxBytes) return std::string("the picture file is larger than the limit");
    }
    return bytes;
}

PictureFile::Result PictureFile::read(const std::filesystem::path& file, const PictureLimits& limits) {
    auto bytes = readBytes(file, limits);
    if (auto* reason = std::get_if<std::string>(&bytes)) return *reason;
    return decode(std::get<std::vector<std::uint8_t>>(bytes), limits);
}

std::optional<std::filesystem::path> PictureFile::localPath(const std::string& address) {
    if (address.rfind("file:", 0) == 0) {
        std::unique_ptr<char, decltype(&g_free)> path(g_filename_from_uri(address.c_str(), nullptr, nullptr), g_free);
        if (!path) return std::nullopt;
        return std::filesystem::path(path.get());
    }
    if (!address.empty() && address[0] == '/') return std::filesystem::path(address);
    return std::nullopt;
}

}  // namespace imprint
