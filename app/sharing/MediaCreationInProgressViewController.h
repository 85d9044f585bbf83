#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>
#include <optional>

namespace app {

/// The progress panel shown while media for sharing are made: its title, a spinner and its
/// message, and once the maker tells how far it is, a bar with the share made. Main thread only.
class MediaCreationInProgressViewController : public CommonViewController {
public:
    MediaCreationInProgressViewController();

    /// Title and message of the panel.
    common::String popoverTitle{u""};
    common::String creatingMedia{u""};

    /// How much of the media is made, from 0 to 1 (outside values taken as the nearer end, a
    /// value below the last one shown keeps the bar where it is); none until the first report.
    void setProgress(double fraction);
    std::optional<double> progress() const { return mProgress; }
    /// The bar's text: the share made in whole percent ("42 %"); empty before the first report.
    common::String progressText() const;

    void* nativeContentWidget() override;

private:
    /// The GTK part (MediaCreationInProgressViewControllerGtk.cpp).
    struct Native;
    std::shared_ptr<Native> mNative;
    std::optional<double> mProgress;
    /// Shows the progress on the panel's widgets once they exist (the GTK part).
    void showProgress();
};

}  // namespace app
