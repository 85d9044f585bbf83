#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

/// The progress panel of an audio download, shown as a popover.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class DownloadProgressViewController : public CommonViewController {
public:
    DownloadProgressViewController();

    /// The panel's title text.
    common::String progressTitle{u""};
};

}  // namespace app
