// Loading chapters and preparing the first chapter pages.

#include "ios/RizezivorFactoryIOS.h"

#include "common/lang/Log.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/ResourceCallback.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/sfm/SfmParser.h"

#include <exception>
#include <mutex>
#include <vector>

namespace ios {

using common::String;
using common::StringList;

// Reads chapter text on demand from asset files into books and turns chapters into HTML through a
// display writer. The loading overloads end in the five-argument one, which loads the book, then
// the chapter, then the chapter of the same number in the other books of its tabs and, if asked,
// in the other current collections. A book's lock guards its chapter lookups and its reading from
// file. Nested calls take that lock again on the same thread, so it has to be a recursive one.
void RizezivorFactoryIOS::loadChapterIfNotAlready(const CollectionPtr& collection, const BookPtr& book,
                                                  std::int32_t chapterNumber) {
    if (!book) return;
    // The book is loaded first, so that a book not read yet still has the chapter asked for.
    loadBookIfNotAlready(collection, book);
    ChapterPtr chapter;
    {
        std::scoped_lock lock(book->getLock());
        chapter = book->getChapter(chapterNumber);
    }
    // A number the book has no chapter for arrives here as null; the overload then stops after
    // making sure the book is loaded.
    loadChapterIfNotAlready(collection, book, chapter, LOAD_MATCHING_CHAPTERS, false);
}

void RizezivorFactoryIOS::loadChapterIfNotAlready(const CollectionPtr& collection, const BookPtr& book,
                                                  const ChapterPtr& chapter) {
    loadChapterIfNotAlready(collection, book, chapter, LOAD_MATCHING_CHAPTERS, false);
}

// With loadMatching false the other current collections are left alone, but the other books of the
// same tabs still get their chapter.
void RizezivorFactoryIOS::loadChapterIfNotAlready(const CollectionPtr& collection, const BookPtr& book,
                                                  const ChapterPtr& chapter, bool loadMatching) {
    loadChapterIfNotAlready(collection, book, chapter, loadMatching, false);
}

void RizezivorFactoryIOS::loadChapterIfNotAlready(const CollectionPtr& collection, const BookPtr& book,
                                                  const ChapterPtr& chapter, bool loadMatching, bool bookLoading) {
    if (!book || bookLoading) return;
    loadBookIfNotAlready(collection, book);
    // For the introduction or a null chapter the work ends with the book: no matching chapters are
    // loaded and the callback is not told.
    if (!chapter || chapter->isIntroduction()) return;
    {
        // The loaded check and the load share one lock, so two threads asking for the same chapter
        // cannot both be reading it at once.
        std::scoped_lock lock(book->getLock());
        if (!chapter->isLoaded() && !book->isFromUserAddedYouVersion()) {
            loadChapterFromAssetsFile(collection, book, chapter);
        }
    }
    // The book's lock is released by now. This method never holds one book's lock while taking
    // another's, so two threads starting from different books of the same tabs do not block each
    // other here.
    const std::int32_t number = chapter->getChapterNumber();
    if (collection) {
        if (auto tabs = collection->getBookTabs(book.get())) {
            for (const auto& tabBook : *tabs) {
                if (tabBook && tabBook != book) loadChapterOfBookIfNeeded(collection, tabBook, number);
            }
        }
    }
    if (loadMatching) {
        const String bookId = book->getBookId();
        // Copied, so the loop does not depend on the library's list staying alive or unchanged
        // while chapters load.
        const std::vector<CollectionPtr> current = mLibrary->getCurrentBookCollections().items();
        for (const CollectionPtr& other : current) {
            // With a null collection nothing is skipped here; a chapter that has been read already
            // is then passed over by its loaded check.
            if (!other || (collection && other->getId() == collection->getId())) continue;
            loadChapterOfBookIfNeeded(other, other->getBook(bookId), number);
        }
    }
    // Runs whether the chapter was read just now, had been loaded before or failed to load. The
    // lambda holds its own copies because it may run after this method has returned.
    if (callback) {
        // Resources are the app's: its manager runs on the main thread.
        runOnMainQueue([target = callback, collection, book, chapter] {
            target->loadResourcesForChapter(collection, book, chapter);
        });
    }
}

void RizezivorFactoryIOS::loadChapterOfBookIfNeeded(const CollectionPtr& collection, const BookPtr& book,
                                                    std::int32_t number) {
    if (!book) return;
    std::scoped_lock lock(book->getLock());
    ChapterPtr chapter = book->getChapter(number);
    if (chapter && !chapter->isLoaded() && !book->isFromUserAddedYouVersion()) {
        loadChapterFromAssetsFile(collection, book, chapter);
    }
}

bool RizezivorFactoryIOS::loadChapterFromAssetsFile(const CollectionPtr& collection, const BookPtr& book,
                                                    const ChapterPtr& chapter) {
    if (!book || !chapter) return false;
    requireWiring("loadChapterFromAssetsFile", false);
    // Callers in this class already hold this lock; taking it here too covers a direct call.
    std::scoped_lock lock(book->getLock());
    const String name = book->getFilenameForChapter(chapter->getChapterNumber());
    const std::optional<StringList> lines = loadStringsAndDecrypt(getBookFilename(name));
    // A missing file and one without lines both fail, and the chapter's loaded flag is left as it
    // was, so a later request can try again.
    if (!lines || lines->empty()) return false;
    // For an introduction it is enough that its file has lines: nothing is parsed and the flag is
    // not touched.
    if (chapter->isIntroduction()) return true;
    try {
        rizezivor::SfmParser(*mLibrary).loadChapterFromStringList(*lines, book, chapter);
    } catch (const std::exception& error) {
        // The parser may have stopped halfway; clearing the flag makes the next request read the
        // chapter again.
        chapter->setLoaded(false);
        KAV_LOG_ERROR("chapter " + std::to_string(chapter->getChapterNumber()) + " of " +
                      getBcBookCode(collection, book).toUtf8() + " could not be parsed: " + error.what());
        return false;
    }
    return true;
}

std::int32_t RizezivorFactoryIOS::getChapterNumberToShowFirst() const {
    const std::int32_t saved = getSavedChapterNumber();
    // Zero is a valid saved number and means the introduction, so only a negative one falls
    // through to the configured start. Saved 0 gives 0; saved -1 with a configured start of 3
    // gives 3.
    if (saved >= 0) return saved;
    requireWiring("getChapterNumberToShowFirst", false);
    return mLibrary->getConfig().getStartChapterNumber();
}

void RizezivorFactoryIOS::prepareChapters(DisplayWriterIOS& writer, const BookPtr& book,
                                          const CollectionPtr& collection) {
    if (!book) return;
    std::vector<ChapterPtr> toPrepare;
    const std::int32_t first = getChapterNumberToShowFirst();
    {
        // Held only while the chapters are picked. prepareChapter takes it again for each page, so
        // other threads can reach the book between two pages.
        std::scoped_lock lock(book->getLock());
        const auto& chapters = book->getChapters();
        if (chapters.isEmpty()) return;
        // Here the chapters are taken by their place in the list, not by number: the first one
        // and, if there is one, the second.
        if (first <= 0) {
            toPrepare.push_back(chapters.get(0));
            if (chapters.size() >= 2) toPrepare.push_back(chapters.get(1));
        } else {
            // The chapter shown first is prepared first, then its neighbours: 5 gives 5, 6, 4, and
            // 1 gives 1, 2. Numbers the book lacks are passed over.
            for (std::int32_t number : {first, first + 1, first - 1}) {
                if (number < 1) continue;  // n - 1 only when n is above 1
                if (ChapterPtr chapter = book->getChapter(number)) toPrepare.push_back(chapter);
            }
        }
    }
    // The pages are kept by the writer's chapter cache; the text itself is not needed here.
    for (const ChapterPtr& chapter : toPrepare) prepareChapter(writer, book, chapter, collection);
}

String RizezivorFactoryIOS::prepareChapter(DisplayWriterIOS& writer, const BookPtr& book, const ChapterPtr& chapter,
                                           const CollectionPtr& collection) {
    if (!book || !chapter) return String(u"");
    std::scoped_lock lock(book->getLock());
    // Timings are loaded before the page is written, so they are in place when the writer runs.
    // Without an audio manager the page is still written.
    if (mAudioManager) mAudioManager->loadAudioTimingsForChapter(book, chapter);
    return writer.getHtmlForChapter(collection, book, chapter);
}

String RizezivorFactoryIOS::getChapter(DisplayWriterIOS& writer, const BookPtr& book, std::int32_t chapterNumber,
                                       const CollectionPtr& collection) {
    if (!book) return String(u"");
    std::scoped_lock lock(book->getLock());
    ChapterPtr chapter = book->getChapter(chapterNumber);
    if (!chapter) return String(u"");
    return prepareChapter(writer, book, chapter, collection);
}

String RizezivorFactoryIOS::getIntroduction(DisplayWriterIOS& writer, const CollectionPtr& collection,
                                            const BookPtr& book) {
    if (!book) return String(u"");
    std::scoped_lock lock(book->getLock());
    if (!book->hasIntroduction()) return String(u"");
    return writer.getHtmlForIntroduction(collection, book);
}

RizezivorFactoryIOS::ChapterPtr RizezivorFactoryIOS::setCurrentChapter(const BookPtr& book,
                                                                       std::int32_t chapterNumber) {
    if (!book) return nullptr;
    requireWiring("setCurrentChapter", false);
    if (chapterNumber == 0) {
        // Chapter 0 stands for the introduction, which the library shows without a chapter.
        std::scoped_lock lock(book->getLock());
        // A book without an introduction leaves the library's current chapter as it was; the
        // caller gets null in both cases.
        if (book->hasIntroduction()) mLibrary->setCurrentChapter(nullptr);
        return nullptr;
    }
    if (chapterNumber < 0) return nullptr;
    ChapterPtr chapter;
    {
        std::scoped_lock lock(book->getLock());
        chapter = book->getChapter(chapterNumber);
    }
    // A positive number the book lacks sets the library's current chapter to null, whereas a
    // negative one returned earlier and changed nothing.
    mLibrary->setCurrentChapter(chapter);
    return chapter;
}

} // namespace ios
