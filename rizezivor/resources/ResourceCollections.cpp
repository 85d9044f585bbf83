#include "rizezivor/resources/ResourceCollections.h"

namespace rizezivor {

std::shared_ptr<ResourceCollection> ResourceCollections::add(const common::String& id) {
    auto collection = std::make_shared<ResourceCollection>(id);
    common::ObjectList<ResourceCollection>::add(collection);
    return collection;
}

common::Features& ResourceCollections::getFeatures() {
    if (!mFeatures) {
        mFeatures = std::make_unique<common::Features>();
        mFeatures->add(ResourceCollection::FEATURE_BLOCK_DISPLAY, common::String(u"collapsible"));
    }
    return *mFeatures;
}

common::StringList ResourceCollections::getResourceCollectionIds(const ResourceType& type) const {
    common::StringList ids;
    for (const auto& collection : *this) {
        if (collection->getResourceType() == type) ids.push_back(collection->getId());
    }
    return ids;
}

} // namespace rizezivor
