#include "books/PassageCheck.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "rizezivor/library/Book.h"

namespace app {

bool PassageCheck::namesPassage(BookManager& books, const rizezivor::Reference& reference) {
    if (!reference.hasBookId()) return false;
    // A collection the reference names must be there: the current one does not stand in for it.
    std::shared_ptr<BookCollection> collection = reference.hasBookCollectionId()
                                                     ? books.getBookCollectionById_id(reference.getBookCollectionId())
                                                     : books.getCurrentBookCollection();
    if (!collection || !collection->getLibBookCollection()) return false;
    collection->getBookArray();
    auto book = collection->findBookFromReference(reference);
    if (!book || !book->mIndex || !book->getLibBook()) return false;
    const int chapter = reference.getChapterNumber();
    // No chapter: the book's start; chapter 0: its introduction, or chapter 1 without one.
    if (chapter < 0) return true;
    // Asked only of a book not loaded yet: one that is stays as it is.
    if (!book->getLibBook()->isLoaded()) collection->loadBookIfNotAlready(book);
    if (chapter == 0) return book->hasIntroduction() || book->canGetChapter(1);
    // A number between the book's first and last chapter may still be one the book leaves out.
    return book->holdsChapter(chapter);
}

}  // namespace app
