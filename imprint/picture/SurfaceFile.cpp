/*
 * Decodes a picture's bytes into the memory of a Cairo surface, without a buffer in between. The
 * format is told from the content, the header's size is checked, and a blank surface is made for
 * the library to write its rows into. Direct writing is framed by cairo_surface_flush before and
 * cairo_surface_mark_dirty after. Only a PNG with alpha needs a second pass, which multiplies its
 * colours by their alpha.
 */
#include "imprint/picture/SurfaceFile.h"

#include "imprint/picture/DecodeSupport.h"

#include <cairo.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace imprint {

namespace {

// Cairo's words are premultiplied; straight colours decoded with alpha are made so in place.
void premultiply(cairo_surface_t* surface) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are found by Cairo's stride, which may be larger than width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // An opaque row (the usual one, in pictures saved with an alpha channel they do not use)
        // is found in one pass that the compiler vectorises, and left as it is.
        std::uint32_t all = ~0u;
        for (int x = 0; x < width; ++x) all &= row[x];
        // The AND keeps only bits that each pixel has, so the top byte is 255 only if each alpha
        // is: 255 and 254 give 254, and the row goes to the loop below.
        if ((all >> 24) == 255) continue;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x], a = pixel >> 24;
            if (a == 255) continue;
            // Adding 127 rounds to the nearest: colour 200 at alpha 128 is (25600 + 127) / 255 =
            // 100. A colour of 255 gives the alpha itself, so no channel exceeds its alpha, as
            // premultiplied words require. Alpha 0 clears the whole pixel.
            auto scaled = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (scaled((pixel >> 16) & 255) << 16) | (scaled((pixel >> 8) & 255) << 8) | scaled(pixel & 255);
        }
    }
}

}  // namespace

SurfaceFile::Result SurfaceFile::decode(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
    if (bytes.size() > limits.maxBytes) return std::string("the picture file is larger than the limit");
    if (decoding::isPng(bytes)) return decodePng(bytes, limits);
    if (decoding::isJpeg(bytes)) return decodeJpeg(bytes, limits);
    return std::string("the file is not a PNG or JPEG picture");
}

SurfaceFile::Result SurfaceFile::decodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return std::string("the PNG picture cannot be read: ") + image.message;
    }
    // The header read has left libpng holding memory, so this refusal frees it, as the failed
    // surface below does.
    if (!limits.allows(image.width, image.height)) {
        png_image_free(&image);
        return decoding::sizeRefusal(image.width, image.height);
    }
    CairoPicture::Surface surface = CairoPicture::blank(static_cast<int>(image.width), static_cast<int>(image.height));
    // Cairo reports a failed allocation through the surface's status and not by a null pointer, so
    // this is asked before the data is used.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        png_image_free(&image);
        return std::string("the picture cannot be held");
    }
    // Native-endian ARGB words are B, G, R, A bytes on this little-endian machine.
    const bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    // Replaces the file's own format with the wanted one, which is why the alpha flag is read
    // before this line.
    image.format = PNG_FORMAT_BGRA;
    cairo_surface_flush(surface.get());
    // libpng counts the row stride in components; they are one byte each in this format, so
    // Cairo's stride in bytes fits as it is.
    if (!png_image_finish_read(&image, nullptr, cairo_image_surface_get_data(surface.get()),
                               cairo_image_surface_get_stride(surface.get()), nullptr)) {
        const std::string reason = std::string("the PNG picture cannot be decoded: ") + image.message;
        png_image_free(&image);
        return reason;
    }
    // A file without alpha decodes opaque: its words are already premultiplied.
    if (alpha) premultiply(surface.get());
    // Comes after the last direct write, premultiplying included, so that Cairo drops whatever it
    // had kept of the old contents.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

SurfaceFile::Result SurfaceFile::decodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
    jpeg_decompress_struct info;
    decoding::JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = decoding::jpegErrorExit;
    error.manager.emit_message = decoding::jpegSilence;
    // Declared before the jump point, so that a jump back skips no destructor.
    CairoPicture::Surface surface;
    // Errors raised by the libjpeg calls below land here. A surface already made is released by
    // its owner on return; the decoder has to be destroyed by hand.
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
    // Set after the header, which chooses a default, and before the start. The alpha byte comes
    // out as 255, so the words are already premultiplied and need no second pass.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    // The output size is known only once decompression has started. The surface goes into the
    // variable declared above the jump point.
    surface = CairoPicture::blank(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        jpeg_destroy_decompress(&info);
        return std::string("the picture cannot be held");
    }
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    while (info.output_scanline < info.output_height) {
        // Each row is decoded in place; the offset is computed in ptrdiff_t, so a large picture
        // does not overflow an int.
        JSAMPROW row = data + static_cast<std::ptrdiff_t>(stride) * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace imprint
