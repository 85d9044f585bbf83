#pragma once

#include "common/text/String.h"
#include "platform/ui/BarButtonItem.h"

#include <memory>
#include <vector>

namespace platform {

/// What a screen shows in the navigation bar while it is on top.
struct NavigationItem {
    common::String title;
    std::vector<std::shared_ptr<BarButtonItem>> leftBarButtonItems;
    std::shared_ptr<BarButtonItem> rightBarButtonItem;
    bool hidesBackButton = false;
};

}  // namespace platform
