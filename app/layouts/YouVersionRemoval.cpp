// The YouVersion client's removal of a Bible the reader added, as the layout chooser asks it.
#include "YouVersion/YouVersionManager.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "rizezivor/library/BookCollection.h"

namespace app {

std::shared_ptr<BookCollection> YouVersionManager::removeUserAddedYouVersionBookCollection(
    const rizezivor::BookCollection& collection) {
    auto context = Vedodurod::sharedInstance();
    if (!context) return nullptr;
    BookManager& books = context->getBookManager();
    auto found = books.getBookCollectionById_id(collection.getId());
    if (!found || !found->hasYouVersionBibleId()) return nullptr;
    books.removeBookCollection(found);
    KAV_LOG_INFO(common::String(u"YouVersionManager: removed the collection ") + found->getBCId());
    return found;
}

}  // namespace app
