#include "BookManager.h"

#include "BookCollection.h"
#include "rizezivor/AppLibrary.h"
#include "rizezivor/library/BookCollection.h"

namespace app {

BookManager::BookManager(std::shared_ptr<rizezivor::AppLibrary> library) : mLibrary(std::move(library)) {
    if (!mLibrary) return;
    for (const auto& collection : mLibrary->getBookCollections()) {
        if (collection) mCollections.push_back(std::make_shared<BookCollection>(collection));
    }
}

std::shared_ptr<BookCollection> BookManager::getCurrentBookCollection() const {
    auto current = mLibrary ? mLibrary->getCurrentBookCollection() : nullptr;
    if (current) {
        if (auto found = getBookCollectionById_id(current->getId())) return found;
    }
    return getFirstBookCollection();
}

std::shared_ptr<BookCollection> BookManager::getFirstBookCollection() const {
    return mCollections.empty() ? nullptr : mCollections.front();
}

std::shared_ptr<BookCollection> BookManager::getBookCollectionById_id(const common::String& id) const {
    for (const auto& collection : mCollections) {
        if (collection->getId() == id) return collection;
    }
    return nullptr;
}

}  // namespace app
