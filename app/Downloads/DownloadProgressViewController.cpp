/*
 * Keeps the checked fraction and derives the number and both texts from it on each call. A new
 * fraction and the loading of the view both end in updateUI, so a fraction set early is drawn
 * later.
 */
#include "Downloads/DownloadProgressViewController.h"

#include "Downloads/DownloadPercentage.h"

namespace app {

DownloadProgressViewController::DownloadProgressViewController() { navigationItem().title = u"Download"; }

void DownloadProgressViewController::setProgress(std::optional<double> fraction) {
    mProgress = DownloadPercentage::known(fraction);
    updateUI();
}

std::optional<int> DownloadProgressViewController::percentage() const {
    if (!mProgress) return std::nullopt;
    return DownloadPercentage::whole(*mProgress);
}

common::String DownloadProgressViewController::percentageText() const { return DownloadPercentage::percentText(mProgress); }

common::String DownloadProgressViewController::partOfTotalText() const {
    return DownloadPercentage::partOfTotalText(mProgress);
}

void DownloadProgressViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    // Must be set before the call below, since updateUI returns at once while it is false.
    mViewLoaded = true;
    updateUI();
}

}  // namespace app
