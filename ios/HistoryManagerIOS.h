#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {
class AppLibrary;
class History;
}  // namespace rizezivor

namespace ios {

class FileManagerIOS;

/// The reading-history file of the reader ("history.xml" in the History folder), read into a
/// new history and written back atomically.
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
    /// Replaces the file with the history, or removes it when the history is empty. False
    /// (logged) when the file could not be written or removed, or there is no folder.
    bool saveHistory(const rizezivor::History& history, const common::String& filename);

private:
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    std::shared_ptr<FileManagerIOS> mFileManager;
    common::String mAssetsPath;
    common::String mSupportDirectoryPath;
};

}  // namespace ios
