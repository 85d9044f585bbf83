#include "rizezivor/applibrary/AppLibrary.h"

#include "common/config/SearchParameters.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchResults.h"

#include <algorithm>

namespace rizezivor {

bool AppLibrary::isBookCollectionSearchable(const BookCollectionPtr& collection) {
    return collection && !collection->isFromUserAddedYouVersion();
}

bool AppLibrary::hasSearchableBookText(const BookCollectionPtr& collection) {
    if (!isBookCollectionSearchable(collection)) return false;
    const auto& books = collection->getBooks();
    return std::any_of(books.begin(), books.end(), [](const auto& book) { return book && !book->isAudioOnly(); });
}

bool AppLibrary::hasSearchableBookText() {
    const auto& collections = getBookCollections();
    return std::any_of(collections.begin(), collections.end(),
                       [](const BookCollectionPtr& collection) { return hasSearchableBookText(collection); });
}

AppLibrary::BookCollectionPtr AppLibrary::getSearchableBookCollectionForSearch() {
    BookCollectionPtr current = getCurrentBookCollection();
    if (hasSearchableBookText(current)) return current;
    for (const auto& collection : getBookCollections()) {
        if (hasSearchableBookText(collection)) return collection;
    }
    return nullptr;
}

void AppLibrary::initSearchResults() {
    // Always the thread-safe list: the search task appends to it while the screen reads.
    mSearchResults = std::make_shared<SearchResults>();
}

bool AppLibrary::hasSearchResults() const { return mSearchResults && !mSearchResults->isEmpty(); }

bool AppLibrary::hasContentsScreen() const { return getContents().hasScreenWithItems(); }

namespace {

/// True when the reference item opens the book of the collection, so that it must go when the
/// book leaves the collection.
bool opensBook(AppLibrary& library, const ContentsItem& item, const BookCollection& collection, const Book& book) {
    Reference reference = item.getReference();
    if (!reference.hasBookId() || reference.getBookId() != book.getBookId()) return false;
    if (item.hasTargetLayout()) return item.getTargetLayout()->hasBookCollection(collection.getId());
    if (reference.hasBookCollectionId() && reference.getBookCollectionId() == collection.getId()) return true;
    // No collection named (or another one): the item goes only when no collection still has
    // the book.
    return !library.hasBook(book.getBookId());
}

} // namespace

void AppLibrary::removeContentsItemsWithLinkToBook(const BookCollectionPtr& collection,
                                                   const std::shared_ptr<Book>& book) {
    if (!collection || !book) return;
    std::vector<std::shared_ptr<ContentsItem>> marked;
    for (const auto& item : getContents().getItems()) {
        if (item && item->isLinkToReference() && opensBook(*this, *item, *collection, *book)) marked.push_back(item);
    }
    for (const auto& item : marked) getContents().deleteItem(item);
}

} // namespace rizezivor
