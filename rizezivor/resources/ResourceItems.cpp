#include "rizezivor/resources/ResourceItems.h"

namespace rizezivor {

ResourceItems::ResourceItems(const common::String& resourceCollectionId)
    : mResourceCollectionId(resourceCollectionId) {}

bool ResourceItems::addItem(std::shared_ptr<ResourceItem> item) {
    mLookupId[item->getId()] = item;
    if (item->hasReferenceId()) mLookupReferenceId[item->getReferenceId()] = item;
    common::ObjectList<ResourceItem>::add(std::move(item));
    return true;
}

void ResourceItems::setReferenceId(const std::shared_ptr<ResourceItem>& item, const common::String& referenceId) {
    item->setReferenceId(referenceId);
    mLookupReferenceId[item->getReferenceId()] = item;
}

std::shared_ptr<ResourceItem> ResourceItems::getFromId(std::int32_t id) const {
    auto it = mLookupId.find(id);
    return it == mLookupId.end() ? nullptr : it->second;
}

std::shared_ptr<ResourceItem> ResourceItems::getFromReferenceId(std::int32_t referenceId) const {
    auto it = mLookupReferenceId.find(referenceId);
    return it == mLookupReferenceId.end() ? nullptr : it->second;
}

void ResourceItems::clear() {
    common::ObjectList<ResourceItem>::clear();
    mLookupId.clear();
    mLookupReferenceId.clear();
}

ResourceItems::Ptr ResourceItems::removeAt(int index) {
    Ptr item = common::ObjectList<ResourceItem>::removeAt(index);
    forget(*item);
    return item;
}

void ResourceItems::forget(const ResourceItem& item) {
    auto repoint = [this, &item](std::unordered_map<std::int32_t, Ptr>& lookup, std::int32_t key, auto idOf) {
        auto entry = lookup.find(key);
        if (entry == lookup.end() || entry->second.get() != &item) return;
        lookup.erase(entry);
        for (auto it = items().rbegin(); it != items().rend(); ++it) {
            if (idOf(**it) == key && (&lookup == &mLookupId || (*it)->hasReferenceId())) {
                lookup.emplace(key, *it);
                return;
            }
        }
    };
    repoint(mLookupId, item.getId(), [](const ResourceItem& other) { return other.getId(); });
    repoint(mLookupReferenceId, item.getReferenceId(), [](const ResourceItem& other) { return other.getReferenceId(); });
}

} // namespace rizezivor
