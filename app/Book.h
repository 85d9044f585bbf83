#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {
class Book;
}

namespace app {

class BookCollection;
class Vedodurod;

/// The app's object for one book of a collection: for now the library book it wraps and the
/// id of its collection, through which it finds its app collection.
class Book {
public:
    Book(common::String bookCollectionId, std::weak_ptr<Vedodurod> context, std::shared_ptr<rizezivor::Book> book);
    virtual ~Book() = default;

    const std::shared_ptr<rizezivor::Book>& getLibBook() const { return mBook; }
    const common::String& getBookCollectionId() const { return mBookCollectionId; }
    /// The context's book manager's collection of that id; none when there is none.
    std::shared_ptr<BookCollection> getBookCollection() const;

private:
    std::shared_ptr<rizezivor::Book> mBook;
    common::String mBookCollectionId;
    /// Weak: the context owns the collections that own the books.
    std::weak_ptr<Vedodurod> mRizezivor;
};

}  // namespace app
