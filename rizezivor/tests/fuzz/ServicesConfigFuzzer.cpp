// Reads arbitrary bytes as the online-service, menu and access settings of an app definition
// (analytics, deep linking, Firebase, menus, documents, feeds, security). The parse must end
// without a crash, and what is written of these sections must read back to the same text in
// both forms.
#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/config/Analytics.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/services/FirebaseConfig.h"
#include "common/text/String.h"
#include "rizezivor/tests/fuzz/ConfigFuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

using rizezivor::AppLibrary;

void resetSections(AppLibrary& app) {
    common::AppConfig& config = app.getAppConfig();
    config.getAnalytics().setEnabled(false);
    config.getAnalytics().getProviders().clear();
    config.getDeepLinking().clear();
    config.getFirebaseConfig().getFeatures().clear();
    config.getFirebaseConfig().setWebApiKey(common::String());
    for (auto* menu : {&config.getMenuItems(), &config.getBottomNavigationItems()}) {
        menu->clear();
        menu->setEnabled(true);
    }
    app.getDocuments().clear();
    app.getFeeds().clear();
    common::Security& security = config.getSecurity();
    const common::Security fresh;
    security.getFeatures().copyFrom(&fresh.getFeatures());
    security.getMessages().clear();
    security.getStyles().clear();
    security.getUserDetails().clear();
    security.setMode(common::SecurityMode::ANY_DEVICE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    configfuzz::checkSectionsRoundTrip(data, size, resetSections,
                                       {"analytics", "deep-linking", "firebase", "documents", "feeds", "menu-items", "security"});
    return 0;
}
