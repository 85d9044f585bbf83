#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace ios {
class HistoryManagerIOS;
}
namespace rizezivor {
class History;
class HistoryDisplayWriter;
class HistoryItem;
class Reference;
}  // namespace rizezivor

namespace app {

class Book;

/// The reader's reading history as the app keeps it: the library's history list (no repeat of
/// the last place, a place left within 5 seconds replaced, at most 100), kept in "history.xml"
/// in the app's History folder, which every recorded place rewrites and an empty history
/// deletes; the page that lists it and the entry a tap on that page names.
///
/// One shared instance, made on first use and replaced by a reset when the app switches to
/// another publication. The file manager and page writer come from the application context of
/// the moment they are first needed. Main thread only.
class History {
public:
    static std::shared_ptr<History> sharedInstance();
    /// A new instance becomes the shared one; holders of the old one keep it.
    static void resetSharedInstance();

    /// An empty list, not read from the file yet; the History folder is made when a context exists.
    History();
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    /// Adds the place to the list in memory; nothing is saved.
    void addItem(const rizezivor::Reference& reference);
    /// Adds that chapter (and verse, when not empty) of the book and saves the file; nothing
    /// for a book that belongs to no collection.
    void addItem(const Book& book, std::int32_t chapter, const common::String& verse);
    /// Replaces the list in memory by the one read from the file (an empty list without a file
    /// or without a loaded context).
    void loadHistoryFromFile();
    /// Writes the list to the file, or deletes the file when the list is empty; false (logged)
    /// when that failed or there is no folder.
    bool saveHistoryToFile();
    /// The page that lists the history, newest first.
    common::String getHtmlForHistory();
    /// Empties the list and deletes the file.
    void clearHistory();
    bool isEmpty() const;
    /// The entry at that position (0 the oldest), as the page names it; none outside the list.
    std::shared_ptr<rizezivor::HistoryItem> getHistoryItem(std::int64_t id) const;

    /// The list, never none.
    const std::shared_ptr<rizezivor::History>& getLibraryHistory() const { return mLibraryHistory; }

private:
    /// The manager of the History folder of the current context; none without a context.
    ios::HistoryManagerIOS* manager();

    std::shared_ptr<rizezivor::History> mLibraryHistory;
    std::unique_ptr<rizezivor::HistoryDisplayWriter> mHistoryWriter;
    std::unique_ptr<ios::HistoryManagerIOS> mHistoryManager;
};

}  // namespace app
