#include "settings/PageLayoutViewController.h"

namespace app {

PageLayoutViewController::PageLayoutViewController() { navigationItem().title = u"Layout"; }

}  // namespace app
