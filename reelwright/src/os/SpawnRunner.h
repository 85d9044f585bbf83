#pragma once

#include "reelwright/src/os/ProcessRunner.h"

#include <chrono>

namespace reelwright::osutil {

/// The real runner: posix_spawnp with the argument vector, one pipe for the standard output
/// and the standard error, the standard input from /dev/null, waitpid for the end. A program
/// that neither writes nor ends for `silence` (one that waits for ever on a file that never
/// answers, such as a named pipe given as a sound) is killed: it did not succeed, with status
/// 128 + SIGKILL and an error saying so. ffmpeg writes its progress all along.
class SpawnRunner : public ProcessRunner {
public:
    static constexpr std::chrono::seconds DefaultSilence{300};

    explicit SpawnRunner(std::chrono::milliseconds silence = DefaultSilence) : mSilence(silence) {}

    ProcessResult run(const common::String& program, const std::vector<common::String>& arguments,
                      bool outputOnly = false) override;

private:
    std::chrono::milliseconds mSilence;
};

} // namespace reelwright::osutil
