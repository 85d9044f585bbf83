#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/resources/ResourceItem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace rizezivor {

/// The items of one resource collection, with look-ups by id and by reference id.
/// Items are shared with the collection's own list.
class ResourceItems : public common::ObjectList<ResourceItem> {
public:
    explicit ResourceItems(const common::String& resourceCollectionId);

    const common::String& getResourceCollectionId() const noexcept { return mResourceCollectionId; }
    /// Appends the item and enters it in the look-ups under its ids; always true.
    bool addItem(std::shared_ptr<ResourceItem> item);
    void add(Ptr item) override { addItem(std::move(item)); }
    using common::ObjectList<ResourceItem>::add;
    std::shared_ptr<ResourceItem> getFromId(std::int32_t id) const;
    std::shared_ptr<ResourceItem> getFromReferenceId(std::int32_t referenceId) const;
    void clear() override;
    Ptr removeAt(int index) override;

private:
    void forget(const ResourceItem& item);

    common::String mResourceCollectionId;
    std::unordered_map<std::int32_t, Ptr> mLookupId;
    std::unordered_map<std::int32_t, Ptr> mLookupReferenceId;
};

} // namespace rizezivor
