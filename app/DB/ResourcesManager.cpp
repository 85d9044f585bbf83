#include "DB/ResourcesManager.h"

#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Links.h"

namespace app {

ResourcesManager::ResourcePage ResourcesManager::onResourceLinkPressed(const common::String& resourceId) {
    KAV_LOG_INFO("ResourcesManager: no resource " + resourceId.toUtf8());
    return ResourcePage{common::String(u""), std::make_shared<rizezivor::Links>()};
}

ResourcesManager& Vedodurod::getResourcesManager() const {
    if (!mResourcesManager) mResourcesManager = std::make_shared<ResourcesManager>();
    return *mResourcesManager;
}

}  // namespace app
