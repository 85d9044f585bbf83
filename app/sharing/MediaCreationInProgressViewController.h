#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

/// The progress panel shown while media for sharing are made: its title, a spinner and its
/// message. Main thread only.
class MediaCreationInProgressViewController : public CommonViewController {
public:
    MediaCreationInProgressViewController();

    /// Title and message of the panel.
    common::String popoverTitle{u""};
    common::String creatingMedia{u""};

    void* nativeContentWidget() override;

private:
    /// The GTK part (MediaCreationInProgressViewControllerGtk.cpp).
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
