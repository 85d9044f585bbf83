/*
 * Reduces the monitor's reports to one call for each change from unusable to usable, by
 * remembering the last report.
 */
#include "annotations/NetworkReturnWatch.h"

namespace app {

NetworkReturnWatch::NetworkReturnWatch(std::unique_ptr<platform::NetworkPathMonitor> monitor, std::function<void()> onBack)
    : mMonitor(std::move(monitor)), mOnBack(std::move(onBack)) {
    if (mMonitor) mMonitor->start([this](const platform::NetworkPath& path) { changed(path); });
}

NetworkReturnWatch::~NetworkReturnWatch() {
    if (mMonitor) mMonitor->cancel();
}

void NetworkReturnWatch::changed(const platform::NetworkPath& path) {
    // Worked out before the state is overwritten: reports of no, yes, yes call once, at the
    // second.
    const bool back = mReported && !mUsable && path.satisfied;
    mReported = true;
    mUsable = path.satisfied;
    if (back && mOnBack) mOnBack();
}

}  // namespace app
