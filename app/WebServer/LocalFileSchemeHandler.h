#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <optional>

namespace app {

/// Answers the pages' "localfile://NAME" addresses of downloaded videos with the file NAME of
/// the app's video download folder, as "video/mp4". The name comes from a page, so it is taken
/// only as one plain file name (percent-escapes decoded) whose real path, links resolved, lies
/// in the folder and is a regular file; anything else fails. Main thread only.
class LocalFileSchemeHandler {
public:
    static const common::String Scheme;
    static const char* const ContentType;

    /// The file an address names in the folder; none (logged) for any other address.
    static std::optional<std::filesystem::path> resolve(const common::String& address,
                                                        const std::filesystem::path& folder);
    /// Lets every web view answer the scheme from the video download folder; once per process.
    static void registerWithWebViews();
};

}  // namespace app
