// The pane's operations whose full form belongs to other areas (plan progress): each does the least its callers here need.
#include "webpanes/WebPaneViewController.h"

#include "common/lang/Log.h"

namespace app {

void WebPaneViewController::detectPlanProgressVisibility() {}

}  // namespace app
