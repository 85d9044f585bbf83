#include "Downloads/DownloadProgressViewController.h"

namespace app {

DownloadProgressViewController::DownloadProgressViewController() { navigationItem().title = u"Download"; }

}  // namespace app
