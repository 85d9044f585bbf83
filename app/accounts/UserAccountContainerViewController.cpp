/*
 * Gives the account container screen its fixed navigation title, "Account".
 */
#include "accounts/UserAccountContainerViewController.h"

namespace app {

UserAccountContainerViewController::UserAccountContainerViewController() { navigationItem().title = u"Account"; }

}  // namespace app
