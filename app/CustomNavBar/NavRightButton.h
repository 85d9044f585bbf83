#pragma once

#include "common/text/String.h"
#include "platform/ui/Button.h"

#include <memory>

namespace app {

/// A right-hand item of the reading screen's navigation bar: the button (a control with its own
/// action) and its text, which may be empty.
struct NavRightButton {
    std::shared_ptr<platform::Button> button;
    common::String text{u""};
};

}  // namespace app
