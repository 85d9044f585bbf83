#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

/// The overflow menu of the selection action bar, shown as a popover.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class ActionOverflowTableViewController : public CommonViewController {
public:
    ActionOverflowTableViewController();
};

}  // namespace app
