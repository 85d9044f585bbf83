#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

class RizezivorViewController;

/// The settings screen.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class SettingsViewController : public CommonViewController {
public:
    SettingsViewController();

    /// The reading screen, whose settings-complete step runs when the screen closes.
    std::weak_ptr<RizezivorViewController> rizezivorView;
};

}  // namespace app
