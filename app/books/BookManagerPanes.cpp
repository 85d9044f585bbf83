// The book manager's books: pane and tab books, loading a book for the panes, the same
// chapter in every collection, the book of a reference and reference popups.

#include "books/BookManager.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "context/Vedodurod.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "books/LayoutSettings.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/quiz/Quiz.h"
#include "YouVersion/YouVersionManager.h"

namespace app {

namespace {

bool sameCollectionId(const common::String& a, const common::String& b) { return a.toLowerCase() == b.toLowerCase(); }

/// The book at that position of the collection's book array, taken group after group.
std::shared_ptr<Book> bookAt(BookCollection& collection, int bookNumber) {
    if (bookNumber < 0) return nullptr;
    int position = 0;
    for (const auto& group : collection.getBookArray()) {
        for (const auto& book : group) {
            if (position++ == bookNumber) return book;
        }
    }
    return nullptr;
}

/// The fetches one call started: its completion runs once, when the last has answered and
/// the call has started them all (a completion may answer while the call still runs).
class ChapterFetches {
public:
    explicit ChapterFetches(BookManager::ChaptersFetched done) : mDone(std::move(done)) {}
    void started() {
        mAnyStarted = true;
        ++mOutstanding;
    }
    void answered(bool fetched) {
        mAnyFetched = mAnyFetched || fetched;
        settle();
    }
    /// The call has started every fetch; answers whether it started any.
    bool allStarted() {
        const bool any = mAnyStarted;
        settle();
        return any;
    }

private:
    void settle() {
        if (--mOutstanding == 0 && mAnyStarted && mDone) mDone(mAnyFetched);
    }

    BookManager::ChaptersFetched mDone;
    // The starting call counts as one until it has started them all.
    int mOutstanding = 1;
    bool mAnyStarted = false;
    bool mAnyFetched = false;
};

/// Fills the chapter from the platform Bible's cache, or asks the platform for it without
/// waiting: the answer comes on the main queue.
void fetchPlatformChapter(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book,
                          const std::shared_ptr<rizezivor::Chapter>& chapter,
                          const std::shared_ptr<ChapterFetches>& fetches) {
    YouVersionManager& client = YouVersionManager::shared();
    if (client.loadYouVersionChapterIfNeeded(collection, book, chapter) ||
        !client.shouldLoadChapterFromYouVersion(collection, book, chapter)) {
        return;
    }
    fetches->started();
    client.requestYouVersionChapter(collection, book, chapter,
                                    [fetches](bool fetched, const common::String&) { fetches->answered(fetched); });
}

/// The first book of the collection's book array with that id.
std::shared_ptr<Book> bookWithId(BookCollection& collection, const common::String& bookId) {
    for (const auto& group : collection.getBookArray()) {
        for (const auto& book : group) {
            if (book && book->getBookId() == bookId) return book;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Book> BookManager::getBook_index_tab(int index, int tab) const {
    if (tab == 0) return index == 1 ? bookPane2 : bookPane1;
    return index == 0 ? getBookForTab_tabNumber(tab) : nullptr;
}

void BookManager::setBook_index_value(int index, const std::shared_ptr<Book>& value) {
    (index == 1 ? bookPane2 : bookPane1) = value;
}

void BookManager::clearTabBooks() { tabBooks.clear(); }

void BookManager::addTabBook_book(const std::shared_ptr<Book>& book) { tabBooks.push_back(book); }

std::shared_ptr<Book> BookManager::getBookForTab_tabNumber(int tabNumber) const {
    if (tabNumber < 1 || tabNumber > static_cast<int>(tabBooks.size())) return nullptr;
    return tabBooks[static_cast<std::size_t>(tabNumber - 1)];
}

std::shared_ptr<Book> BookManager::getBook_bcId_bookId(const common::String& bcId, const common::String& bookId) const {
    auto collection = getBookCollectionById_id(bcId);
    return collection ? collection->getBookById(bookId) : nullptr;
}

std::pair<std::shared_ptr<Book>, std::shared_ptr<Book>> BookManager::loadBook_bookCollection_bookNumber_setAll_reload(
    const std::shared_ptr<BookCollection>& given, int bookNumber, bool setAll, bool reload) {
    auto collection = given ? given : getCurrentBookCollection();
    if (!collection) return {nullptr, nullptr};
    auto book = bookAt(*collection, bookNumber);
    if (!book) book = collection->getFirstBook();
    // Without a book there is nothing to load here nor to look for in the other collections.
    if (!book) return {nullptr, nullptr};
    if (setAll) {
        bookPane1 = book;
        collection->updateCurrentBook(book);
        if (const auto& factory = mContext.getFactory()) factory->updateCurrentBook(book->getLibBook(), reload);
        // The orientation lock needs the reading screen; without one there is none to apply.
        if (auto screen = rizezivorPageDelegate.lock()) screen->resetOrientation(book);
    }
    if (reload) {
        collection->loadBook(book);
    } else {
        collection->loadBookIfNotAlready(book);
    }
    if (book->isQuizBook()) {
        if (auto* quiz = book->getQuiz()) quiz->initialize();
    }
    std::shared_ptr<Book> pane2;
    const bool twoPanes = mContext.isTwoPaneView();
    for (const auto& id : getCurrentBookCollectionIds()) {
        if (sameCollectionId(id, collection->getBCId())) continue;
        auto corresponding = loadCorrespondingBook_book_bcId_setAll(book, id, setAll);
        // A reload (a setting changed what the pages show) reaches the other panes' books too.
        if (reload && corresponding) {
            if (auto other = getBookCollectionById_id(id)) other->loadBook(corresponding);
        }
        if (twoPanes && id == LayoutSettings::sharedInstance()->lastTwoPane2) pane2 = corresponding;
    }
    return {book, pane2};
}

std::shared_ptr<Book> BookManager::loadCorrespondingBook_book_bcId_setAll(const std::shared_ptr<Book>& book,
                                                                          const common::String& bcId, bool setAll) {
    auto other = getBookCollectionById_id(bcId);
    if (!other || !book) return nullptr;
    const common::String bookId = book->getBookId();
    int index = other->getBookIndex_id(bookId);
    std::shared_ptr<Book> corresponding;
    if (index >= 0) {
        // The index counts library books, which the book array may leave out: the entry at
        // the index is taken when it is that book, otherwise the array's book of that id.
        corresponding = bookAt(*other, index);
        if (!corresponding || corresponding->getBookId() != bookId) corresponding = bookWithId(*other, bookId);
    }
    if (!corresponding) {
        other->currentBookFound = false;
        return nullptr;
    }
    other->currentBookFound = true;
    if (setAll) other->updateCurrentBook(corresponding);
    other->loadBookIfNotAlready(corresponding);
    return corresponding;
}

bool BookManager::loadChaptersIfNeeded_bookId_chapterNumber(const common::String& bookId, std::int32_t chapterNumber,
                                                            ChaptersFetched fetched) {
    if (chapterNumber < 1) return false;
    auto fetches = std::make_shared<ChapterFetches>(std::move(fetched));
    for (const auto& collection : getBookCollections()) {
        auto book = collection->getBookById(bookId);
        if (!book) continue;
        collection->loadBookIfNotAlready(book);
        if (auto chapter = book->getChapter(chapterNumber)) {
            fetchPlatformChapter(collection, book, chapter, fetches);
            book->loadChapterIfNotAlready(chapterNumber);
        }
    }
    return fetches->allStarted();
}

void BookManager::loadBooksIfNeeded_bookId(const common::String& bookId) {
    for (const auto& collection : getBookCollections()) {
        auto book = collection->getBookById(bookId);
        if (book && book->getLibBook() && !book->getLibBook()->isLoaded()) collection->loadBook(book);
    }
}

std::shared_ptr<Book> BookManager::getBookFromReference_reference(const rizezivor::Reference& reference) const {
    if (!reference.hasBookCollectionId()) return nullptr;
    if (auto collection = getBookCollectionById_id(reference.getBookCollectionId())) {
        return collection->findBookFromReference(reference);
    }
    if (!reference.hasBookId() || !getFirstBookCollectionWithBook_id(reference.getBookId())) return nullptr;
    // As the screens expect: an unknown collection id means pane 1's collection, provided
    // some collection has the book at all.
    auto current = getCurrentBookCollection();
    return current ? current->findBookFromReference(reference) : nullptr;
}

common::String BookManager::getHtmlForRizezivorReference_reference_links_currentBc(
    const rizezivor::Reference& reference, rizezivor::Links& links, const std::shared_ptr<BookCollection>& currentBc,
    ChaptersFetched fetched) {
    const common::String empty(u"");
    if (!reference.hasBookId()) return empty;
    const common::String& bookId = reference.getBookId();
    std::shared_ptr<BookCollection> collection;
    if (reference.hasBookCollectionId()) collection = getBookCollectionById(reference.getBookCollectionId());
    if (!collection) {
        collection = currentBc && currentBc->hasBook_id(bookId) ? currentBc : getFirstBookCollectionWithBook_id(bookId);
    }
    auto book = collection ? collection->getBookById(bookId) : nullptr;
    if (!book) return empty;
    collection->loadBookIfNotAlready(book);
    const std::int32_t chapterNumber = reference.getChapterNumber();
    if (!book->hasNonEmptyChapters_chapterNumber(chapterNumber)) return empty;
    auto chapter = book->getChapter(chapterNumber);
    auto fetches = std::make_shared<ChapterFetches>(std::move(fetched));
    if (chapter) fetchPlatformChapter(collection, book, chapter, fetches);
    if (fetches->allStarted()) return empty;
    book->loadChapterIfNotAlready(chapterNumber);
    auto libCollection = collection->getLibBookCollection();
    if (!libCollection) return empty;
    auto writer = mContext.getDisplayWriter();
    writer->setLaunchIconDisplayed(BookCollection::showIcon());
    return writer->getHtmlForVerseRange(libCollection, reference, links);
}

}  // namespace app
