// The app book collection: construction, the grouped book array, lookups and loading.

#include "books/BookCollection.h"

#include "books/Book.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/PopupHandler.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchResult.h"

#include <stdexcept>
#include <string>

namespace app {

BookCollection::BookCollection(common::String id, std::weak_ptr<Vedodurod> context)
    : mRizezivor(std::move(context)), mId(std::move(id)) {}

BookCollection::BookCollection(std::shared_ptr<rizezivor::BookCollection> collection)
    : mRizezivor(Vedodurod::sharedInstance()),
      mId(collection ? collection->getId() : common::String(u"")),
      mFixedCollection(std::move(collection)) {}

BookCollection::~BookCollection() = default;

void BookCollection::loadBookCollection_bc_writer(BookCollection& bc, const WriterPtr& writer) {
    bc.initPopupHandler();
    bc.createBookArray();
    bc.parseGlossary_writer(writer);
}

std::shared_ptr<rizezivor::BookCollection> BookCollection::getLibBookCollection() const {
    if (mFixedCollection) return mFixedCollection;
    auto context = mRizezivor.lock();
    if (!context || !context->getLibrary()) return nullptr;
    return context->getLibrary()->getBookCollectionFromId(mId);
}

rizezivor::BookCollection& BookCollection::libCollection(const char* operation) const {
    auto collection = getLibBookCollection();
    if (!collection) {
        throw std::logic_error(std::string("BookCollection::") + operation + ": the library has no collection " +
                               mId.toUtf8());
    }
    return *collection;
}

std::shared_ptr<Vedodurod> BookCollection::context(const char* operation) const {
    auto context = mRizezivor.lock();
    if (!context) throw std::logic_error(std::string("BookCollection::") + operation + ": no application context");
    return context;
}

int BookCollection::numberOfBooks() const {
    auto collection = getLibBookCollection();
    return collection ? collection->getBooks().size() : 0;
}

BookCollection::LibBookPtr BookCollection::getLibBookFromCollection(int index) const {
    auto collection = getLibBookCollection();
    if (!collection || index < 0 || index >= collection->getBooks().size()) return nullptr;
    return collection->getBooks().get(index);
}

// ---- The book array ----

void BookCollection::createBookArray() {
    auto ctx = context("createBookArray");
    rizezivor::Config& config = ctx->getConfig();
    const common::String startBookId = config.getStartBookId();
    const int startChapter = config.getStartChapterNumber();

    // App books of the previous array are handed out to screens and kept in lookupTable:
    // the rebuilt array reuses them by book id, so no one holds a dropped object.
    std::unordered_map<common::String, BookPtr> previous;
    if (mBookArray) {
        for (const auto& group : *mBookArray) {
            for (const auto& book : group) previous.emplace(book->getBookId(), book);
        }
        mBookArray->clear();
    } else {
        mBookArray.emplace();
    }
    for (const auto& [id, book] : lookupTable) previous.emplace(id, book);

    std::vector<BookPtr> working;
    common::String groupString(u"");
    int group = 0;
    int groupIndex = 0;
    const int count = numberOfBooks();
    for (int n = 0; n < count; ++n) {
        LibBookPtr libBook = getLibBookFromCollection(n);
        if (!libBook) continue;
        const GroupString heading = getBookGroupString_firstBook(*libBook, n == 0);
        if (heading.newGroup) {
            if (!working.empty()) {
                mBookArray->push_back(std::move(working));
                working.clear();
                ++group;
                groupIndex = 0;
            }
            groupString = heading.bookGroupString;
            if (libBook->getGroup() == u"OT") {
                OTName = groupString;
            } else if (libBook->getGroup() == u"NT") {
                NTName = groupString;
            }
        }
        const bool shown = isBookShown_libBook(*libBook);
        BookPtr book = makeBook(libBook, n, shown ? group : -1, shown ? groupIndex : -1, groupString, previous);
        if (!startBookId.isEmpty() && startBookId == libBook->getBookId()) {
            firstBookIndex = n;
            firstChapterNumber = startChapter;
        }
        if (shown) ++groupIndex;
        working.push_back(std::move(book));
    }
    if (!working.empty()) mBookArray->push_back(std::move(working));
    refreshLookupTable();
}

void BookCollection::refreshLookupTable() {
    // A cached id keeps pointing into the array: at the book reused for it, at the new
    // object when the library book changed, and it is forgotten when the id is gone.
    std::unordered_map<common::String, BookPtr> refreshed;
    for (const auto& [id, cached] : lookupTable) {
        BookPtr current;
        for (const auto& group : *mBookArray) {
            for (const auto& book : group) {
                if (book == cached) current = book;
                if (!current && book->getBookId() == id) current = book;
            }
        }
        if (current) refreshed.emplace(id, current);
    }
    lookupTable = std::move(refreshed);
}

BookCollection::BookPtr BookCollection::makeBook(const LibBookPtr& libBook, int index, int group, int groupIndex,
                                                 const common::String& groupString,
                                                 std::unordered_map<common::String, BookPtr>& previous) {
    auto found = previous.find(libBook->getBookId());
    if (found != previous.end() && found->second->getLibBook() == libBook) {
        BookPtr book = found->second;
        previous.erase(found);  // a second library book with the same id gets its own object
        book->mIndex = index;
        book->mGroup = group;
        book->mGroupIndex = groupIndex;
        book->mBookGroupString = groupString;
        book->mBookCollectionId = mId;
        return book;
    }
    return std::make_shared<Book>(mId, mRizezivor, libBook, index, group, groupIndex, groupString);
}

const BookCollection::BookArray& BookCollection::getBookArray() {
    if (!mBookArray) createBookArray();
    return *mBookArray;
}

void BookCollection::clearBookArray() {
    if (mBookArray) mBookArray->clear();
    mBookArray.reset();
}

std::vector<BookCollection::BookPtr> BookCollection::getBooks() const {
    std::vector<BookPtr> books;
    if (!mBookArray) return books;
    for (const auto& group : *mBookArray) books.insert(books.end(), group.begin(), group.end());
    return books;
}

bool BookCollection::isBookShown_libBook(rizezivor::Book& book) const {
    bool shown = true;
    if (book.isGlossary()) {
        auto ctx = mRizezivor.lock();
        shown = ctx && ctx->getConfig().hasFeature(rizezivor::RizezivorFeatureName::BOOK_SHOW_GLOSSARY);
    }
    const common::String value = book.getFeatures().getValue(rizezivor::RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR);
    return common::StringUtils::getBooleanFromString(value, shown);
}

BookCollection::GroupString BookCollection::getBookGroupString_firstBook(const rizezivor::Book& book,
                                                                         bool firstBook) {
    if (!mPopupHandler) initPopupHandler();
    if (firstBook) mPopupHandler->setCurrentBookGroup(u"");
    auto ctx = mRizezivor.lock();
    const bool groupTitles = ctx && ctx->configHasFeature(rizezivor::RizezivorFeatureName::BOOK_GROUP_TITLES);
    GroupString answer;
    answer.newGroup = mPopupHandler->isNewGroup(book, groupTitles);
    answer.bookGroupString = mPopupHandler->getBookGroupString(book, groupTitles);
    if (answer.bookGroupString.isNull()) answer.bookGroupString = u"";
    return answer;
}

// ---- Lookups ----

BookCollection::BookPtr BookCollection::getBookById(const common::String& id) {
    if (id.isEmpty()) return nullptr;
    if (auto cached = lookupTable.find(id); cached != lookupTable.end()) return cached->second;
    if (!mBookArray) return nullptr;
    for (const auto& group : *mBookArray) {
        for (const auto& book : group) {
            if (book->getBookId() == id) {
                lookupTable.emplace(id, book);
                return book;
            }
        }
    }
    return nullptr;
}

BookCollection::BookPtr BookCollection::getBook_tab(int index, int tab) const {
    if (!mBookArray) return nullptr;
    for (const auto& group : *mBookArray) {
        for (const auto& book : group) {
            if (book->mIndex && *book->mIndex == index) {
                if (tab == 0) return book;
                auto ctx = mRizezivor.lock();
                return ctx ? ctx->getBookManager().getBookForTab_tabNumber(tab) : nullptr;
            }
        }
    }
    return nullptr;
}

BookCollection::BookPtr BookCollection::getFirstBook() {
    auto collection = getLibBookCollection();
    auto first = collection ? collection->getFirstBook() : nullptr;
    return first ? getBookById(first->getBookId()) : nullptr;
}

BookCollection::BookPtr BookCollection::getNextBook(const BookPtr& book) {
    auto collection = getLibBookCollection();
    if (!book || !book->getLibBook() || !collection) return nullptr;
    auto next = collection->getNextBook(book->getLibBook().get());
    return next ? getBookById(next->getBookId()) : nullptr;
}

bool BookCollection::hasBook_id(const common::String& id) const { return libCollection("hasBook_id").hasBook(id); }

int BookCollection::getBookIndex_id(const common::String& id) const {
    return libCollection("getBookIndex_id").getBookIndex(id);
}

BookCollection::BookPtr BookCollection::findBookInArray(const LibBookPtr& book) {
    if (!book) return nullptr;
    for (const auto& group : getBookArray()) {
        for (const auto& appBook : group) {
            if (appBook->sameBook(book)) return appBook;
        }
    }
    return nullptr;
}

BookCollection::BookIndices BookCollection::findBookIndicesInArray(const LibBookPtr& book) {
    BookPtr found = findBookInArray(book);
    if (found && found->mGroup && found->mGroupIndex) return {*found->mGroup, *found->mGroupIndex};
    return {};
}

BookCollection::BookPtr BookCollection::findBookFromResult(const rizezivor::SearchResult& result) {
    return findBookFromReference(result.getReference());
}

BookCollection::BookPtr BookCollection::findBookFromReference(const rizezivor::Reference& reference) {
    auto collection = getLibBookCollection();
    auto book = collection ? collection->getBook(reference.getBookId()) : nullptr;
    return book ? findBookInArray(book) : nullptr;
}

// ---- Loading ----

std::pair<bool, BookCollection::BookPtr> BookCollection::loadBook(const BookPtr& book) {
    if (!book) return {false, nullptr};
    return {loadBook(book->getLibBook()).first, book};
}

std::pair<bool, BookCollection::LibBookPtr> BookCollection::loadBook(const LibBookPtr& book) {
    if (!book) return {false, nullptr};
    auto ctx = context("loadBook");
    if (!ctx->getFactory()) return {false, book};
    // The factory loads the reader's annotations of the book once the book loaded; a failed
    // load leaves them alone.
    return {ctx->getFactory()->loadBook(getLibBookCollection(), book), book};
}

std::pair<bool, BookCollection::LibBookPtr> BookCollection::loadBookAndAllChapters(const LibBookPtr& book) {
    if (!book) return {false, nullptr};
    auto ctx = context("loadBookAndAllChapters");
    if (!ctx->getFactory()) return {false, book};
    const bool loaded = ctx->getFactory()->loadBookAndAllChapters(getLibBookCollection(), book);
    if (loaded) loadAnnotationsForBook(book);
    return {loaded, book};
}

void BookCollection::loadBookIfNotAlready(const BookPtr& book) {
    if (!book || !book->getLibBook()) return;
    if (!book->getLibBook()->isLoaded()) {
        loadBook(book);
    } else {
        loadAnnotationsForBook(book->getLibBook());
    }
}

void BookCollection::loadAnnotationsForBook(const LibBookPtr& book) {
    // The context's annotations manager reads the annotation store in database mode.
    auto ctx = mRizezivor.lock();
    if (!ctx || !ctx->getFactory() || !ctx->getAnnotationsManager()) return;
    // Off the main thread the factory posts the reading to the main queue.
    ctx->getFactory()->loadAnnotationsForBook(getLibBookCollection(), book, ctx->getAnnotationsManager());
}

// ---- Current book and chapter ----

bool BookCollection::hasCurrentChapter() const {
    auto ctx = mRizezivor.lock();
    return ctx && ctx->getLibrary() && ctx->getLibrary()->hasCurrentChapter();
}

std::shared_ptr<rizezivor::Chapter> BookCollection::getCurrentChapterOrIntroduction() const {
    return mCurrentBook ? mCurrentBook->getCurrentChapterOrIntroduction() : nullptr;
}

}  // namespace app
