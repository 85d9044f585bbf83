#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

class MediaTypeDelegate;

/// The chooser of what to share, shown as a popover.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class MediaTypeTableViewController : public CommonViewController {
public:
    MediaTypeTableViewController();

    /// Told of the chosen type.
    std::shared_ptr<MediaTypeDelegate> mediaTypeDelegate;
};

}  // namespace app
