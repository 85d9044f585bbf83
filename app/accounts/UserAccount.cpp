#include "accounts/UserAccount.h"

#include "container/ContainerAppSupport.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"

namespace app {

UserAccount& UserAccount::sharedInstance() {
    static UserAccount shared;
    return shared;
}

bool UserAccount::hasUserAccount() const {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return false;
    const rizezivor::Config& config = context->getConfig();
    return config.isQelmo() && config.hasFeature(u"user-accounts") &&
           ContainerAppSupport::sharedInstance().isUsingFirebaseDatabase();
}

}  // namespace app
