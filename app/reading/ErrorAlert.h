#pragma once

#include "platform/ui/AlertController.h"

#include <functional>

namespace app {

/// An error alert of the reading screen: it tells its owner once it has gone, whatever closed
/// it (its button, Escape, a screen that dismissed it), and remembers that it has.
class ErrorAlert : public platform::AlertController {
public:
    /// Called once, when the alert has gone from the screen.
    std::function<void()> gone;
    bool hasGone() const noexcept { return mGone; }

    void viewDidDisappear(bool animated) override;

private:
    bool mGone = false;
};

}  // namespace app
