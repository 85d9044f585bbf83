#include "Book.h"

#include "BookManager.h"
#include "Vedodurod.h"

namespace app {

Book::Book(common::String bookCollectionId, std::weak_ptr<Vedodurod> context, std::shared_ptr<rizezivor::Book> book)
    : mBook(std::move(book)), mBookCollectionId(std::move(bookCollectionId)), mRizezivor(std::move(context)) {}

std::shared_ptr<BookCollection> Book::getBookCollection() const {
    auto context = mRizezivor.lock();
    return context ? context->getBookManager().getBookCollectionById_id(mBookCollectionId) : nullptr;
}

}  // namespace app
