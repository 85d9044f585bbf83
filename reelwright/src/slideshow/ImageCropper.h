#pragma once

#include "reelwright/src/helper/Motion.h"
#include "reelwright/src/helper/PixelBudget.h"

#include "common/text/String.h"

#include <array>

namespace reelwright::helper {
class Console;
}

namespace reelwright::slideshow {

struct Slideshow;

/// A pixel rectangle: left, top, right, bottom.
struct PixelBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const noexcept { return right - left; }
    int height() const noexcept { return bottom - top; }
    bool empty() const noexcept { return width() <= 0 || height() <= 0; }
};

/// Crops a slide's picture to 16:9 around the union of its two motion windows, white where the
/// picture does not reach, and rewrites the slide's motion for the new picture.
class ImageCropper {
public:
    static constexpr double HdRatio = 1.7777777777777777;

    /// The path of the picture to scale: its own path when it is close enough to 16:9,
    /// otherwise the cropped picture written into the temporary folder under a name of its
    /// own ("<slide>-cropped-<file name>"). A picture that cannot be read or written, or whose
    /// motion windows hold no pixel, stops the run with a log line.
    static common::String cropImage(Slideshow& show, std::size_t index, bool verbose, helper::Console& console);
    /// The same within a shared budget: from the picture's header, before decoding, `hold`
    /// takes the pixels of the picture and its crop (a slide past the per-picture bound stops
    /// the run as a checked error), and keeps, once done, those of the picture returned, which
    /// the scaling decodes next.
    static common::String cropImage(Slideshow& show, std::size_t index, bool verbose, helper::Console& console,
                                    helper::PixelBudget::Hold& hold);

    static PixelBounds percentToPixel(const helper::Rect& rect, int width, int height);
    /// The smallest rectangle holding both (an empty one adds nothing).
    static PixelBounds unionOf(const PixelBounds& a, const PixelBounds& b);
    /// The rectangle widened or heightened to the ratio, its top-left corner kept.
    static PixelBounds enlargeBoundsToAspectRatio(int left, int top, int right, int bottom, double ratio);
    /// A pixel rectangle, moved by (-originX, -originY), as fractions of size with two decimals.
    static helper::Rect pixelToPercent(const PixelBounds& bounds, int originX, int originY, int width, int height);
};

} // namespace reelwright::slideshow
