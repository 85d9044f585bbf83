#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

class RizezivorPageDelegate;

/// The layout chooser (one pane, two panes, verse by verse, with the collections per pane),
/// opened from a chapter page's layout button as a popover.
/// Its least form: the property the page sets; drawn as a plain titled page.
class PageLayoutViewController : public CommonViewController {
public:
    PageLayoutViewController();

    /// The reading screen the chosen layout goes to.
    std::weak_ptr<RizezivorPageDelegate> pageViewDelegate;
};

}  // namespace app
