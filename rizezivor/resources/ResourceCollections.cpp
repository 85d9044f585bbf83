/*
 * Keeps the app's resource collections in order, finds them by id, code or type, and settles
 * whether a collection's blocks can collapse. Searches are linear and return the first match in
 * list order. The display mode is decided in two steps: the collection's own mode comes first, and
 * the list's default counts only when that mode is DEFAULT. The list's features are created by the
 * first call that needs to write them.
 */
#include "rizezivor/resources/ResourceCollections.h"

#include "common/text/StringUtils.h"
#include "rizezivor/resources/ResourceItems.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

std::shared_ptr<ResourceCollection> ResourceCollections::add(const String& id) {
    auto collection = std::make_shared<ResourceCollection>(id);
    common::ObjectList<ResourceCollection>::add(collection);
    return collection;
}

common::Features& ResourceCollections::getFeatures() {
    if (!mFeatures) {
        // Assigned before the default is set, because setDefaultBlockDisplayMode calls getFeatures
        // again and would otherwise recurse without end.
        mFeatures = std::make_unique<common::Features>();
        setDefaultBlockDisplayMode(ResourceBlockDisplayMode::COLLAPSIBLE);
    }
    return *mFeatures;
}

common::StringList ResourceCollections::getResourceCollectionIds(const ResourceType& type) const {
    common::StringList ids;
    for (const auto& collection : *this) {
        // The first getResourceType call on a collection looks its type up and caches it there, so
        // this search also fixes the types of the collections it passes.
        if (collection->getResourceType() == type) ids.push_back(collection->getId());
    }
    return ids;
}

std::shared_ptr<ResourceCollection> ResourceCollections::getFromId(const String& id) const {
    for (const auto& collection : *this) {
        const String& own = collection->getId();
        if (StringUtils::isNotBlank(own) && own == id) return collection;
    }
    return nullptr;
}

std::shared_ptr<ResourceCollection> ResourceCollections::getFromCollectionCodeAndLanguage(
    const String& code, const String& language) const {
    for (const auto& collection : *this) {
        // The code is compared exactly here, while the type lookup in AquiferCollections ignores
        // letter case. A code in other capitals can thus have a known type and still not be found.
        if (collection->hasCollectionCode() && collection->getCollectionCode() == code &&
            collection->hasLanguage() && collection->getLanguage() == language) {
            return collection;
        }
    }
    return nullptr;
}

int ResourceCollections::getIndexFromId(const String& id) const {
    auto collection = getFromId(id);
    // With a repeated id this is the position of the first such collection, as getFromId stops
    // there.
    return collection ? indexOf(collection.get()) : -1;
}

void ResourceCollections::clearResourceItems() {
    // As each collection has an item list afterwards, getItemCount then reports that list's size
    // and no longer the stored count.
    for (const auto& collection : *this) collection->getResourceItems().clear();
}

ResourceBlockDisplayMode ResourceCollections::getDefaultBlockDisplayMode() const {
    // An untouched list starts with "collapsible".
    if (!mFeatures) return ResourceBlockDisplayMode::COLLAPSIBLE;
    // Features that exist without this entry mean DEFAULT, not COLLAPSIBLE, which applies only
    // while no features have been made.
    if (!mFeatures->featureExists(ResourceCollection::FEATURE_BLOCK_DISPLAY)) return ResourceBlockDisplayMode::DEFAULT;
    return ResourceBlockDisplayMode::fromString(mFeatures->getValue(ResourceCollection::FEATURE_BLOCK_DISPLAY))
        .value_or(ResourceBlockDisplayMode::DEFAULT);
}

void ResourceCollections::setDefaultBlockDisplayMode(std::optional<ResourceBlockDisplayMode> mode) {
    getFeatures().setValue(ResourceCollection::FEATURE_BLOCK_DISPLAY,
                           mode.value_or(ResourceBlockDisplayMode::DEFAULT).getText());
}

bool ResourceCollections::isCollapsible(const ResourceCollection& collection) const {
    ResourceBlockDisplayMode mode = collection.getBlockDisplayMode();
    // The list's default may itself be DEFAULT, and nothing further is consulted then: the answer
    // is false. In an untouched list, a collection set to DEFAULT is collapsible and one set to
    // ALWAYS_OPEN is not.
    if (mode.isDefault()) mode = getDefaultBlockDisplayMode();
    return mode.isCollapsible();
}

} // namespace rizezivor
