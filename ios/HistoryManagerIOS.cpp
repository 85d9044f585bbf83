/*
 * Reads and saves reading histories so that two programs can share one file. A read keeps a copy
 * of what it parsed in mBases under the full path. A save locks the file, parses it again, replays
 * onto it the differences between that base and the caller's history, writes the result and makes
 * it the new base. Without a base, every place in the caller's history counts as gained and none
 * as lost. Reads and saves both begin with a main-thread check, and mBases has no lock of its own.
 */
#include "ios/HistoryManagerIOS.h"

#include "common/io/FileLock.h"
#include "common/io/FileReplacer.h"
#include "common/io/ListChanges.h"
#include "common/io/FileUtilsCommon.h"
#include "common/lang/Log.h"
#include "ios/FileManagerIOS.h"
#include "ios/ReaderDataFiles.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryParser.h"
#include "rizezivor/history/HistoryWriter.h"
#include "rizezivor/library/Reference.h"

#include <chrono>
#include <filesystem>
#include <vector>

namespace ios {

using common::String;

namespace {

using Item = std::shared_ptr<rizezivor::HistoryItem>;

// A null history gives an empty list, which is how a path without a base enters the merge. The
// list shares the items with the history and does not copy them.
std::vector<Item> itemsOf(const rizezivor::History* history) {
    std::vector<Item> items;
    if (history) {
        for (const auto& item : *history) items.push_back(item);
    }
    return items;
}

/// A place as the file keeps it: its moment to the second and its reference.
std::string keyOf(const Item& item) {
    // The merge compares places by this text alone, so two places at the same reference within one
    // second get the same key. A moment 12.9 seconds after the epoch gives "12"; a place without a
    // date gives "-".
    std::string key = item->hasDate() ? std::to_string(std::chrono::floor<std::chrono::seconds>(*item->getDate())
                                                            .time_since_epoch()
                                                            .count())
                                      : std::string("-");
    // The date part holds only digits or a minus sign, so the tab marks clearly where the
    // reference begins.
    key.append("\t");
    if (item->hasReference()) key.append(item->getReference()->getUsfmReferenceString().toUtf8());
    return key;
}

/// The merged places in the order they were saved (each save's new places after the file's), the
/// oldest beyond the most dropped.
std::shared_ptr<rizezivor::History> historyOf(const std::vector<Item>& items, std::int32_t maxItems) {
    // The caller's limit has to be set before removeOlderItems, which trims the finished list.
    auto history = std::make_shared<rizezivor::History>();
    history->setMaxItems(maxItems);
    for (const auto& item : items) history->add(item);
    history->removeOlderItems();
    return history;
}

}  // namespace

HistoryManagerIOS::HistoryManagerIOS(std::shared_ptr<rizezivor::AppLibrary> library,
                                     std::shared_ptr<FileManagerIOS> fileManager, const String& assetsPath,
                                     const String& supportDirectoryPath)
    : mLibrary(std::move(library)),
      mFileManager(std::move(fileManager)),
      mAssetsPath(assetsPath),
      mSupportDirectoryPath(supportDirectoryPath) {}

HistoryManagerIOS::~HistoryManagerIOS() = default;

String HistoryManagerIOS::getHistoryFilenameWithPath(const String& filename) const {
    return ReaderDataFiles::join(mSupportDirectoryPath, filename, "HistoryManagerIOS::getHistoryFilenameWithPath");
}

std::shared_ptr<rizezivor::History> HistoryManagerIOS::readHistoryFromFile(const String& filename) {
    ReaderDataFiles::checkMainThread("HistoryManagerIOS::readHistoryFromFile");
    auto history = std::make_shared<rizezivor::History>();
    const String path = getHistoryFilenameWithPath(filename);
    if (path.isNull()) return history;
    // A save killed before its rename left its temporary file: it never counted, and goes now.
    common::FileReplacer::removeLeftOvers(path.toUtf8());
    // This return leaves mBases alone, so a base from an earlier read or save of the path stays in
    // use.
    if (!common::FileUtilsCommon::fileExists(path)) return history;
    rizezivor::HistoryParser parser;
    parser.setHistory(history);
    ReaderDataFiles::readAndParse(parser, path);
    // The base is a History object of its own, so places the caller later adds to the returned one
    // show up as differences in saveHistory.
    mBases[path.toUtf8()] = std::make_shared<rizezivor::History>(*history);
    return history;
}

std::shared_ptr<rizezivor::History> HistoryManagerIOS::savedHistory(const String& filename) const {
    const String path = getHistoryFilenameWithPath(filename);
    const auto found = path.isNull() ? mBases.end() : mBases.find(path.toUtf8());
    return std::make_shared<rizezivor::History>(found == mBases.end() ? rizezivor::History() : *found->second);
}

bool HistoryManagerIOS::saveHistory(const rizezivor::History& history, const String& filename) {
    ReaderDataFiles::checkMainThread("HistoryManagerIOS::saveHistory");
    if (mSupportDirectoryPath.isNull()) {
        KAV_LOG_ERROR("no history folder: the history is not saved");
        return false;
    }
    const String path = getHistoryFilenameWithPath(filename);
    if (path.isNull()) return false;
    // Another program's save waits for this one's, and reads what it left (the lock file lies in
    // the folder, which the first save makes).
    std::error_code ignored;
    std::filesystem::create_directories(mSupportDirectoryPath.toUtf8(), ignored);
    // The lock variable lives until the method returns, so the reading, merging and writing below
    // form one step for other programs. Parsing the file before taking the lock could miss places
    // saved in between.
    const auto lock = common::FileLock::wait(path.toUtf8());
    std::shared_ptr<rizezivor::History> onDisk = std::make_shared<rizezivor::History>();
    if (common::FileUtilsCommon::fileExists(path)) {
        rizezivor::HistoryParser parser;
        parser.setHistory(onDisk);
        ReaderDataFiles::readAndParse(parser, path);
    }
    // With A, B, X on disk, a base of A, B and a history of B, C, the save drops A, adds C and
    // keeps the other program's X.
    auto& base = mBases[path.toUtf8()];
    auto merged = historyOf(common::replayListChanges(itemsOf(onDisk.get()), itemsOf(base.get()), itemsOf(&history), keyOf),
                            history.getMaxItems());
    bool saved = false;
    // An empty result is kept as no file at all, which readHistoryFromFile reads back as an empty
    // history.
    if (merged->isEmpty()) {
        common::FileReplacer::removeLeftOvers(path.toUtf8());
        saved = ReaderDataFiles::remove(path);
    } else {
        rizezivor::HistoryWriter writer;
        saved = ReaderDataFiles::write(mFileManager.get(), path, writer.getHistoryXml(*merged));
    }
    // After a failed save the base stays as it was, so the next save works out the same
    // differences again and loses none.
    if (saved) base = std::move(merged);
    return saved;
}

}  // namespace ios
