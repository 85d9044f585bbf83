#include "rizezivor/resources/ResourceItems.h"

namespace rizezivor {

ResourceItems::ResourceItems(const common::String& resourceCollectionId)
    : mResourceCollectionId(resourceCollectionId) {}

bool ResourceItems::addItem(std::shared_ptr<ResourceItem> item) {
    if (item->hasId()) mLookupId[item->getId()] = item;
    if (item->hasReferenceId()) mLookupReferenceId[item->getReferenceId()] = item;
    common::ObjectList<ResourceItem>::add(std::move(item));
    return true;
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
    auto byId = mLookupId.find(item.getId());
    if (byId != mLookupId.end() && byId->second.get() == &item) mLookupId.erase(byId);
    auto byReference = mLookupReferenceId.find(item.getReferenceId());
    if (byReference != mLookupReferenceId.end() && byReference->second.get() == &item) {
        mLookupReferenceId.erase(byReference);
    }
}

} // namespace rizezivor
