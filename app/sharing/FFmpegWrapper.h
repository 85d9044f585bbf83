#pragma once

#include "sharing/FFmpegWrapperDelegate.h"

#include <filesystem>

namespace app {

/// Runs ffmpeg through the process's command runner (platform/audio/CommandRunner): its input
/// is never read (-nostdin), it overwrites nothing (-n), it writes only errors, and it runs at
/// background priority. Any thread.
class FFmpegWrapper : public FFmpegWrapperDelegate {
public:
    /// The options every run starts with, after the program's name.
    static std::vector<std::string> leadingOptions();
    /// A file named for ffmpeg with the "file:" protocol, so that no name (one starting with
    /// "-", holding ":" or "|") is read as an option, a protocol or a list of files.
    static std::string fileArgument(const std::filesystem::path& file);

    FFmpegOutcome execute(const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit) override;
};

}  // namespace app
