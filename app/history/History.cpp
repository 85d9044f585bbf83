#include "history/History.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/SupportFolders.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/HistoryManagerIOS.h"
#include "rizezivor/history/History.h"

namespace app {

namespace {
std::shared_ptr<History>& slot() {
    static std::shared_ptr<History> shared;
    return shared;
}
}  // namespace

std::shared_ptr<History> History::sharedInstance() {
    if (!slot()) slot() = std::make_shared<History>();
    return slot();
}

void History::resetSharedInstance() { slot() = std::make_shared<History>(); }

void History::loadHistoryFromFile() {
    auto context = Vedodurod::sharedInstance();
    if (!context) {
        KAV_LOG_WARNING("no application context: the history starts empty");
        mLibraryHistory = std::make_shared<rizezivor::History>();
        return;
    }
    auto folder = getCreateSupportDirectory(Constants::HistoryDirectory);
    // A null folder path tells the manager that the folder could not be made.
    common::String folderPath = folder ? common::String::fromUtf8(folder->string()) : common::String::null();
    ios::HistoryManagerIOS manager(context->getLibrary(), context->getFileManager(), context->getAssetsPath(), folderPath);
    mLibraryHistory = manager.readHistoryFromFile(Constants::HistoryFilename);
}

}  // namespace app
