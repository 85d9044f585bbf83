#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/resources/ResourceCollectionConfig.h"

#include <memory>

namespace rizezivor {

/// The resource settings of one book collection: one setting per resource collection.
class ResourceConfig {
public:
    using CollectionConfigs = common::ObjectList<ResourceCollectionConfig>;

    ResourceConfig() = default;

    CollectionConfigs& getCollectionConfigList() noexcept { return mCollectionConfigList; }
    const CollectionConfigs& getCollectionConfigList() const noexcept { return mCollectionConfigList; }
    void clear() { mCollectionConfigList.clear(); }
    bool isEmpty() const noexcept { return mCollectionConfigList.isEmpty(); }
    /// The setting at that position, which must exist.
    const std::shared_ptr<ResourceCollectionConfig>& getCollectionConfig(int position) const {
        return mCollectionConfigList.get(position);
    }
    bool hasResourceCollectionConfig(const common::String& id) const;
    std::shared_ptr<ResourceCollectionConfig> getResourceCollectionConfigFromId(const common::String& id) const;
    std::shared_ptr<ResourceCollectionConfig> getOrAddResourceCollectionConfigFromId(const common::String& id);
    bool hasAvailableCollections() const;
    /// Keeps the settings of the ids listed, drops the others and appends a new setting for each
    /// listed id without one, in list order.
    void updateResourceIds(const common::StringList& ids);

private:
    CollectionConfigs mCollectionConfigList;
};

} // namespace rizezivor
