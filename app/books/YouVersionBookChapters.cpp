#include "books/YouVersionBookChapters.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "common/lang/Log.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/sfm/SfmParser.h"

#include <thread>

namespace app {

using common::String;
using common::StringList;

YouVersionBookChapters::YouVersionBookChapters(Settings settings)
    : mSettings(std::move(settings)), mStore(mSettings.storeBase) {}

bool YouVersionBookChapters::needsChapter(const BookCollection& collection, const Book& book,
                                          const rizezivor::Chapter& chapter) const {
    if (chapter.isLoaded() || !collection.hasYouVersionBibleId()) return false;
    auto context = collection.getContext();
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
    if (!context || !context->getLibrary() || !book.getLibBook()) return false;
    chapter->clear();
    rizezivor::SfmParser parser(*context->getLibrary());
    parser.loadChapterFromStringList(lines, book.getLibBook(), chapter);
    return true;
}

bool YouVersionBookChapters::shouldLoadChapterFromYouVersion(const std::shared_ptr<BookCollection>& collection,
                                                             const std::shared_ptr<Book>& book,
                                                             const ChapterPtr& chapter) {
    return collection && book && chapter && needsChapter(*collection, *book, *chapter);
}

bool YouVersionBookChapters::loadYouVersionChapterIfNeeded(const std::shared_ptr<BookCollection>& collection,
                                                           const std::shared_ptr<Book>& book,
                                                           const ChapterPtr& chapter) {
    if (!shouldLoadChapterFromYouVersion(collection, book, chapter)) return false;
    YouVersionChapterCache cache(mStore.bibleFolder(collection->getYouVersionBibleId()));
    auto lines = cache.read(book->getBookId(), chapter->getChapterNumber());
    return lines && loadLines(*collection, *book, chapter, *lines);
}

bool YouVersionBookChapters::requestChapterForReferenceIfNeeded_bc_book_chapter(BookCollection& collection, Book& book,
                                                                                const ChapterPtr& chapter) {
    if (!chapter || !needsChapter(collection, book, *chapter)) return false;
    auto outcome = sourceFor(collection).loadWithin(mSettings.wait, collection.getYouVersionBibleId(), book.getBookId(),
                                                    chapter->getChapterNumber());
    mLastError = outcome.error;
    if (!outcome.error.isNull()) KAV_LOG_ERROR(String(u"Error: ") + outcome.error);
    return outcome.lines && loadLines(collection, book, chapter, *outcome.lines);
}

void YouVersionBookChapters::requestYouVersionChapter(const std::shared_ptr<BookCollection>& collection,
                                                      const std::shared_ptr<Book>& book, const ChapterPtr& chapter,
                                                      std::function<void(bool fetched)> completion) {
    if (!completion) return;
    if (!shouldLoadChapterFromYouVersion(collection, book, chapter)) {
        platform::mainQueue().post([completion = std::move(completion)] { completion(false); });
        return;
    }
    auto source = std::make_shared<YouVersionChapterSource>(sourceFor(*collection));
    std::int64_t bibleId = collection->getYouVersionBibleId();
    String bookId = book->getBookId();
    int number = chapter->getChapterNumber();
    // The worker fetches and caches; the chapter is filled on the main thread.
    std::thread([source, bibleId, bookId, number, collection, book, chapter, completion = std::move(completion)] {
        auto outcome = std::make_shared<YouVersionChapterSource::Outcome>(source->load(bibleId, bookId, number));
        platform::mainQueue().post([outcome, collection, book, chapter, completion] {
            bool loaded = outcome->lines && loadLines(*collection, *book, chapter, *outcome->lines);
            completion(loaded);
        });
    }).detach();
}

}  // namespace app
