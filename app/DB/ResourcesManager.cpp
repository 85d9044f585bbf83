#include "app/DB/ResourcesManager.h"

#include "app/DB/DBManager.h"
#include "app/context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/resources/ResourceItem.h"
#include "rizezivor/resources/ResourceItems.h"

namespace app {

DBManagerDelegate& ResourcesManager::localDb() const {
    if (mTestDb) return *mTestDb;
    return DBManager::sharedInstance();
}

void ResourcesManager::loadResourcesForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                               const std::shared_ptr<rizezivor::Book>& book,
                                               const std::shared_ptr<rizezivor::Chapter>& chapter) {
    if (!collection || !book || !chapter) return;
    // Filled afresh on every request, so that a changed choice of collections shows at once
    // and a chapter asked for twice does not get its items twice.
    chapter->getResourceItemsList().clear();
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()->hasResourceCollections()) return;
    const rizezivor::ResourceCollections& collections = context->getLibrary()->getResourceCollections();
    for (const auto& setting : collection->getResourceConfig().getCollectionConfigList()) {
        if (!setting || !setting->isDisplayed()) continue;
        if (auto resourceCollection = collections.getFromId(setting->getId())) {
            localDb().loadResourceItemsForChapter(*book, *chapter, *resourceCollection);
        }
    }
}

ResourcesManager::LinkPage ResourcesManager::onResourceLinkPressed(std::int64_t resourceId) {
    LinkPage page;
    page.links = std::make_shared<rizezivor::Links>();
    auto item = localDb().loadResourceItem(resourceId);
    auto context = Vedodurod::sharedInstance();
    if (!item || !context) return page;
    page.html = context->getDisplayWriter()->getHtmlForResource(*item, *page.links);
    return page;
}

}  // namespace app
