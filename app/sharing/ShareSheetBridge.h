#pragma once

#include "interfaces/ShareRequest.h"
#include "platform/ui/ShareSheet.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace app {

/// Hands a page's share request to the platform's share sheet: file addresses are taken only
/// when they name regular files inside the app's own folders, and the labels come from the
/// interface strings where those have them.
class ShareSheetBridge {
public:
    /// The file an address names (an absolute path or a "file:" URL without a host other than
    /// "localhost"), with links resolved, when it is a regular file inside one of `folders`.
    static std::optional<std::filesystem::path> localFile(const common::String& address,
                                                          const std::vector<std::filesystem::path>& folders);
    /// The sheet's request: a text share's items are texts; a media share's are its files, and
    /// a web address after a file (the reference's deep link) is a text. Every refused item is
    /// logged and left out.
    static platform::ShareSheetRequest requestFor(const ShareRequest& request,
                                                  const std::vector<std::filesystem::path>& folders);
    /// Presents the request on the process's share sheet, the app's support folder allowed.
    static void present(const ShareRequest& request);
};

}  // namespace app
