#include "reading/NavMoreDropDownTableViewController.h"

namespace app {

NavMoreDropDownTableViewController::NavMoreDropDownTableViewController() { navigationItem().title = u"More"; }

}  // namespace app
