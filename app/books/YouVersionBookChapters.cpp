/*
 * Fills chapters of Bibles that carry a YouVersion id, and loads, adds and removes the stored
 * Bibles themselves. The chapter entries first pass needsChapter, then get text lines from the
 * cache folder or a YouVersionChapterSource, and end in loadLines, which parses them into the
 * caller's chapter object. The blocking entry does this within one call, while
 * requestYouVersionChapter fetches on a detached thread and returns to the main queue to parse and
 * answer. Stored Bibles are parsed straight into the shared context's library, which has to exist
 * first.
 */
#include "books/YouVersionBookChapters.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "common/io/InputLimits.h"
#include "common/lang/Log.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/sfm/SfmParser.h"

#include <sstream>
#include <system_error>
#include <thread>

namespace app {

using common::String;
using common::StringList;

// mSettings is declared first in the class, so it is built before mStore and mAdder, which read
// from it and not from the parameter, moved from by then.
YouVersionBookChapters::YouVersionBookChapters(Settings settings)
    : mSettings(std::move(settings)),
      mStore(mSettings.storeBase),
      mAdder(std::make_shared<YouVersionBibleAdder>(YouVersionBibleAdder::Settings{
          mSettings.client, mSettings.storeBase, mSettings.admin, mSettings.packageName})) {}

void YouVersionBookChapters::addBookCollection(const YVBibleItem& bible, std::function<void(const AddOutcome&)> done) {
    mAdder->add(bible, std::move(done));
}

// Can be called again: a Bible already in the library is passed over. With three stored Bibles,
// one already in the library and one damaged, the answer is 1. Without a context or a library
// nothing is read and the answer is 0.
int YouVersionBookChapters::loadUserAddedBookCollections() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return 0;
    int added = 0;
    for (const auto& stored : mStore.findStoredBibles()) {
        KAV_LOG_INFO(stored.folder.string());
        if (context->getLibrary()->hasBookCollectionWithYouVersionBibleId(static_cast<std::int32_t>(stored.bibleId))) {
            continue;
        }
        if (loadStoredBible(stored)) ++added;
    }
    return added;
}

void YouVersionBookChapters::reportUnloaded(std::int64_t bibleId, const std::string& reason) {
    const String problem = String::fromUtf8("A Bible you added (number " + std::to_string(bibleId) +
                                            " of the Bible platform) is not shown: its stored file " + reason + ".");
    if (auto context = Vedodurod::sharedInstance()) context->addLoadProblem(problem);
}

// The parser adds to the library as it reads, so the result is judged by the number of collections
// before and after. The caller has to have tested the context and the library.
bool YouVersionBookChapters::loadStoredBible(const YouVersionStore::StoredBible& stored) {
    auto library = Vedodurod::sharedInstance()->getLibrary();
    std::optional<std::string> text = mStore.readCollectionFile(stored.bibleId);
    if (!text) {
        // A folder without its file holds no Bible (chapters cached after a removal); a file
        // that is there and cannot be read is a Bible the reader loses.
        std::error_code error;
        if (std::filesystem::exists(mStore.collectionFile(stored.bibleId), error)) {
            reportUnloaded(stored.bibleId, "cannot be read");
        }
        return false;
    }
    if (text->size() > common::InputLimits::MaxDefinitionBytes) {
        reportUnloaded(stored.bibleId, "is too large");
        return false;
    }
    KAV_LOG_INFO("Loading book collection from XML file: " + mStore.collectionFile(stored.bibleId).string());
    // Both the old count and the index of the first collection the parse may add: with 4
    // collections before, the new one is expected at index 4 and the count at 5.
    const int before = library->getBookCollections().size();
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(*text, std::ios::binary);
    parser.setInputStream(input);
    const bool parsed = parser.parse();
    std::shared_ptr<rizezivor::BookCollection> loaded;
    if (library->getBookCollections().size() > before) loaded = library->getBookCollections().get(before);
    // Only a whole file of this folder's Bible counts: a part of one, or another Bible's file,
    // would show a collection whose chapters or removal go astray.
    if (!parsed || !loaded || loaded->getYouVersionBibleId() != stored.bibleId ||
        library->getBookCollections().size() != before + 1) {
        if (!parsed) KAV_LOG_ERROR("The stored Bible " + std::to_string(stored.bibleId) + ": " +
                                   parser.getErrorMessage().toUtf8());
        reportUnloaded(stored.bibleId, "is damaged");
        // A failed parse may have added collections already. They are taken off the end until the
        // old count is back, so earlier ones are untouched: from 6 down to 4 this removes index 5,
        // then 4.
        while (library->getBookCollections().size() > before) {
            // A copy: the list lets go of its own while the collection is removed.
            auto last = library->getBookCollections().get(library->getBookCollections().size() - 1);
            library->removeBookCollection(last);
        }
        return false;
    }
    for (const auto& book : loaded->getBooks()) {
        BookManager::markBookAsFromYouVersion_book(book);
        book->addChaptersFromChapterNumbers();
    }
    return true;
}

std::shared_ptr<BookCollection> YouVersionBookChapters::removeUserAddedYouVersionBookCollection(
    const rizezivor::BookCollection& collection) {
    // The id is read while the collection is still in the library.
    const std::int32_t bibleId = collection.getYouVersionBibleId();
    auto removed = YouVersionManager::removeUserAddedYouVersionBookCollection(collection);
    if (!removed || bibleId <= 0) return removed;
    std::string error;
    if (!mStore.removeBible(bibleId, error)) {
        KAV_LOG_ERROR("Failed to remove book collection cache folder at " + mStore.bibleFolder(bibleId).string() +
                      "(Error: " + error + ")");
    }
    return removed;
}

void YouVersionBookChapters::showError(const String& error) {
    // Null means no failure, so callers pass an outcome's error on without testing it. An empty
    // string that is not null would still raise the banner.
    if (error.isNull()) return;
    KAV_LOG_ERROR(String(u"Error: ") + error);
    platform::NotificationCenter::defaultCenter().post(
        Constants::ErrorBannerNotification, std::nullopt,
        platform::ValueDictionary{{Constants::ErrorBannerTextKey, platform::Value(error)}});
}

bool YouVersionBookChapters::needsChapter(const BookCollection& collection, const Book& book,
                                          const rizezivor::Chapter& chapter) const {
    if (chapter.isLoaded() || !collection.hasYouVersionBibleId()) return false;
    auto context = collection.getContext();
    // The app key is required for cached chapters too, because loadYouVersionChapterIfNeeded
    // passes through this test before it opens the cache.
    if (!context || !context->getLibrary() || !context->getLibrary()->getYouVersionConfig().hasAppKey()) return false;
    return book.isBibleBook();
}

YouVersionChapterSource YouVersionBookChapters::sourceFor(const BookCollection& collection) const {
    return YouVersionChapterSource(mSettings.client,
                                   YouVersionChapterCache(mStore.bibleFolder(collection.getYouVersionBibleId())));
}

bool YouVersionBookChapters::loadLines(const BookCollection& collection, const Book& book, const ChapterPtr& chapter,
                                       const StringList& lines) {
    auto context = collection.getContext();
    // These tests come before clear(), so a false answer leaves the chapter's content as it was.
    // True means that the parser has run, not that it found any text.
    if (!context || !context->getLibrary() || !book.getLibBook()) return false;
    chapter->clear();
    rizezivor::SfmParser parser(*context->getLibrary());
    parser.loadChapterFromStringList(lines, book.getLibBook(), chapter);
    return true;
}

bool YouVersionBookChapters::loadLines(const BookCollection& collection, const Book& book, const ChapterPtr& chapter,
                                       const common::TextLines& lines) {
    auto context = collection.getContext();
    if (!context || !context->getLibrary() || !book.getLibBook()) return false;
    chapter->clear();
    rizezivor::SfmParser parser(*context->getLibrary());
    parser.loadChapterFromLines(lines.views(), book.getLibBook(), chapter);
    return true;
}

bool YouVersionBookChapters::shouldLoadChapterFromYouVersion(const std::shared_ptr<BookCollection>& collection,
                                                             const std::shared_ptr<Book>& book,
                                                             const ChapterPtr& chapter) {
    return collection && book && chapter && needsChapter(*collection, *book, *chapter);
}

// Looks in the cache only and never fetches. False covers a chapter that needs no loading, a cache
// miss and a missing context or library book alike, so it does not by itself mean failure.
bool YouVersionBookChapters::loadYouVersionChapterIfNeeded(const std::shared_ptr<BookCollection>& collection,
                                                           const std::shared_ptr<Book>& book,
                                                           const ChapterPtr& chapter) {
    if (!shouldLoadChapterFromYouVersion(collection, book, chapter)) return false;
    YouVersionChapterCache cache(mStore.bibleFolder(collection->getYouVersionBibleId()));
    auto lines = cache.readLines(book->getBookId(), chapter->getChapterNumber());
    return lines && loadLines(*collection, *book, chapter, *lines);
}

bool YouVersionBookChapters::requestChapterForReferenceIfNeeded_bc_book_chapter(BookCollection& collection, Book& book,
                                                                                const ChapterPtr& chapter) {
    if (!chapter || !needsChapter(collection, book, *chapter)) return false;
    // Blocks the caller for up to mSettings.wait, 12,000 milliseconds unless set otherwise, so it
    // has to stay off the main thread.
    auto outcome = sourceFor(collection).loadWithin(mSettings.wait, collection.getYouVersionBibleId(), book.getBookId(),
                                                    chapter->getChapterNumber());
    // Overwritten by every fetch made here, with null after a good one. An early return above
    // leaves the older value, and requestYouVersionChapter does not touch it.
    mLastError = outcome.error;
    showError(outcome.error);
    return outcome.lines && loadLines(collection, book, chapter, *outcome.lines);
}

void YouVersionBookChapters::requestYouVersionChapter(const std::shared_ptr<BookCollection>& collection,
                                                      const std::shared_ptr<Book>& book, const ChapterPtr& chapter,
                                                      ChapterCompletion completion) {
    if (!completion) return;
    if (!shouldLoadChapterFromYouVersion(collection, book, chapter)) {
        // Answered through the queue even when there is nothing to do, so the completion is not
        // run from inside this call. The error is null here, while a failed fetch passes on its
        // own.
        platform::mainQueue().post([completion = std::move(completion)] { completion(false, String()); });
        return;
    }
    auto source = std::make_shared<YouVersionChapterSource>(sourceFor(*collection));
    std::int64_t bibleId = collection->getYouVersionBibleId();
    String bookId = book->getBookId();
    int number = chapter->getChapterNumber();
    // The worker fetches and caches; the chapter is filled on the main thread.
    std::thread([source, bibleId, bookId, number, collection, book, chapter, completion = std::move(completion)] {
        // Neither lambda captures this object: showError and loadLines are static, so a fetch may
        // end after the object is gone. The captured pointers keep the collection, book and
        // chapter alive until then.
        auto outcome = std::make_shared<YouVersionChapterSource::Outcome>(source->load(bibleId, bookId, number));
        platform::mainQueue().post([outcome, collection, book, chapter, completion] {
            showError(outcome->error);
            // The need is not tested again, so two requests for one chapter may both arrive here;
            // clear() in loadLines makes the later one replace the earlier.
            bool loaded = outcome->lines && loadLines(*collection, *book, chapter, *outcome->lines);
            completion(loaded, loaded ? String() : outcome->error);
        });
    }).detach();
}

}  // namespace app
