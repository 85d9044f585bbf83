#pragma once

#include "platform/ui/ImageLimits.h"

#include "common/text/String.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

/// A picture in memory: 8-bit RGBA pixels, row by row. A template picture is drawn by its
/// shape alone, filled with the tint colour of the view that shows it.
class Image {
public:
    enum class RenderingMode { Automatic, Template };

    Image(int width, int height, std::vector<std::uint8_t> rgba = {});

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::vector<std::uint8_t>& rgba() const { return mRgba; }
    RenderingMode renderingMode() const { return mMode; }

    /// The same pixels as a template picture.
    std::shared_ptr<Image> asTemplate() const;
    /// The picture drawn into a new one of the given size (bilinear).
    std::shared_ptr<Image> scaled(int width, int height) const;

    /// Reads a PNG, JPEG or SVG file; none (logged) when it cannot be read or its header
    /// states a size past the limits (checked before decoding).
    static std::shared_ptr<Image> load(const std::filesystem::path& file, const ImageLimits& limits = {});
    /// The app's picture resource of that name ("name.png" or "name.svg" in the resource
    /// folder); none when the folder is not set or holds no such picture. Names holding "/",
    /// "\\", NUL or ".." are refused.
    static std::shared_ptr<Image> named(const common::String& name);
    /// The folder of the app's picture resources.
    static void setResourceFolder(std::optional<std::filesystem::path> folder);
    static const std::optional<std::filesystem::path>& resourceFolder();

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mRgba;
    RenderingMode mMode = RenderingMode::Automatic;
};

}  // namespace platform
