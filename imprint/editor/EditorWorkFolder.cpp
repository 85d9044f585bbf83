#include "imprint/editor/EditorWorkFolder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace imprint {

namespace {

/// True while the folder is still a folder of this user's that no one else may enter (a
/// cleaner of the temporary folder may have removed it meanwhile).
bool stillPrivate(const std::filesystem::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

}  // namespace

EditorWorkFolder::Result EditorWorkFolder::get() {
    static std::filesystem::path made;
    if (!made.empty() && stillPrivate(made)) return made;
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
    if (error) return "No temporary folder: " + error.message();
    Result result = make(parent);
    if (const auto* path = std::get_if<std::filesystem::path>(&result)) made = *path;
    return result;
}

EditorWorkFolder::Result EditorWorkFolder::make(const std::filesystem::path& parent) {
    // A new name every time, made by this call alone with mode 0700: a name another user could
    // guess and make first (or link elsewhere) is never used.
    std::string pattern = (parent / "imprint-editor-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        return "Cannot make a folder in " + parent.string() + ": " + std::strerror(errno);
    }
    return std::filesystem::path(pattern);
}

}  // namespace imprint
