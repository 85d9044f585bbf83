#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

/// The More drop-down of the navigation bar, shown as a popover.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class NavMoreDropDownTableViewController : public CommonViewController {
public:
    NavMoreDropDownTableViewController();
};

}  // namespace app
