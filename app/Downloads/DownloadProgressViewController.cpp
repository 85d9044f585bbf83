#include "Downloads/DownloadProgressViewController.h"

#include <algorithm>
#include <cmath>

namespace app {

DownloadProgressViewController::DownloadProgressViewController() { navigationItem().title = u"Download"; }

void DownloadProgressViewController::setProgress(std::optional<double> fraction) {
    if (fraction && !std::isfinite(*fraction)) fraction.reset();
    if (fraction && *fraction < 0) fraction.reset();  // the platform's sign of an unknown length
    mProgress = fraction ? std::optional<double>(std::clamp(*fraction, 0.0, 1.0)) : std::nullopt;
    updateUI();
}

std::optional<int> DownloadProgressViewController::percentage() const {
    if (!mProgress) return std::nullopt;
    return static_cast<int>(std::floor(*mProgress * 100 + 1e-9));
}

common::String DownloadProgressViewController::percentageText() const {
    const auto n = percentage();
    return n ? common::String::number(*n) + u"%" : common::String(u"");
}

common::String DownloadProgressViewController::partOfTotalText() const {
    const auto n = percentage();
    return n ? common::String::number(*n) + u"/100" : common::String(u"");
}

void DownloadProgressViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    mViewLoaded = true;
    updateUI();
}

}  // namespace app
