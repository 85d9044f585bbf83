#include "sharing/IMREditTextViewController.h"

namespace app {

IMREditTextViewController::IMREditTextViewController() { navigationItem().title = u"Edit text"; }

}  // namespace app
