#pragma once

#include <filesystem>
#include <string>

namespace app {

/// The folders the shared videos are made in ("Images", "VideoShare"): emptied before a
/// video, and after a failed one, so that nothing of it is left.
class SharedVideoFolder {
public:
    /// Removes every item inside the folder except its backup-exclusion marker and `keep`
    /// (a file the caller still needs, such as the clip being made into a video).
    static void clear(const std::filesystem::path& folder, const std::filesystem::path& keep = {});
    /// A name that stays one file inside a folder: not empty, no "/", NUL, "." or "..".
    static bool plainName(const std::string& name);
};

}  // namespace app
