/*
 * Answers file checks from the assets of a shared file manager; without one, every file counts as
 * absent.
 */
#include "ios/LayoutDisplayCallbackIos.h"

#include "ios/FileManagerIOS.h"

namespace ios {

LayoutDisplayCallbackIos::LayoutDisplayCallbackIos(std::shared_ptr<FileManagerIOS> fileManager)
    : mFileManager(std::move(fileManager)) {}

bool LayoutDisplayCallbackIos::fileExists(const common::String& path) {
    return mFileManager && mFileManager->fileExistsInAssets(path);
}

} // namespace ios
