#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

/// Replaces a file's content as one step: the bytes go to a new file beside the path, are
/// flushed to disk and renamed over the path, so the path holds either its old content or
/// the whole new one, and no partly written file is ever left behind.
///
/// The new file is named "<name>.tmp-<pid>-<n>" after the process that writes it. A process
/// killed before its rename leaves that file; the next replacement of the same path removes
/// the ones whose process has ended, so killed saves do not pile up copies.
class FileReplacer {
public:
    /// False, with the failed step, the path and the system's reason in `error`, when any step
    /// fails; the temporary file is then removed.
    static bool replace(const std::string& path, const void* bytes, std::size_t size, std::string& error);
    /// As above, the new file made with the permission bits `mode` (0600 for private data):
    /// it never exists with wider ones, not even before the rename.
    static bool replace(const std::string& path, const void* bytes, std::size_t size, std::string& error,
                        unsigned mode);

    /// True for the name of a temporary file of a replacement ("<name>.tmp-<pid>-<n>").
    static bool isTemporaryName(std::string_view name);
    /// The process id in a temporary file's name; 0 when the name is none or holds no valid id.
    static long temporaryOwner(std::string_view name);
    /// True when the temporary file of that name was left by a process that no longer runs.
    static bool isLeftOver(std::string_view name);
    /// Removes the temporary files of the path left by processes that have ended (a reader of
    /// the path calls it too, so that a killed save leaves nothing once the file is read again).
    static void removeLeftOvers(const std::string& path);
};

} // namespace common
