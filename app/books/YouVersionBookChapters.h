#pragma once

#include "YouVersion/YouVersionChapterSource.h"
#include "YouVersion/YouVersionClient.h"
#include "YouVersion/YouVersionManager.h"
#include "YouVersion/YouVersionStore.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace app {

/// The chapter entries of the YouVersion client over the book model: a chapter of a collection
/// with a platform Bible id is read from its cache file, else fetched, converted, cached and
/// read. The blocking entry waits at most its deadline; the chapter is filled on the calling
/// thread only.
class YouVersionBookChapters : public YouVersionManager {
public:
    struct Settings {
        std::shared_ptr<const YouVersionClient> client;
        /// The "YouVersion" folder of the support folder.
        std::filesystem::path storeBase;
        /// Longest wait of the blocking entry, just above the request deadline.
        std::chrono::milliseconds wait{12'000};
    };

    explicit YouVersionBookChapters(Settings settings);

    bool requestChapterForReferenceIfNeeded_bc_book_chapter(BookCollection& collection, Book& book,
                                                            const ChapterPtr& chapter) override;
    bool loadYouVersionChapterIfNeeded(const std::shared_ptr<BookCollection>& collection,
                                       const std::shared_ptr<Book>& book, const ChapterPtr& chapter) override;
    bool shouldLoadChapterFromYouVersion(const std::shared_ptr<BookCollection>& collection,
                                         const std::shared_ptr<Book>& book, const ChapterPtr& chapter) override;
    void requestYouVersionChapter(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book,
                                  const ChapterPtr& chapter, std::function<void(bool fetched)> completion) override;

    /// The failure of the last fetch the reader should see; null when it went well.
    const common::String& lastError() const noexcept { return mLastError; }

private:
    bool needsChapter(const BookCollection& collection, const Book& book, const rizezivor::Chapter& chapter) const;
    YouVersionChapterSource sourceFor(const BookCollection& collection) const;
    /// Fills the chapter from USFM lines (the reader marks it loaded, an introduction too).
    static bool loadLines(const BookCollection& collection, const Book& book, const ChapterPtr& chapter,
                          const common::StringList& lines);

    Settings mSettings;
    YouVersionStore mStore;
    common::String mLastError;
};

}  // namespace app
