#include "sharing/MediaCreationInProgressViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

MediaCreationInProgressViewController::MediaCreationInProgressViewController() {
    navigationItem().title = u"Sharing";
    // A small popover: the title, the spinner, the message and the bar.
    preferredContentWidth = 280;
    preferredContentHeight = 140;
}

void MediaCreationInProgressViewController::setProgress(double fraction) {
    if (std::isnan(fraction)) return;
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // The bar never runs back: reports come posted from the worker, in order, but a later
    // stage may start below an earlier estimate.
    if (mProgress && clamped < *mProgress) return;
    mProgress = clamped;
    showProgress();
}

common::String MediaCreationInProgressViewController::progressText() const {
    if (!mProgress) return u"";
    return common::String::fromUtf8(std::to_string(static_cast<int>(std::floor(*mProgress * 100))) + " %");
}

}  // namespace app
