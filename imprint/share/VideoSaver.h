#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace imprint {

/// Keeps a video the host made in a folder of the reader's (their Videos folder): copied
/// under the video's own file name, or "name (2).mp4" and so on when that name is taken, so
/// no file of the reader's is ever replaced. The copy is written beside the new name and
/// linked into place only once whole, so a failed save leaves no part of a video behind.
class VideoSaver {
public:
    /// The saved file's path, or the reason it could not be saved.
    using Result = std::variant<std::filesystem::path, std::string>;

    static Result saveInto(const std::filesystem::path& folder, const std::filesystem::path& video);
    /// The reader's Videos folder (the desktop's named folder, else "Videos" in the home).
    static std::filesystem::path videosFolder();
    /// The first of "name.ext", "name (2).ext", "name (3).ext"... not yet in the folder.
    static std::filesystem::path freeName(const std::filesystem::path& folder, const std::filesystem::path& name);
};

}  // namespace imprint
