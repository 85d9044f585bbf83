// Feeds arbitrary bytes to the picture readers as a downloaded or chosen file would reach them
// (into pixels, and straight into a drawing surface): the PNG and JPEG headers, their size
// checked against small caps before decoding, and the pixels. Neither fails; a picture has the
// size its pixels hold and stays within the caps, and both readers agree on whether and how
// large a picture the bytes hold.
#include "imprint/picture/PictureFile.h"
#include "imprint/picture/SurfaceFile.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void requireThat(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    imprint::PictureLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxSide = 512;
    limits.maxPixels = 256 * 256;
    const auto result = imprint::PictureFile::decode(std::span<const std::uint8_t>(data, size), limits);
    if (const auto* picture = std::get_if<std::shared_ptr<platform::Image>>(&result)) {
        requireThat(*picture != nullptr);
        const auto& image = **picture;
        requireThat(limits.allows(image.width(), image.height()));
        requireThat(image.rgba().size() == static_cast<std::size_t>(image.width()) * image.height() * 4);
    } else {
        requireThat(!std::get<std::string>(result).empty());
    }
    const auto surface = imprint::SurfaceFile::decode(std::span<const std::uint8_t>(data, size), limits);
    if (const auto* drawn = std::get_if<imprint::CairoPicture::Surface>(&surface)) {
        const auto* picture = std::get_if<std::shared_ptr<platform::Image>>(&result);
        requireThat(picture != nullptr);
        requireThat(cairo_image_surface_get_width(drawn->get()) == (*picture)->width());
        requireThat(cairo_image_surface_get_height(drawn->get()) == (*picture)->height());
    } else {
        requireThat(!std::get<std::string>(surface).empty());
    }
    return 0;
}
