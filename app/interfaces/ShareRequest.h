#pragma once

#include "interfaces/MediaShareTypes.h"
#include "common/text/String.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/View.h"

namespace app {

/// What a page hands to the share sheet: the items (texts or file addresses), what they are,
/// the view the sheet points at (no arrow) and whether posting to Facebook is left out.
struct ShareRequest {
    std::vector<common::String> items;
    MediaShareTypes action = MediaShareTypes::text;
    std::shared_ptr<platform::View> anchor;
    /// The spot of the anchor the sheet points at, in its own coordinates; none: all of it.
    std::optional<platform::Rect> anchorRect;
    bool excludesFacebook = false;
    /// Told once the sheet has gone: whether the reader chose what to do with the items.
    std::function<void(bool chosen)> closed;
};

}  // namespace app
