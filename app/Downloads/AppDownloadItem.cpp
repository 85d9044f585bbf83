/*
 * Finds the folder for the publication's downloaded archive through the shared support-folder
 * helper.
 */
#include "Downloads/AppDownloadItem.h"

#include "ApplicationCommon/SupportFolders.h"

namespace app {

std::optional<std::filesystem::path> AppDownloadItem::getApplicationSupportUrl() {
    return getCreateSupportDirectory(u"AppAssets", true);
}

}  // namespace app
