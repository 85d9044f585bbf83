#include "colors/BorderRecolourer.h"

#include <iostream>

namespace app {

BorderRecolourer::BorderRecolourer(Theme theme, RGBA32 background, const common::String& textColor)
    : mTheme(theme), mBackground(background), mTextColor(textColor) {}

std::optional<PixelImage> BorderRecolourer::recolour(const PixelImage& image) const {
    switch (mTheme) {
    case Theme::Dark:
        return recolourDark(image);
    case Theme::Sepia: {
        auto lightened = changeColorsInImage(image, RGBA32::white, mBackground, kThreshold);
        if (!lightened) return std::nullopt;
        RGBA32 text = mTextColor.isNull() || mTextColor.isEmpty() ? RGBA32::black : RGBA32FromRGB(mTextColor);
        return changeColorsInImage(*lightened, RGBA32::black, text, kThreshold);
    }
    case Theme::Other:
        break;
    }
    return changeColorsInImage(image, RGBA32::white, mBackground, kThreshold);
}

// A dark background is itself near black, so white and black cannot be replaced one after the
// other. Each pixel is therefore judged once, by its original colour. Routing white through a
// marker grey first would do the same, except that pixels already of that grey, and lines whose
// text colour is that grey, would vanish into the background.
std::optional<PixelImage> BorderRecolourer::recolourDark(const PixelImage& image) const {
    if (!image.hasBitmap()) {
        std::cout << "unable to get cgImage" << std::endl;
        return std::nullopt;
    }
    const RGBA32 text = mTextColor.isNull() || mTextColor.isEmpty() ? RGBA32::white : RGBA32FromRGB(mTextColor);
    PixelImage out = image;
    for (RGBA32& pixel : out.pixels) {
        if (pixel.isColorMatch(RGBA32::white, kThreshold)) {
            pixel = mBackground;
        } else if (pixel.isColorMatch(RGBA32::black, kThreshold)) {
            pixel = text;
        }
    }
    return out;
}

}  // namespace app
