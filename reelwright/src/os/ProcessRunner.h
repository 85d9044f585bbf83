#pragma once

#include "common/text/String.h"

#include <vector>

namespace reelwright::osutil {

/// What one run of an external program gave.
struct ProcessResult {
    /// False when the program could not be started at all.
    bool started = false;
    /// The exit status, or 128 + the signal number for a program ended by a signal.
    int status = -1;
    /// The captured output (standard output and standard error together, unless only the
    /// standard output was asked for), decoded from UTF-8.
    common::String output;
    /// Why the program did not start or did not succeed, in a short form ("exit status 1").
    common::String error;

    bool succeeded() const noexcept { return started && status == 0; }
};

/// Runs an external program by name, found on the search path, with an argument vector and
/// never through a shell; waits for it to end. Tests give a recording implementation to read
/// the vectors. Implementations may be called from several threads at once.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    /// Runs `program` with `arguments` (without the program name). With `outputOnly` the
    /// standard error stream is not captured (it is discarded).
    virtual ProcessResult run(const common::String& program, const std::vector<common::String>& arguments,
                              bool outputOnly = false) = 0;
};

} // namespace reelwright::osutil
