#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

/// The progress panel shown while media for sharing are made.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class MediaCreationInProgressViewController : public CommonViewController {
public:
    MediaCreationInProgressViewController();

    /// Title and message of the panel.
    common::String popoverTitle{u""};
    common::String creatingMedia{u""};
};

}  // namespace app
