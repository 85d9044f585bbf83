/*
 * Keeps the reader's settings for each resource collection and brings them into line with a given
 * list of ids.
 */
#include "rizezivor/resources/ResourceConfig.h"

#include <algorithm>

namespace rizezivor {

bool ResourceConfig::hasResourceCollectionConfig(const common::String& id) const {
    return getResourceCollectionConfigFromId(id) != nullptr;
}

std::shared_ptr<ResourceCollectionConfig> ResourceConfig::getResourceCollectionConfigFromId(
    const common::String& id) const {
    for (const auto& config : mCollectionConfigList) {
        if (!config->getId().isNull() && config->getId() == id) return config;
    }
    return nullptr;
}

// A new entry starts with the config's own defaults, available but not displayed. Ids should not
// be null: a null id matches no entry, so each call would append another.
std::shared_ptr<ResourceCollectionConfig> ResourceConfig::getOrAddResourceCollectionConfigFromId(
    const common::String& id) {
    if (auto config = getResourceCollectionConfigFromId(id)) return config;
    auto config = std::make_shared<ResourceCollectionConfig>(id);
    mCollectionConfigList.add(config);
    return config;
}

bool ResourceConfig::hasAvailableCollections() const {
    for (const auto& config : mCollectionConfigList) {
        if (config->isAvailable()) return true;
    }
    return false;
}

void ResourceConfig::updateResourceIds(const common::StringList& ids) {
    auto listed = [&ids](const common::String& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // Runs backwards because removeAt shifts later entries down; going forwards would skip the one
    // after each removal.
    for (int i = mCollectionConfigList.size() - 1; i >= 0; --i) {
        if (!listed(mCollectionConfigList.get(i)->getId())) mCollectionConfigList.removeAt(i);
    }
    // Kept entries retain their settings and places, and new ones go to the end: entries A, B
    // updated with ids C, B become B, C.
    for (const auto& id : ids) getOrAddResourceCollectionConfigFromId(id);
}

} // namespace rizezivor
