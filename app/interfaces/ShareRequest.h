#pragma once

#include "interfaces/MediaShareTypes.h"
#include "common/text/String.h"

#include <memory>
#include <vector>

namespace platform {
class View;
}

namespace app {

/// What a page hands to the share sheet: the items (texts or file addresses), what they are,
/// the view the sheet points at (no arrow) and whether posting to Facebook is left out.
struct ShareRequest {
    std::vector<common::String> items;
    MediaShareTypes action = MediaShareTypes::text;
    std::shared_ptr<platform::View> anchor;
    bool excludesFacebook = false;
};

}  // namespace app
