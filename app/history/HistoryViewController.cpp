#include "history/HistoryViewController.h"

namespace app {

HistoryViewController::HistoryViewController() { navigationItem().title = u"History"; }

}  // namespace app
