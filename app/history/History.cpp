/*
 * Keeps the list of visited places in memory and carries it to and from the history file. Loading,
 * saving and clearing go through manager(), which builds the file manager and the page writer
 * together as soon as a library is loaded. Until then the list still works in memory, but a load
 * leaves it empty and a save returns false. Loading and clearing put a new list object in place,
 * while a successful save refills the existing one.
 */
#include "history/History.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/SupportFolders.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/HistoryManagerIOS.h"
#include "rizezivor/history/History.h"
#include "rizezivor/writer/HistoryDisplayWriter.h"
#include "rizezivor/library/Reference.h"

namespace app {

namespace {
// A local static is made at the first call, so it does not depend on the start-up order of other
// globals.
std::shared_ptr<History>& sharedHistorySlot() {
    static std::shared_ptr<History> shared;
    return shared;
}
}  // namespace

std::shared_ptr<History> History::sharedInstance() {
    if (!sharedHistorySlot()) sharedHistorySlot() = std::make_shared<History>();
    return sharedHistorySlot();
}

// The new instance builds its own manager and writer, and so takes up the library loaded at that
// time; the old instance keeps the ones it had.
void History::resetSharedInstance() { sharedHistorySlot() = std::make_shared<History>(); }

// The result is ignored on purpose: without a context this does nothing, and later calls try
// again.
History::History() : mLibraryHistory(std::make_shared<rizezivor::History>()) { manager(); }

// Defined here because the header only declares the types its unique pointers hold, and deleting
// them needs the full definitions.
History::~History() = default;

// A null answer is not remembered, so the next call looks for the context again. Once made, the
// manager stays for the life of this instance.
ios::HistoryManagerIOS* History::manager() {
    if (mHistoryManager) return mHistoryManager.get();
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return nullptr;
    // Kept in the reader's backups: the folder is not excluded.
    auto folder = getCreateSupportDirectory(Constants::HistoryDirectory, false);
    // A null folder path tells the manager that the folder could not be made.
    common::String folderPath = folder ? common::String::fromUtf8(folder->string()) : common::String::null();
    mHistoryManager = std::make_unique<ios::HistoryManagerIOS>(context->getLibrary(), context->getFileManager(),
                                                               Vedodurod::getBaseAssetsPath(), folderPath);
    mHistoryWriter = std::make_unique<rizezivor::HistoryDisplayWriter>(context->getLibrary());
    return mHistoryManager.get();
}

void History::addItem(const rizezivor::Reference& reference) {
    mLibraryHistory->addItem(std::make_shared<rizezivor::Reference>(reference));
}

void History::addItem(const Book& book, std::int32_t chapter, const common::String& verse) {
    auto collection = book.getBookCollection();
    if (!collection) return;
    addItem(verse.isEmpty() ? rizezivor::Reference(collection->getBCId(), book.getBookId(), chapter)
                            : rizezivor::Reference(collection->getBCId(), book.getBookId(), chapter, verse));
    // The result is not passed on: after a failed save the place is still in the memory list.
    saveHistoryToFile();
}

void History::loadHistoryFromFile() {
    ios::HistoryManagerIOS* historyManager = manager();
    if (!historyManager) {
        KAV_LOG_WARNING("no application context: the history starts empty");
        mLibraryHistory = std::make_shared<rizezivor::History>();
        return;
    }
    // Puts another list object in place, so a copy of the pointer taken earlier still shows the
    // old list.
    mLibraryHistory = historyManager->readHistoryFromFile(Constants::HistoryFilename);
}

bool History::saveHistoryToFile() {
    ios::HistoryManagerIOS* historyManager = manager();
    if (!historyManager) {
        KAV_LOG_WARNING("no application context: the history is not saved");
        return false;
    }
    // A failed save returns before the list is touched, so memory keeps every place.
    if (!historyManager->saveHistory(*mLibraryHistory, Constants::HistoryFilename)) return false;
    // The places another program over the data folder saved meanwhile are shown too, in the list
    // its holders already have.
    *mLibraryHistory = *historyManager->savedHistory(Constants::HistoryFilename);
    return true;
}

common::String History::getHtmlForHistory() {
    // Called only so that the writer exists when a context does.
    manager();
    if (mHistoryWriter) return mHistoryWriter->getHtmlForHistory(*mLibraryHistory);
    // The page's styles, texts and places all come from the loaded publication.
    KAV_LOG_WARNING("no application context: no history page");
    return common::String(u"");
}

void History::clearHistory() {
    mLibraryHistory = std::make_shared<rizezivor::History>();
    saveHistoryToFile();
}

bool History::isEmpty() const { return mLibraryHistory->isEmpty(); }

std::shared_ptr<rizezivor::HistoryItem> History::getHistoryItem(std::int64_t id) const {
    // The range is checked in 64 bits before the cast. With 100 entries 0 to 99 pass, while
    // 4294967296, which a 32-bit int would cut to 0, gives none.
    if (id < 0 || id >= mLibraryHistory->size()) return nullptr;
    return mLibraryHistory->get(static_cast<int>(id));
}

}  // namespace app
