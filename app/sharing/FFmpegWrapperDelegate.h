#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace app {

/// How one ffmpeg run ended, as the media maker reads it: made its output, failed, or neither
/// (stopped from outside by a signal, so that what it was to replace may still be used).
enum class FFmpegOutcome { success, error, neither };

/// The media maker's ffmpeg runner. The arguments are one vector that the program receives as
/// they are (no shell, no command text); file names go in through `FFmpegWrapper::fileArgument`.
class FFmpegWrapperDelegate {
public:
    virtual ~FFmpegWrapperDelegate() = default;
    /// Runs ffmpeg with these arguments (after the program's name and the runner's own leading
    /// options) to its end, or until the time limit stops it (an error).
    virtual FFmpegOutcome execute(const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit) = 0;
};

}  // namespace app
