#pragma once

#include "books/YouVersionBibleAdder.h"
#include "YouVersion/YouVersionChapterSource.h"
#include "YouVersion/YouVersionClient.h"
#include "YouVersion/YouVersionManager.h"
#include "YouVersion/YouVersionStore.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace app {

/// The YouVersion client over the book model. A chapter of a collection with a platform Bible
/// id is read from its cache file, else fetched, converted, cached and read; the blocking entry
/// (worker threads only) waits at most its deadline, the chapter is filled on the calling thread
/// only, and a failed fetch is shown in the reading screen's error banner. The stored Bibles
/// are loaded at start, a Bible is added through YouVersionBibleAdder and removed with its folder.
class YouVersionBookChapters : public YouVersionManager {
public:
    struct Settings {
        std::shared_ptr<const YouVersionClient> client;
        /// The "YouVersion" folder of the support folder.
        std::filesystem::path storeBase;
        /// Longest wait of the blocking entry, just above the request deadline.
        std::chrono::milliseconds wait{12'000};
        /// The admin credentials for adding; none in a build without them.
        std::function<std::optional<YouVersionClient::AdminCredentials>()> admin = {};
        common::String packageName = {};
    };

    explicit YouVersionBookChapters(Settings settings);

    std::shared_ptr<const YouVersionClient> client() const override { return mSettings.client; }
    void addBookCollection(const YVBibleItem& bible, std::function<void(const AddOutcome&)> done) override;
    /// Every stored Bible whose id no collection of the library has yet, read from its
    /// collection file; a file that does not read whole adds nothing and is told among the
    /// context's load problems. Answers the number added.
    int loadUserAddedBookCollections() override;
    /// Removed from the book manager and the library, its folder deleted with the cache.
    std::shared_ptr<BookCollection> removeUserAddedYouVersionBookCollection(
        const rizezivor::BookCollection& collection) override;

    bool requestChapterForReferenceIfNeeded_bc_book_chapter(BookCollection& collection, Book& book,
                                                            const ChapterPtr& chapter) override;
    bool loadYouVersionChapterIfNeeded(const std::shared_ptr<BookCollection>& collection,
                                       const std::shared_ptr<Book>& book, const ChapterPtr& chapter) override;
    bool shouldLoadChapterFromYouVersion(const std::shared_ptr<BookCollection>& collection,
                                         const std::shared_ptr<Book>& book, const ChapterPtr& chapter) override;
    void requestYouVersionChapter(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book,
                                  const ChapterPtr& chapter, ChapterCompletion completion) override;

    /// The failure of the last fetch the reader should see; null when it went well.
    const common::String& lastError() const noexcept { return mLastError; }

private:
    bool needsChapter(const BookCollection& collection, const Book& book, const rizezivor::Chapter& chapter) const;
    YouVersionChapterSource sourceFor(const BookCollection& collection) const;
    /// Fills the chapter from USFM lines (the reader marks it loaded, an introduction too).
    static bool loadLines(const BookCollection& collection, const Book& book, const ChapterPtr& chapter,
                          const common::StringList& lines);
    static bool loadLines(const BookCollection& collection, const Book& book, const ChapterPtr& chapter,
                          const common::TextLines& lines);

    /// Reads one collection file into the library; false, with the library as before, when it
    /// does not read whole.
    bool loadStoredBible(const YouVersionStore::StoredBible& stored);
    /// The reader is shown the failure in the reading screen's banner.
    static void showError(const common::String& error);
    /// A stored Bible left out of the library, told among the loading context's problems.
    static void reportUnloaded(std::int64_t bibleId, const std::string& reason);

    Settings mSettings;
    YouVersionStore mStore;
    std::shared_ptr<YouVersionBibleAdder> mAdder;
    common::String mLastError;
};

}  // namespace app
