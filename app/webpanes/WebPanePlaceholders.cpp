// The pane's operations whose full form belongs to other areas (the illustrated-book player
// and plan progress): each does the least its callers here need.
#include "webpanes/WebPaneViewController.h"

#include "common/lang/Log.h"

namespace app {

common::String WebPaneViewController::getUrlForPetalPlayer() {
    // No player address is made yet: a player pane loads nothing.
    KAV_LOG_INFO(u"WebPaneViewController: no player page address for this book");
    return common::String();
}

void WebPaneViewController::detectPlanProgressVisibility() {}

}  // namespace app
