#pragma once

#include "common/text/String.h"
#include "platform/ui/View.h"

namespace app {

/// A link of a pane's page activated without a pointer (Return on it, or assistive technology's
/// activation): no tap tells where it is, so the page tells its code and its box, where what it
/// opens is placed.
struct KeyedLink {
    /// The link's code as the page writes it ("F-1", "N-0").
    common::String code;
    /// The link's box in the pane's view.
    platform::Rect box;
};

}  // namespace app
