#pragma once

#include "common/text/String.h"

#include <map>
#include <memory>
#include <string>

namespace rizezivor {
class AppLibrary;
class History;
}  // namespace rizezivor

namespace ios {

class FileManagerIOS;

/// The reading-history file of the reader ("history.xml" in the History folder), read into a
/// new history and written back atomically. Two programs over one data folder keep one file: a
/// save carries only the places this manager's history gained or lost since its last read or
/// save onto the file as it is on disk, under an exclusive lock of "<file>.lock", so that
/// neither drops the other's places (in the order they were saved, at most the history's most).
class HistoryManagerIOS {
public:
    /// A manager without folder: reads give an empty history and saves do nothing.
    HistoryManagerIOS() = default;
    /// A support-directory path that is null means the folder could not be made.
    HistoryManagerIOS(std::shared_ptr<rizezivor::AppLibrary> library, std::shared_ptr<FileManagerIOS> fileManager,
                      const common::String& assetsPath, const common::String& supportDirectoryPath);
    virtual ~HistoryManagerIOS();

    /// The folder joined with the name; null when there is no folder or the name is not one
    /// plain file name.
    common::String getHistoryFilenameWithPath(const common::String& filename) const;
    /// A new history, filled from the file when it exists. A file that does not parse is
    /// first copied into the "Damaged" folder beside the history folder; what was read stays.
    std::shared_ptr<rizezivor::History> readHistoryFromFile(const common::String& filename);
    /// Writes the history's changes as above, or removes the file when nothing is left. False
    /// (logged) when the file could not be written or removed, or there is no folder.
    bool saveHistory(const rizezivor::History& history, const common::String& filename);
    /// The history as the last read or save of the file left it (after a save, the other
    /// program's places too), which the saver holds from then on; empty before either.
    std::shared_ptr<rizezivor::History> savedHistory(const common::String& filename) const;

private:
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    std::shared_ptr<FileManagerIOS> mFileManager;
    common::String mAssetsPath;
    common::String mSupportDirectoryPath;
    /// Each file's history as this manager last read or saved it.
    std::map<std::string, std::shared_ptr<rizezivor::History>> mBases;
};

}  // namespace ios
