#pragma once

#include "common/text/String.h"

#include <stdexcept>

namespace reelwright::helper {

/// Stops a run with exit status 1. The entry catches it, writes the log line (and, for a
/// checked error, the "Error" line first) and leaves the temporary folder in place.
class RunStop : public std::runtime_error {
public:
    enum class Kind {
        /// A checked error: "Error <text>" on the standard output, then the log line.
        Checked,
        /// A failed external program or another stop: the log line only.
        LogOnly,
    };

    RunStop(Kind kind, const common::String& text);

    Kind kind() const noexcept { return mKind; }
    const common::String& text() const noexcept { return mText; }

private:
    Kind mKind;
    common::String mText;
};

/// Stops the run as a checked error.
[[noreturn]] void check(const common::String& error);
/// Stops the run with a log line only.
[[noreturn]] void stop(const common::String& logText);

} // namespace reelwright::helper
