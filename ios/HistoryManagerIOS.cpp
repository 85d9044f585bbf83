#include "ios/HistoryManagerIOS.h"

#include "common/io/FileReplacer.h"
#include "common/io/FileUtilsCommon.h"
#include "common/lang/Log.h"
#include "ios/FileManagerIOS.h"
#include "ios/ReaderDataFiles.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryParser.h"
#include "rizezivor/history/HistoryWriter.h"

namespace ios {

using common::String;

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
    if (!common::FileUtilsCommon::fileExists(path)) return history;
    rizezivor::HistoryParser parser;
    parser.setHistory(history);
    ReaderDataFiles::readAndParse(parser, path);
    return history;
}

bool HistoryManagerIOS::saveHistory(const rizezivor::History& history, const String& filename) {
    ReaderDataFiles::checkMainThread("HistoryManagerIOS::saveHistory");
    if (mSupportDirectoryPath.isNull()) {
        KAV_LOG_ERROR("no history folder: the history is not saved");
        return false;
    }
    const String path = getHistoryFilenameWithPath(filename);
    if (path.isNull()) return false;
    if (history.isEmpty()) {
        common::FileReplacer::removeLeftOvers(path.toUtf8());
        return ReaderDataFiles::remove(path);
    }
    rizezivor::HistoryWriter writer;
    return ReaderDataFiles::write(mFileManager.get(), path, writer.getHistoryXml(history));
}

}  // namespace ios
