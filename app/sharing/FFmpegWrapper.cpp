/*
 * Puts together the argument vector of one ffmpeg run, hands it to the shared command runner and
 * sorts the way it ended into three outcomes.
 */
#include "sharing/FFmpegWrapper.h"

#include "platform/audio/CommandRunner.h"

namespace app {

std::vector<std::string> FFmpegWrapper::leadingOptions() {
    return {"-nostdin", "-hide_banner", "-loglevel", "error", "-n"};
}

std::string FFmpegWrapper::fileArgument(const std::filesystem::path& file) { return "file:" + file.string(); }

FFmpegOutcome FFmpegWrapper::execute(const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit) {
    std::vector<std::string> argv{"ffmpeg"};
    const auto leading = leadingOptions();
    argv.insert(argv.end(), leading.begin(), leading.end());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto run = platform::CommandRunner::shared().run(argv, timeLimit, platform::CommandRunner::Priority::background);
    // Not started, or stopped by its time limit: no outcome of its own, a failure.
    if (!run.started || run.timedOut) return FFmpegOutcome::error;
    // Tested after the time limit, since a run stopped by it may have no exit status either and
    // would then count as neither. Status 0 is success, 1 an error.
    if (!run.exitStatus) return FFmpegOutcome::neither;
    return *run.exitStatus == 0 ? FFmpegOutcome::success : FFmpegOutcome::error;
}

}  // namespace app
