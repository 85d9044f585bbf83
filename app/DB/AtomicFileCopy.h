#pragma once

#include <filesystem>
#include <string>

namespace app {

/// Copies a file so that the target appears whole or not at all: the bytes go to a temporary
/// file in the target's folder, are flushed to disk and only then get the target's name. A
/// crash or a full disk midway leaves no target, never a partial one.
class AtomicFileCopy {
public:
    /// False, with the reason in `error`, when the source cannot be read, the copy cannot be
    /// written, or a file appeared at the target meanwhile (it is kept, never replaced). The
    /// temporary file is removed on every way out.
    static bool copyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string& error);
};

}  // namespace app
