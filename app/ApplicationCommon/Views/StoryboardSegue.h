#pragma once

#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <memory>

namespace app {

/// A segue as the screens see it when it runs: its identifier (null: none), the screen it
/// starts from and the screen it leads to.
struct StoryboardSegue {
    common::String identifier = common::String::null();
    std::shared_ptr<platform::Screen> source;
    std::shared_ptr<platform::Screen> destination;

    /// The screen the destination shows: the visible screen of a navigation controller, else
    /// the destination itself.
    std::shared_ptr<platform::Screen> contentViewController() const;
};

}  // namespace app
