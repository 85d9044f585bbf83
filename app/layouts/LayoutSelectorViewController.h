#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

class CommonLayoutConfigViewController;

/// The collection list a layout configuration page opens for one of its entries.
/// Its least form: what the page hands it and the choice it returns; drawn as a plain titled page.
class LayoutSelectorViewController : public CommonViewController {
public:
    LayoutSelectorViewController();

    std::weak_ptr<CommonLayoutConfigViewController> parentPage;
    int index = 0;
    common::String layoutMode{u""};
    /// The collection id marked in the list.
    common::String selectedBcId{u""};

    /// The reader chose the collection: the page stores it for the entry and draws itself
    /// again; the list closes itself a tenth of a second later.
    virtual void setReturn_bcID(const common::String& bcId);
};

}  // namespace app
