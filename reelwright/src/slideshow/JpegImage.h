#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <vector>

namespace reelwright::slideshow {

/// A picture as 8-bit RGB rows, read from and written to JPEG files with libjpeg.
class JpegImage {
public:
    /// The most pixels a picture may have (a 16000 × 12500 picture), checked from the header
    /// before anything is decoded.
    static constexpr std::uint64_t MaxPixels = 200'000'000;

    JpegImage() = default;
    /// A picture of that size filled with one colour.
    JpegImage(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    /// What a file's header tells before any pixel is decoded.
    struct Header {
        int width = 0;
        int height = 0;
        /// What decoding it holds, in decoded pixels (3 bytes each): the picture and, for a
        /// picture in several scans, libjpeg's coefficients of the whole picture.
        std::uint64_t decodingPixels = 0;
    };

    /// Reads only a JPEG file's header; false with `error` set on failure.
    static bool readHeader(const common::String& path, Header& header, common::String& error);
    /// Decodes a JPEG file whose header claims no more than `maxPixels`; on failure the picture
    /// is empty and `error` tells why.
    static JpegImage read(const common::String& path, common::String& error, std::uint64_t maxPixels = MaxPixels);
    /// Writes the picture as a JPEG file of that quality (creating or truncating it); false
    /// with `error` set on failure.
    bool write(const common::String& path, int quality, common::String& error) const;

    int width() const noexcept { return mWidth; }
    int height() const noexcept { return mHeight; }
    bool empty() const noexcept { return mWidth == 0 || mHeight == 0; }

    const std::uint8_t* pixel(int x, int y) const { return &mPixels[(static_cast<std::size_t>(y) * mWidth + x) * 3]; }
    std::uint8_t* pixel(int x, int y) { return &mPixels[(static_cast<std::size_t>(y) * mWidth + x) * 3]; }

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint8_t> mPixels;
};

} // namespace reelwright::slideshow
