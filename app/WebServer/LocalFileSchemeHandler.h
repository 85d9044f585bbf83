#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace app {

/// Answers the pages' "localfile://NAME" addresses of downloaded videos with the file NAME of
/// the app's video download folder, as "video/mp4". The name comes from a page, so it is taken
/// only as one plain file name (percent-escapes decoded) whose real path, links resolved, lies
/// in the folder and is a regular file; anything else fails, and so does every request while
/// the folder cannot be found or made. The engine registers a scheme once for all its views, so
/// one handler serves them all; a view of outside pages is refused before it is asked. Main
/// thread only.
class LocalFileSchemeHandler {
public:
    static const common::String Scheme;
    static const char* const ContentType;

    /// Finds (and makes) the folder with `findFolder`; the video download folder by default.
    explicit LocalFileSchemeHandler(std::function<std::optional<std::filesystem::path>()> findFolder = {});

    /// The video folder: found on the first call that finds it, then kept; none while it
    /// cannot be found or made, so that the next call asks again.
    std::optional<std::filesystem::path> getApplicationSupportUrl();
    /// The file to answer an address of the scheme with; none (logged) fails the request.
    std::optional<std::filesystem::path> fileFor(const common::String& address);

    /// The file an address names in the folder; none (logged) for any other address.
    static std::optional<std::filesystem::path> resolve(const common::String& address,
                                                        const std::filesystem::path& folder);
    /// Lets every view of the app's own pages answer the scheme from the video download folder;
    /// once per process.
    static void registerWithWebViews();

    /// The folder once found.
    std::optional<std::filesystem::path> applicationSupportFolder;

private:
    std::function<std::optional<std::filesystem::path>()> mFindFolder;
};

}  // namespace app
