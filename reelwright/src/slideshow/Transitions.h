#pragma once

#include "common/text/String.h"

namespace reelwright::slideshow {

/// The transition names a template may give: the xfade filter's own list (Debian's ffmpeg 5.1)
/// without "custom", which needs an expression of its own. No other text reaches the filter.
class Transitions {
public:
    static bool isKnown(const common::String& name);
};

} // namespace reelwright::slideshow
