#include "sharing/MediaTypeTableViewController.h"

namespace app {

MediaTypeTableViewController::MediaTypeTableViewController() { navigationItem().title = u"Share"; }

}  // namespace app
