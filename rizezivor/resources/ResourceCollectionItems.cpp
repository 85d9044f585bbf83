// The items of a resource collection and the lookup of a collection by id.
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceItems.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

ResourceItems& ResourceCollection::getResourceItems() {
    if (!mResourceItems) mResourceItems = std::make_shared<ResourceItems>(mId);
    return *mResourceItems;
}

std::shared_ptr<ResourceCollection> ResourceCollections::getFromId(const common::String& id) const {
    if (common::StringUtils::isBlank(id)) return nullptr;
    for (const auto& collection : *this) {
        const common::String& own = collection->getId();
        if (common::StringUtils::isNotBlank(own) && own == id) return collection;
    }
    return nullptr;
}

} // namespace rizezivor
