// The one place where picture files meet gdk-pixbuf; everything past it works on plain pixels.

#include "colors/ImageFile.h"

#include "common/lang/Log.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <string>
#include <vector>

namespace app {

namespace {

std::string errorText(GError* error) { return error && error->message ? error->message : "unknown error"; }

/// The size from the file's header, checked against the limits; false (logged) otherwise.
bool sizeIsAcceptable(const std::filesystem::path& file, int maxSide, std::int64_t maxPixels) {
    int width = 0;
    int height = 0;
    if (gdk_pixbuf_get_file_info(file.c_str(), &width, &height) == nullptr) {
        KAV_LOG_WARNING("ImageFile: not a readable picture: " + file.string());
        return false;
    }
    if (width <= 0 || height <= 0) {
        KAV_LOG_WARNING("ImageFile: picture has no pixels: " + file.string());
        return false;
    }
    if (width > maxSide || height > maxSide || std::int64_t(width) * height > maxPixels) {
        KAV_LOG_WARNING("ImageFile: picture too large (" + std::to_string(width) + " x " + std::to_string(height) +
                        "): " + file.string());
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<platform::Image> ImageFile::read(const std::filesystem::path& file, int maxSide, std::int64_t maxPixels) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        KAV_LOG_WARNING("ImageFile: no such file: " + file.string());
        return nullptr;
    }
    if (!sizeIsAcceptable(file, maxSide, maxPixels)) return nullptr;
    GError* error = nullptr;
    GdkPixbuf* decoded = gdk_pixbuf_new_from_file(file.c_str(), &error);
    if (decoded == nullptr) {
        KAV_LOG_WARNING("ImageFile: cannot decode " + file.string() + ": " + errorText(error));
        g_clear_error(&error);
        return nullptr;
    }
    // Pictures are shown upright at scale 1: an orientation recorded in the file is applied.
    GdkPixbuf* loaded = gdk_pixbuf_apply_embedded_orientation(decoded);
    g_object_unref(decoded);
    if (loaded == nullptr) {
        KAV_LOG_WARNING("ImageFile: cannot orient " + file.string());
        return nullptr;
    }
    // The header may have lied: the decoded size is checked again.
    const int width = gdk_pixbuf_get_width(loaded);
    const int height = gdk_pixbuf_get_height(loaded);
    if (width > maxSide || height > maxSide || std::int64_t(width) * height > maxPixels ||
        gdk_pixbuf_get_bits_per_sample(loaded) != 8) {
        KAV_LOG_WARNING("ImageFile: unexpected picture format: " + file.string());
        g_object_unref(loaded);
        return nullptr;
    }
    GdkPixbuf* rgba = gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0);
    g_object_unref(loaded);
    if (rgba == nullptr) {
        KAV_LOG_WARNING("ImageFile: cannot convert " + file.string());
        return nullptr;
    }
    const int stride = gdk_pixbuf_get_rowstride(rgba);
    const guint8* pixels = gdk_pixbuf_read_pixels(rgba);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> data(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels + static_cast<std::size_t>(y) * stride, rowBytes, data.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    g_object_unref(rgba);
    return std::make_shared<platform::Image>(width, height, std::move(data));
}

namespace {

/// A pixbuf over a copy of the picture's pixels: gdk-pixbuf reads its buffer in place, and the
/// picture stays const.
GdkPixbuf* pixbufOf(const platform::Image& image) {
    auto* copy = static_cast<guint8*>(g_memdup2(image.rgba().data(), image.rgba().size()));
    return gdk_pixbuf_new_from_data(copy, GDK_COLORSPACE_RGB, TRUE, 8, image.width(), image.height(), image.width() * 4,
                                    [](guchar* pixels, gpointer) { g_free(pixels); }, nullptr);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ImageFile::encodeJpeg(const platform::Image& image, int quality) {
    if (image.width() <= 0 || image.height() <= 0) return std::nullopt;
    // JPEG has no alpha: the pixels are laid onto white.
    GdkPixbuf* flat = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width(), image.height());
    if (!flat) return std::nullopt;
    guchar* pixels = gdk_pixbuf_get_pixels(flat);
    const int stride = gdk_pixbuf_get_rowstride(flat);
    const auto& rgba = image.rgba();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * image.width() + x) * 4;
            const int alpha = rgba[from + 3];
            for (int c = 0; c < 3; ++c) {
                pixels[y * stride + x * 3 + c] = static_cast<guchar>((rgba[from + c] * alpha + 255 * (255 - alpha)) / 255);
            }
        }
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    const std::string qualityText = std::to_string(std::clamp(quality, 0, 100));
    const gboolean saved =
        gdk_pixbuf_save_to_buffer(flat, &buffer, &size, "jpeg", &error, "quality", qualityText.c_str(), nullptr);
    g_object_unref(flat);
    if (!saved) {
        KAV_LOG_WARNING("ImageFile: cannot encode JPEG: " + errorText(error));
        g_clear_error(&error);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(buffer), reinterpret_cast<std::uint8_t*>(buffer) + size);
    g_free(buffer);
    return bytes;
}

bool ImageFile::writePng(const platform::Image& image, const std::filesystem::path& file) {
    if (image.width() <= 0 || image.height() <= 0) {
        KAV_LOG_WARNING("ImageFile: no pixels to write: " + file.string());
        return false;
    }
    GdkPixbuf* pixbuf = pixbufOf(image);
    GError* error = nullptr;
    const gboolean saved = gdk_pixbuf_save(pixbuf, file.c_str(), "png", &error, nullptr);
    g_object_unref(pixbuf);
    if (!saved) {
        KAV_LOG_WARNING("ImageFile: cannot write " + file.string() + ": " + errorText(error));
        g_clear_error(&error);
        return false;
    }
    return true;
}

}  // namespace app
