#pragma once

#include "common/text/String.h"
#include "platform/ui/Color.h"

#include <vector>

namespace app {

/// One item of the reading screen's highlight colour bar, in bar order: a colour button (its
/// identifier the colour's number, "1" for the first highlight style), the flexible space between
/// two buttons, or the clear button at the trailing end ("clear", white).
struct ColorBarItem {
    enum class Kind { Colour, Space, Clear };
    Kind kind = Kind::Space;
    common::String identifier{u""};
    platform::Color colour{0, 0, 0, 1};
    /// The square picture's side, in points.
    static constexpr double kPictureSize = 36;
};

using ColorBarItems = std::vector<ColorBarItem>;

}  // namespace app
