/*
 * Encodes pictures in memory, as PNG through libpng's simplified interface and as JPEG through
 * libjpeg. Both picture methods first check that the pixel buffer matches the size; jpeg then
 * passes its packed rows to jpegRows, which also takes BGRA order and wider strides. An error
 * reported by either library comes back as no value.
 */
#include "imprint/picture/PictureEncoder.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace imprint {

namespace {

bool hasPixels(const platform::Image& picture) {
    return picture.width() > 0 && picture.height() > 0 &&
           picture.rgba().size() == static_cast<std::size_t>(picture.width()) * picture.height() * 4;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, which
// jpegWriteErrorExit casts to the whole struct.
struct JpegWriteError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegWriteErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegWriteError*>(info->err)->jump, 1); }

}  // namespace

std::optional<std::vector<std::uint8_t>> PictureEncoder::png(const platform::Image& picture) {
    if (!hasPixels(picture)) return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width());
    image.height = static_cast<png_uint_32>(picture.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer this call only finds the size needed; the second one writes. A row stride
    // of 0 means packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba().data(), 0, nullptr)) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba().data(), 0, nullptr)) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> PictureEncoder::jpeg(const platform::Image& picture, double quality) {
    if (!hasPixels(picture)) return std::nullopt;
    return jpegRows(picture.rgba().data(), picture.width(), picture.height(), picture.width() * 4, Order::rgba, quality);
}

std::optional<std::vector<std::uint8_t>> PictureEncoder::jpegRows(const std::uint8_t* pixels, int width, int height,
                                                                  int stride, Order order, double quality) {
    // The quality must be finite because lround has no defined result for NaN or infinity.
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4 || !std::isfinite(quality)) return std::nullopt;
    jpeg_compress_struct info;
    JpegWriteError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegWriteErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    // The fourth byte is ignored, as JPEG has no alpha: a transparent pixel is stored with
    // whatever colour it carries.
    info.in_color_space = order == Order::rgba ? JCS_EXT_RGBA : JCS_EXT_BGRA;
    // The defaults depend on the input colour space, so that is set before; they also reset the
    // quality, so that is set after.
    jpeg_set_defaults(&info);
    // A quality of 0.85 becomes 85, 0 becomes 1 and 1.5 becomes 100.
    jpeg_set_quality(&info, std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The row type is not const, but libjpeg only reads the rows when compressing.
        auto* row = const_cast<JSAMPLE*>(pixels + static_cast<std::ptrdiff_t>(stride) * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress; libjpeg allocates the buffer
    // with malloc, hence the copy and the free.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace imprint
