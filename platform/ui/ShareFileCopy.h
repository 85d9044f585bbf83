#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Copies a file to a place the reader chose as one step: the bytes go to a new file beside
/// the destination, are flushed to disk and renamed over it, so the destination holds either
/// what it held before or the whole copy, and no partial file is left behind.
class ShareFileCopy {
public:
    /// False, with the failed step and the system's reason in `error`, when any step fails.
    static bool copy(const std::filesystem::path& source, const std::filesystem::path& destination, std::string& error);
};

}  // namespace platform
