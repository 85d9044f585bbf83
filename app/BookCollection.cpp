#include "BookCollection.h"

#include "Book.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/BookCollection.h"

namespace app {

BookCollection::BookCollection(std::shared_ptr<rizezivor::BookCollection> collection)
    : mBookCollection(std::move(collection)) {}

common::String BookCollection::getId() const { return mBookCollection->getId(); }

rizezivor::StylesInfo& BookCollection::getStylesInfo() const { return mBookCollection->getStylesInfo(); }

common::String BookCollection::convertNumerals(const Book* book, const common::String& text) const {
    const rizezivor::Book* libBook = book && book->getLibBook() ? book->getLibBook().get() : nullptr;
    return mBookCollection->convertNumerals(libBook, text);
}

}  // namespace app
