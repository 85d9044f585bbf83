#include "settings/SettingsViewController.h"

namespace app {

SettingsViewController::SettingsViewController() { navigationItem().title = u"Settings"; }

}  // namespace app
