#include "settings/AboutViewController.h"

namespace app {

AboutViewController::AboutViewController() { navigationItem().title = u"About"; }

}  // namespace app
