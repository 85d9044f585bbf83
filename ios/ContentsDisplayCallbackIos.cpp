#include "ios/ContentsDisplayCallbackIos.h"

#include "ios/FileManagerIOS.h"

namespace ios {

ContentsDisplayCallbackIos::ContentsDisplayCallbackIos(std::shared_ptr<FileManagerIOS> fileManager)
    : mFileManager(std::move(fileManager)) {}

bool ContentsDisplayCallbackIos::fileExists(const common::String& path) {
    return mFileManager && mFileManager->fileExistsInAssets(path);
}

}  // namespace ios
