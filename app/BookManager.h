#pragma once

#include "common/text/String.h"

#include <memory>
#include <vector>

namespace rizezivor {
class AppLibrary;
}

namespace app {

class BookCollection;

/// The app's book collections, one per collection of the library, in the library's order.
class BookManager {
public:
    explicit BookManager(std::shared_ptr<rizezivor::AppLibrary> library);
    virtual ~BookManager() = default;

    const std::vector<std::shared_ptr<BookCollection>>& getBookCollections() const { return mCollections; }
    /// The collection of the library's first current id, else the first collection.
    std::shared_ptr<BookCollection> getCurrentBookCollection() const;
    /// The first collection; none only for a library without collections.
    std::shared_ptr<BookCollection> getFirstBookCollection() const;
    std::shared_ptr<BookCollection> getBookCollectionById_id(const common::String& id) const;

private:
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    std::vector<std::shared_ptr<BookCollection>> mCollections;
};

}  // namespace app
