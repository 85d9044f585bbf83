#pragma once

#include <array>

namespace reelwright::helper {

/// A rectangle as fractions of a picture: left, top, width, height.
using Rect = std::array<double, 4>;

/// A slide's pan and zoom: the window at the start and at the end.
struct Motion {
    Rect start{0, 0, 1, 1};
    Rect end{0, 0, 1, 1};
};

} // namespace reelwright::helper
