#pragma once

#include "common/features/Features.h"
#include "common/lang/ObjectList.h"
#include "rizezivor/resources/ResourceCollection.h"

#include <memory>
#include <optional>

namespace rizezivor {

/// The app's resource collections, in the order of the app definition, with features of the
/// list as a whole (the default block display mode, "collapsible" from the start).
class ResourceCollections : public common::ObjectList<ResourceCollection> {
public:
    using common::ObjectList<ResourceCollection>::add;

    /// Appends a new collection with the id; the same id may be added twice.
    std::shared_ptr<ResourceCollection> add(const common::String& id);
    /// Made on first use with the default block display mode of the list.
    common::Features& getFeatures();
    const common::Features* findFeatures() const noexcept { return mFeatures.get(); }
    /// The ids of the collections of that type, in list order.
    common::StringList getResourceCollectionIds(const ResourceType& type) const;
    /// The first collection whose id is not blank and equals the id exactly; null when none.
    std::shared_ptr<ResourceCollection> getFromId(const common::String& id) const;
    /// The first collection whose code and language are not blank and equal both exactly.
    std::shared_ptr<ResourceCollection> getFromCollectionCodeAndLanguage(const common::String& code,
                                                                         const common::String& language) const;
    /// The position of the collection getFromId finds; -1 when none.
    int getIndexFromId(const common::String& id) const;
    /// Empties every collection's items (making empty lists where none were).
    void clearResourceItems();

    /// The list's "block-display"; COLLAPSIBLE while untouched, DEFAULT when unrecognised.
    ResourceBlockDisplayMode getDefaultBlockDisplayMode() const;
    /// A null mode counts as DEFAULT.
    void setDefaultBlockDisplayMode(std::optional<ResourceBlockDisplayMode> mode);
    /// The collection's own mode, or the list's default when its own is DEFAULT, is COLLAPSIBLE.
    bool isCollapsible(const ResourceCollection& collection) const;

private:
    std::unique_ptr<common::Features> mFeatures;
};

} // namespace rizezivor
