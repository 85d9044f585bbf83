#include "reading/ErrorAlert.h"

#include <utility>

namespace app {

void ErrorAlert::viewDidDisappear(bool animated) {
    platform::AlertController::viewDidDisappear(animated);
    if (mGone) return;
    mGone = true;
    if (auto told = std::move(gone)) told();
}

}  // namespace app
