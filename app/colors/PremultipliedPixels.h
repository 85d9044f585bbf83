#pragma once

#include "ApplicationCommon/Helpers/ColorHelpers.h"
#include "platform/ui/Image.h"

#include <memory>

namespace app {

/// Moves pictures between the straight RGBA bytes of platform::Image and the premultiplied
/// RGBA32 words that colour matching compares (PixelImage), as a drawing into a premultiplied
/// bitmap would store them.
class PremultipliedPixels {
public:
    /// Each channel becomes channel × alpha / 255, rounded to nearest; scale 1, orientation up.
    static PixelImage fromImage(const platform::Image& image);
    /// Each channel becomes channel × 255 / alpha, rounded and capped at 255; a pixel of alpha 0
    /// becomes (0, 0, 0, 0). None when the pixel image has no bitmap.
    static std::shared_ptr<platform::Image> toImage(const PixelImage& pixels);
};

}  // namespace app
