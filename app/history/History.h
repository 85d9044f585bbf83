#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace rizezivor {
class History;
}

namespace app {

class Book;

/// The reader's reading history as the app shares it: for now its loading from the history
/// file, which start-up runs once the publication is loaded. One shared instance, made on first
/// use and replaced by a reset. Main thread only.
class History {
public:
    static std::shared_ptr<History> sharedInstance();
    /// A new instance becomes the shared one; holders of the old one keep it.
    static void resetSharedInstance();

    /// Replaces the list in memory by the one read from "history.xml" in the app's History
    /// folder (an empty list without a file or without a loaded context).
    void loadHistoryFromFile();
    // Calls of the chapter pager.
    /// Adds the place (book, chapter, verse; the verse may be empty) to the list in memory.
    void addItem_book_chapter_verse(const std::shared_ptr<Book>& book, int64_t chapter, const common::String& verse);

    /// The list; none before the first load.
    const std::shared_ptr<rizezivor::History>& getLibraryHistory() const { return mLibraryHistory; }

private:
    std::shared_ptr<rizezivor::History> mLibraryHistory;
};

}  // namespace app
