#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

class RizezivorViewController;

/// The list of references read lately.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class HistoryViewController : public CommonViewController {
public:
    HistoryViewController();

    /// The reading screen sent to a chosen reference.
    std::weak_ptr<RizezivorViewController> rizezivorController;
};

}  // namespace app
