#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The page server's log file, used on the log queue only: where it is once prepared, and how
/// many writes are waiting. Each write opens the file, appends one line and closes it; a file
/// that has reached its size limit is moved aside to "log.txt.1" first (one older file kept).
struct ServerLogFile {
    static constexpr long RotateSize = 1 << 20;

    std::optional<std::filesystem::path> fileLogURL;
    std::atomic<int> pending{0};

    /// Appends the line; drops it when the file cannot be opened.
    void write(const std::string& line) const;
};

}  // namespace app
