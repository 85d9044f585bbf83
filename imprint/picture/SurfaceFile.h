#pragma once

#include "imprint/picture/CairoPicture.h"
#include "imprint/picture/PictureLimits.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace imprint {

/// PNG and JPEG pictures decoded straight into a Cairo surface (premultiplied native-endian
/// ARGB), with PictureFile's checks: the size from the header against the limits before any
/// pixel, every failure a reason. It spares the compositor a conversion of every pixel.
class SurfaceFile {
public:
    using Result = std::variant<CairoPicture::Surface, std::string>;

    static Result decode(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {});

private:
    static Result decodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits);
    static Result decodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits);
};

}  // namespace imprint
