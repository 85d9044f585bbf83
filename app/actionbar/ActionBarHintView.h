#pragma once

#include "common/text/String.h"
#include "platform/ui/View.h"

#include <optional>

namespace app {

/// A scroll hint at one end of the icons-with-labels strip: a band of 28 points that takes no
/// touches, a gradient from the bar's background into transparency, and a chevron symbol of 12
/// by 16 points in the icon colour, centred. Shown by its alpha (0 or 1).
class ActionBarHintView : public platform::View {
public:
    static constexpr double Width = 28;
    static constexpr double ChevronWidth = 12;
    static constexpr double ChevronHeight = 16;

    /// The fading background: colours from its start point to its end point (unit coordinates of
    /// the band), drawn in `gradientFrame`, which has no size until the bar sizes it.
    struct Gradient {
        platform::Color startColor;
        platform::Color endColor;
        double startX = 0;
        double startY = 0.5;
        double endX = 1;
        double endY = 0.5;
        platform::Rect frame;
    };

    double alpha = 0;
    bool userInteractionEnabled = false;
    Gradient gradient;
    common::String chevronSymbol;
    std::optional<platform::Color> chevronTint;
};

}  // namespace app
