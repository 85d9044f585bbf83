#pragma once

#include "ApplicationCommon/Helpers/ColorHelpers.h"
#include "common/text/String.h"

#include <optional>

namespace app {

/// Recolours a border picture drawn in black lines on white for a colour theme: the white
/// (and near white) becomes the page background, the black (and near black) the theme's text
/// colour. Near means red, green and blue each within kThreshold of the stored premultiplied
/// channels of a pixel that is not fully transparent; other pixels keep their colour.
class BorderRecolourer {
public:
    enum class Theme { Other, Sepia, Dark };

    static constexpr int kThreshold = 20;

    /// textColor is the theme's "TextColor" definition text, empty when not defined: then the
    /// lines turn white in the dark theme, stay black in sepia and are never changed otherwise.
    BorderRecolourer(Theme theme, RGBA32 background, const common::String& textColor);

    /// The recoloured picture; none (logged) when the picture has no pixels.
    std::optional<PixelImage> recolour(const PixelImage& image) const;

private:
    std::optional<PixelImage> recolourDark(const PixelImage& image) const;

    Theme mTheme;
    RGBA32 mBackground;
    common::String mTextColor;
};

}  // namespace app
