#include "sharing/MediaCreationInProgressViewController.h"

namespace app {

MediaCreationInProgressViewController::MediaCreationInProgressViewController() { navigationItem().title = u"Sharing"; }

}  // namespace app
