#include "platform/ui/Image.h"

#include "common/lang/Log.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {

std::optional<std::filesystem::path>& folderSlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

/// True when a picture of that size may be decoded; logged otherwise.
bool sizeAllowed(const std::filesystem::path& file, int width, int height, const ImageLimits& limits) {
    if (limits.allows(width, height)) return true;
    KAV_LOG_WARNING("refused picture " + file.string() + ": its size " + std::to_string(width) + " x " +
                    std::to_string(height) + " is outside the limits");
    return false;
}

bool safeResourceName(const std::string& name) {
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

double sample(const Image& image, double x, double y, int channel) {
    int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, image.width() - 1);
    int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, image.height() - 1);
    int x1 = std::min(x0 + 1, image.width() - 1);
    int y1 = std::min(y0 + 1, image.height() - 1);
    double fx = std::clamp(x - x0, 0.0, 1.0);
    double fy = std::clamp(y - y0, 0.0, 1.0);
    auto at = [&](int px, int py) {
        return static_cast<double>(image.rgba()[(static_cast<std::size_t>(py) * image.width() + px) * 4 + channel]);
    };
    double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
    double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

}  // namespace

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mRgba(std::move(rgba)) {
    mRgba.resize(static_cast<std::size_t>(mWidth) * mHeight * 4, 0);
}

std::shared_ptr<Image> Image::asTemplate() const {
    auto copy = std::make_shared<Image>(*this);
    copy->mMode = RenderingMode::Template;
    return copy;
}

std::shared_ptr<Image> Image::scaled(int width, int height) const {
    auto result = std::make_shared<Image>(width, height);
    result->mMode = mMode;
    if (mWidth == 0 || mHeight == 0) return result;
    for (int y = 0; y < result->mHeight; ++y) {
        for (int x = 0; x < result->mWidth; ++x) {
            double sx = (x + 0.5) * mWidth / result->mWidth - 0.5;
            double sy = (y + 0.5) * mHeight / result->mHeight - 0.5;
            for (int c = 0; c < 4; ++c) {
                result->mRgba[(static_cast<std::size_t>(y) * result->mWidth + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(sample(*this, sx, sy, c)));
            }
        }
    }
    return result;
}

std::shared_ptr<Image> Image::load(const std::filesystem::path& file, const ImageLimits& limits) {
    int claimedWidth = 0;
    int claimedHeight = 0;
    if (gdk_pixbuf_get_file_info(file.c_str(), &claimedWidth, &claimedHeight) == nullptr) {
        KAV_LOG_WARNING("cannot read picture " + file.string() + ": not a known picture format");
        return nullptr;
    }
    if (!sizeAllowed(file, claimedWidth, claimedHeight, limits)) return nullptr;
    GError* error = nullptr;
    GdkPixbuf* loaded = gdk_pixbuf_new_from_file(file.c_str(), &error);
    if (loaded == nullptr) {
        KAV_LOG_WARNING("cannot read picture " + file.string() + ": " + (error ? error->message : "unknown error"));
        g_clear_error(&error);
        return nullptr;
    }
    // The file may have changed since its header was read: what was decoded is judged too.
    if (!sizeAllowed(file, gdk_pixbuf_get_width(loaded), gdk_pixbuf_get_height(loaded), limits)) {
        g_object_unref(loaded);
        return nullptr;
    }
    GdkPixbuf* rgba = gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0);
    g_object_unref(loaded);
    int width = gdk_pixbuf_get_width(rgba);
    int height = gdk_pixbuf_get_height(rgba);
    int stride = gdk_pixbuf_get_rowstride(rgba);
    const guint8* pixels = gdk_pixbuf_read_pixels(rgba);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(width) * 4,
                    data.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    g_object_unref(rgba);
    return std::make_shared<Image>(width, height, std::move(data));
}

std::shared_ptr<Image> Image::named(const common::String& name) {
    const auto& folder = folderSlot();
    std::string utf8 = name.toUtf8();
    if (!folder) return nullptr;
    if (!safeResourceName(utf8)) {
        KAV_LOG_WARNING("refused picture name " + utf8);
        return nullptr;
    }
    for (const char* extension : {".png", ".svg"}) {
        std::filesystem::path file = *folder / (utf8 + extension);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) return load(file);
    }
    return nullptr;
}

void Image::setResourceFolder(std::optional<std::filesystem::path> folder) { folderSlot() = std::move(folder); }

const std::optional<std::filesystem::path>& Image::resourceFolder() { return folderSlot(); }

}  // namespace platform
