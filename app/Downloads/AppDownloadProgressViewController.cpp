/*
 * Turns the fraction fed by the presenter into the texts and bar of the progress screen. Both
 * setProgress and viewDidLoad end in updateUI, which works out the shown values afresh and hands
 * them to drawNative.
 */
#include "Downloads/AppDownloadProgressViewController.h"

#include "Downloads/DownloadPercentage.h"

namespace app {

AppDownloadProgressViewController::AppDownloadProgressViewController() { accessibilityIdentifier = "AppDownloadProgress"; }

void AppDownloadProgressViewController::setProgress(float progress) {
    mProgress = progress;
    updateUI();
}

void AppDownloadProgressViewController::viewDidLoad() {
    platform::Screen::viewDidLoad();
    // Must come before updateUI, which returns at once while this is false; a fraction assigned
    // earlier is drawn now.
    mViewDownloaded = true;
    updateUI();
}

void AppDownloadProgressViewController::updateUI() {
    if (!mViewDownloaded) return;
    mShownFraction = DownloadPercentage::known(static_cast<double>(mProgress));
    mShownTitle = progressTitle;
    mShownPercent = DownloadPercentage::percentText(mShownFraction);
    mShownPartOfTotal = DownloadPercentage::partOfTotalText(mShownFraction);
    drawNative();
}

}  // namespace app
