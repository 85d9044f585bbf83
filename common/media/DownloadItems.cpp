#include "common/media/DownloadItems.h"

#include "common/text/Exceptions.h"

#include <algorithm>
#include <string>

namespace common {

bool DownloadItems::add(const Item& item) {
    if (!item) return false;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mItems.push_back(item);
    if (item->hasDownloadId()) mLookup.insert_or_assign(item->getDownloadId(), item);
    return true;
}

bool DownloadItems::addAll(const DownloadItems& other) {
    const std::vector<Item> items = other.snapshot();
    bool added = false;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (const auto& item : items) added = add(item) || added;
    return added;
}

DownloadItems::Item DownloadItems::get(int index) const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (index < 0 || static_cast<std::size_t>(index) >= mItems.size()) {
        throw IndexOutOfBoundsException("download item " + std::to_string(index) + " of " + std::to_string(mItems.size()));
    }
    return mItems[static_cast<std::size_t>(index)];
}

bool DownloadItems::isEmpty() const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mItems.empty();
}

int DownloadItems::size() const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return static_cast<int>(mItems.size());
}

bool DownloadItems::remove(const Item& item) {
    if (!item) return false;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const auto found = std::find(mItems.begin(), mItems.end(), item);
    if (found == mItems.end()) return false;
    mItems.erase(found);
    // The entry under its id may be another item's (added later with the same id).
    const auto entry = mLookup.find(item->getDownloadId());
    if (entry != mLookup.end() && entry->second == item) mLookup.erase(entry);
    return true;
}

void DownloadItems::clear() {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mItems.clear();
    mLookup.clear();
}

DownloadItems::Item DownloadItems::getFromDownloadId(std::int64_t id) const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const auto hit = mLookup.find(id);
    if (hit != mLookup.end()) {
        if (hit->second->getDownloadId() == id) return hit->second;
        mLookup.erase(hit);
    }
    for (const auto& item : mItems) {
        if (item->getDownloadId() == id) {
            mLookup.insert_or_assign(id, item);
            return item;
        }
    }
    return nullptr;
}

DownloadItems::Item DownloadItems::getFirstItem() const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mItems.empty() ? nullptr : mItems.front();
}

DownloadItems::Item DownloadItems::getLastItem() const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mItems.empty() ? nullptr : mItems.back();
}

void DownloadItems::setProgressGroupSize(std::int32_t size) {
    if (size < 1) throw InvalidArgumentException("a progress group has at least one download");
    const std::int32_t step = 100 / size;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    std::int32_t start = 0;
    for (const auto& item : mItems) {
        item->setProgressGroupSize(size);
        item->setProgressStart(start);
        start += step;
    }
}

void DownloadItems::forEachItem(const std::function<void(const Item&)>& function) const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (const auto& item : mItems) function(item);
}

std::vector<DownloadItems::Item> DownloadItems::snapshot() const {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mItems;
}

} // namespace common
