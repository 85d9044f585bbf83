/*
 * Composes a captioned picture in memory: the background is decoded, copied into a Cairo surface,
 * lettered through Pango, encoded and handed to the file replacer. One entry point passes the
 * shared configuration to the other, which runs these steps in order and throws at the first that
 * fails. The helpers keep no state between calls; the surface is what they hand along. The output
 * is touched last, once the encoded bytes are complete.
 */
#include "sharing/IMRHeadlessCompositor.h"

#include "colors/ImageFile.h"
#include "common/io/FileReplacer.h"
#include "platform/ui/Image.h"
#include "sharing/IMRConfig.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

using CompositorSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using CompositorCairo = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The extension includes its dot, so "Photo.PNG" is compared as ".png"; a name without an
// extension falls to JPEG.
IMRHeadlessCompositor::Format compositorFormatOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" ? IMRHeadlessCompositor::Format::Png : IMRHeadlessCompositor::Format::Jpeg;
}

// Cairo keeps premultiplied native-endian ARGB words; the picture is straight RGBA bytes.
CompositorSurface compositorSurfaceOf(const platform::Image& picture) {
    // A failed creation still yields a surface object, in an error state. It is returned as it is,
    // before any pixel access, and the caller must check its status.
    CompositorSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width(), picture.height()),
                              cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const auto& rgba = picture.rgba();
    for (int y = 0; y < picture.height(); ++y) {
        // Rows are found by the stride, which counts bytes, so the offset is added to the byte
        // pointer before the cast to 32-bit words.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width(); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width() + x) * 4;
            const std::uint32_t a = rgba[i + 3];
            // Premultiplying rounds down: a red of 200 at alpha 128 is stored as 200 * 128 / 255 =
            // 100.
            const std::uint32_t r = rgba[i] * a / 255, g = rgba[i + 1] * a / 255, b = rgba[i + 2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo must be told that the pixels were written behind its back, or it may go on using what
    // it had cached.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The reverse of compositorSurfaceOf, for the JPEG path. Flushing first makes pending drawing
// reach the pixel memory that is read here.
platform::Image compositorImageOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t a = pixel >> 24;
            // Alpha 0 holds no colour to recover and would divide by zero, so it gives 0. Rounding
            // is not undone: the stored 100 at alpha 128 comes back as 199, not 200. The cap keeps
            // a component above its alpha from wrapping in the byte.
            auto straight = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? std::min(255u, c * 255 / a) : 0); };
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[i] = straight((pixel >> 16) & 0xFF);
            rgba[i + 1] = straight((pixel >> 8) & 0xFF);
            rgba[i + 2] = straight(pixel & 0xFF);
            rgba[i + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return platform::Image(width, height, std::move(rgba));
}

// One block of text, centred, wrapped to the width, in white over a dark shadow so that it
// reads over light and dark pictures. Returns the block's height.
int compositorDrawText(cairo_t* cr, const IMRConfig& config, const std::string& text, double size, double top,
                       int width) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(
        config.defaultFont.isEmpty() ? "Sans" : config.defaultFont.toUtf8().c_str());
    // An absolute size is in device units, here pixels, so the text scales with the picture and
    // not with a screen's font resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout has taken its own copy of the description, so this one can be freed.
    pango_font_description_free(font);
    // A tenth of the width stays free on each side: a width of 1080 gives margins of 108 and lines
    // of at most 864 pixels.
    const int margin = width / 10;
    pango_layout_set_width(layout, (width - 2 * margin) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // With automatic direction on, the text's own letters would decide; switching it off lets the
    // configured base direction count.
    pango_layout_set_auto_dir(layout, FALSE);
    pango_context_set_base_dir(pango_layout_get_context(layout), config.rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    // A layout does not notice changes to its context by itself, so it has to be told before it is
    // measured.
    pango_layout_context_changed(layout);
    pango_layout_set_text(layout, text.c_str(), -1);
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    const double shadow = std::max(1.0, size / 16);
    // The shadow goes first so that the white text covers it. At size 60 it is shifted by 3.75
    // pixels right and down.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_move_to(cr, margin + shadow, top + shadow);
    pango_cairo_show_layout(cr, layout);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, margin, top);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return textHeight;
}

std::vector<std::uint8_t> compositorPngBytes(cairo_surface_t* surface) {
    std::vector<std::uint8_t> bytes;
    // Without captures the lambda converts to the plain function pointer Cairo expects; the vector
    // travels through the closure argument.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    // A failure may leave part of a PNG behind. Clearing it makes an empty vector the one sign of
    // failure.
    if (cairo_surface_write_to_png_stream(surface, append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    return bytes;
}

}  // namespace

void IMRHeadlessCompositor::generateImage_outputURL_format(const std::filesystem::path& outputUrl,
                                                           std::optional<Format> format) {
    generateImage(IMRConfig::instance(), outputUrl, format);
}

void IMRHeadlessCompositor::generateImage(const IMRConfig& config, const std::filesystem::path& outputUrl,
                                          std::optional<Format> format) {
    if (config.backgroundPicture.empty()) throw Error("no picture is configured");
    auto picture = ImageFile::read(config.backgroundPicture);
    if (!picture || picture->width() <= 0 || picture->height() <= 0) {
        throw Error("the picture cannot be loaded: " + config.backgroundPicture.filename().string());
    }
    CompositorSurface surface = compositorSurfaceOf(*picture);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw Error("the picture cannot be drawn");
    CompositorCairo cr(cairo_create(surface.get()), cairo_destroy);
    const int width = picture->width(), height = picture->height();
    // An eighteenth of the width, but at least 8 pixels: 1080 gives 60, while 100 would give 5.6
    // and is raised to 8.
    const double textSize = std::max(8.0, width / 18.0);
    const std::string text = config.text.isNull() ? std::string() : config.text.toUtf8();
    const std::string reference = config.reference.isNull() ? std::string() : config.reference.toUtf8();
    // The verse sits in the upper middle, its reference under it in a smaller size.
    double top = height / 4.0;
    // For a 1080 by 1080 picture the text starts at 270; a block 150 high moves the reference to
    // 270 + 150 + 30 = 450. Without text the reference takes the starting place itself.
    if (!text.empty()) top += compositorDrawText(cr.get(), config, text, textSize, top, width) + textSize / 2;
    if (!reference.empty()) compositorDrawText(cr.get(), config, reference, textSize * 0.7, top, width);
    // A Cairo context keeps its first error and ignores later drawing, so one check here covers
    // both text blocks.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw Error(std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
    std::vector<std::uint8_t> bytes;
    // A format given by the caller wins over the extension.
    if (format.value_or(compositorFormatOf(outputUrl)) == Format::Png) {
        bytes = compositorPngBytes(surface.get());
    } else {
        // An encoder that returns nothing is turned into empty bytes, so both formats share the
        // check below.
        bytes = ImageFile::encodeJpeg(compositorImageOf(surface.get()), JpegQuality).value_or(std::vector<std::uint8_t>{});
    }
    if (bytes.empty()) throw Error("the picture cannot be encoded");
    std::string error;
    if (!common::FileReplacer::replace(outputUrl.string(), bytes.data(), bytes.size(), error)) {
        throw Error("the picture cannot be written: " + error);
    }
}

}  // namespace app
