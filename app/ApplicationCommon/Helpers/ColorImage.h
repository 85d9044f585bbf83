#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <memory>

namespace app {

/// An image of width × height points (one pixel per point, sizes rounded, at least 1) whose
/// whole area is the colour; bar buttons without an icon take a transparent one as placeholder.
std::shared_ptr<platform::Image> image(const platform::Color& color, double width = 1, double height = 1);

}  // namespace app
