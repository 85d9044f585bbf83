#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

class RizezivorViewController;
class TabPageDelegate;

/// The text-size, line-height and theme panel, shown as a popover.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class TextSizeViewController : public CommonViewController {
public:
    TextSizeViewController();

    /// The reading screen that opened the panel (its theme choice goes back there).
    std::weak_ptr<RizezivorViewController> rootViewController;
    /// The tab container told of size and spacing changes.
    std::weak_ptr<TabPageDelegate> tabPageDelegate;
};

}  // namespace app
