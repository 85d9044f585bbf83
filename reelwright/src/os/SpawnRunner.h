#pragma once

#include "reelwright/src/os/ProcessRunner.h"

namespace reelwright::osutil {

/// The real runner: posix_spawnp with the argument vector, one pipe for the standard output
/// and the standard error, the standard input from /dev/null, waitpid for the end.
class SpawnRunner : public ProcessRunner {
public:
    ProcessResult run(const common::String& program, const std::vector<common::String>& arguments,
                      bool outputOnly = false) override;
};

} // namespace reelwright::osutil
