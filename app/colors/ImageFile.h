#pragma once

#include "platform/ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace app {

/// Picture files of the publication, read and written with straight (not premultiplied)
/// 8-bit RGBA pixels. The size in a file's header is checked before any pixel is decoded, so
/// a file that claims a huge picture costs no memory.
class ImageFile {
public:
    /// The largest picture read: each side at most this many pixels...
    static constexpr int kMaxSide = 8192;
    /// ...and at most this many pixels in all (64 MB of RGBA).
    static constexpr std::int64_t kMaxPixels = std::int64_t(4096) * 4096;

    /// The decoded picture, turned upright when the file records an orientation; none (logged
    /// with the reason) when the file is missing, is not a picture gdk-pixbuf knows, claims a
    /// size of 0 or above the limits, or cannot be decoded.
    static std::shared_ptr<platform::Image> read(const std::filesystem::path& file, int maxSide = kMaxSide,
                                                 std::int64_t maxPixels = kMaxPixels);
    /// Writes the picture as PNG, alpha kept; false (logged) when it cannot be written.
    static bool writePng(const platform::Image& image, const std::filesystem::path& file);
    /// The picture as JPEG bytes at a quality from 0 to 100 (alpha dropped); none (logged) when
    /// it cannot be encoded.
    static std::optional<std::vector<std::uint8_t>> encodeJpeg(const platform::Image& image, int quality);
};

}  // namespace app
