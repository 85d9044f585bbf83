/*
 * Converts between straight RGBA bytes and Cairo's premultiplied words, row by row because Cairo
 * chooses its own stride. surfaceOf multiplies each colour by its alpha and imageOf divides it out
 * again, so opaque pixels survive a round trip exactly while translucent ones may shift by
 * rounding. Both check the surface's status before touching its pixels.
 */
#include "imprint/picture/CairoPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace imprint {

void CairoPicture::SurfaceRelease::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

CairoPicture::Surface CairoPicture::blank(int width, int height) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

CairoPicture::Surface CairoPicture::surfaceOf(const platform::Image& picture) {
    Surface surface = blank(picture.width(), picture.height());
    // A failed surface has no pixels to write; it goes back as it is, for the caller to read its
    // status.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const auto& rgba = picture.rgba();
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width(); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width() + x) * 4;
            const std::uint32_t a = rgba[i + 3];
            if (a == 255) {
                row[x] = 0xFF000000u | (std::uint32_t(rgba[i]) << 16) | (std::uint32_t(rgba[i + 1]) << 8) | rgba[i + 2];
                continue;
            }
            // Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            auto premultiplied = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiplied(rgba[i]) << 16) | (premultiplied(rgba[i + 1]) << 8) |
                     premultiplied(rgba[i + 2]);
        }
    }
    // Cairo must be told of pixels written directly, or it may go on using what it cached from
    // them.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Reads each pixel as a 32-bit ARGB word, so the surface must be an ARGB32 image surface.
std::shared_ptr<platform::Image> CairoPicture::imageOf(cairo_surface_t* surface) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Finishes pending drawing, so that the pixels read below are complete.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x], a = pixel >> 24;
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            if (a == 255) {
                rgba[at] = static_cast<std::uint8_t>(pixel >> 16);
                rgba[at + 1] = static_cast<std::uint8_t>(pixel >> 8);
                rgba[at + 2] = static_cast<std::uint8_t>(pixel);
                rgba[at + 3] = 255;
                continue;
            }
            // Undoes the premultiplication, rounded to the nearest: 100 at alpha 128 gives (25500
            // + 64) / 128 = 199. Alpha 0 gives 0 instead of a division by zero, and the cap holds
            // a colour greater than its alpha, which would pass 255.
            auto straight = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
            };
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[i] = straight((pixel >> 16) & 0xFF);
            rgba[i + 1] = straight((pixel >> 8) & 0xFF);
            rgba[i + 2] = straight(pixel & 0xFF);
            rgba[i + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return std::make_shared<platform::Image>(width, height, std::move(rgba));
}

}  // namespace imprint
