#pragma once

#include "reelwright/src/ffmpeg/Commands.h"

#include <atomic>

namespace reelwright::helper {
class Console;
}
namespace reelwright::osutil {
class ProcessRunner;
struct ProcessResult;
}

namespace reelwright::ffmpeg {

/// Runs the ffmpeg and ffprobe steps through a process runner: a program that cannot be
/// started or ends with a non-zero status stops the run with a log line of the error, a colon,
/// a space and the captured output.
class Tool {
public:
    Tool(osutil::ProcessRunner& runner, helper::Console& console) : mRunner(runner), mConsole(console) {}

    helper::Console& console() const noexcept { return mConsole; }

    /// Runs ffmpeg; returns its output.
    common::String ffmpeg(const Arguments& arguments);
    /// The length in seconds of a video, from ffprobe ("File: " and the path first).
    double videoLength(const common::String& path);

    /// "X" (join with xfade) or "F" (old fade) for the installed ffmpeg. Reads the version from
    /// -version and writes "Version is ..."; a build whose version text has no number (a
    /// snapshot build) is asked for its filter list instead: "X" when xfade is listed there.
    common::String parseVersion();

    /// "X" for version 4.3 and later, "F" before.
    static common::String compareVersion(const common::String& version);
    /// The first "version N.N" or "version N.N.N" in a -version answer, or null.
    static common::String findVersion(const common::String& output);
    /// True when a -filters answer lists the xfade filter.
    static bool listsXfade(const common::String& output);

    /// How many times ffprobe has been run.
    int probeCount() const noexcept { return mProbes.load(); }

private:
    static void checkCmdError(const osutil::ProcessResult& result);

    osutil::ProcessRunner& mRunner;
    helper::Console& mConsole;
    std::atomic<int> mProbes{0};
};

} // namespace reelwright::ffmpeg
