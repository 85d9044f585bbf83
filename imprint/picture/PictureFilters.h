#pragma once

#include "platform/ui/Image.h"

namespace imprint {

/// The editor's picture filters as pure functions of a picture: each returns a new picture and
/// leaves its input as it was. Alpha is kept; colour works on fractions from 0 to 1, clamped.
class PictureFilters {
public:
    struct ColourControls {
        double brightness = 0;  ///< added to each channel
        double contrast = 1;    ///< scales each channel's distance from the middle (0.5)
        double saturation = 1;  ///< 0 grey (Rec. 709 luma), 1 unchanged, above 1 more vivid

        bool isIdentity() const { return brightness == 0 && contrast == 1 && saturation == 1; }
    };

    /// Saturation first (each channel moved from the pixel's luma by the factor), then
    /// brightness, then contrast.
    static platform::Image colourControls(const platform::Image& picture, const ColourControls& values);
    /// A Gaussian blur of standard deviation sigma pixels; edges repeat their last pixel. sigma
    /// <= 0 gives the picture unchanged.
    static platform::Image blur(const platform::Image& picture, double sigma);
    /// The picture turned a quarter turn counter-clockwise: width x height becomes height x
    /// width, the former top edge on the left.
    static platform::Image rotatedLeft90(const platform::Image& picture);
};

}  // namespace imprint
