#include "webpanes/ActionOverflowTableViewController.h"

namespace app {

ActionOverflowTableViewController::ActionOverflowTableViewController() { navigationItem().title = u"More"; }

}  // namespace app
