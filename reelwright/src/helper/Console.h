#pragma once

#include "common/text/String.h"

#include <mutex>
#include <ostream>

namespace reelwright::helper {

/// The run's two output streams, shared by the concurrent tasks: every write is one whole
/// piece of text, so that lines of two tasks never interleave.
class Console {
public:
    Console(std::ostream& out, std::ostream& err) : mOut(out), mErr(err) {}

    /// The text and a newline on the standard output.
    void line(const common::String& text);
    /// The text as it is on the standard output.
    void write(const common::String& text);
    /// The text and a newline on the standard error stream.
    void errorLine(const common::String& text);
    /// The text as it is on the standard error stream.
    void errorWrite(const common::String& text);
    /// A log line: the local date and time ("2006/01/02 15:04:05 "), the text, a newline, on
    /// the standard error stream.
    void log(const common::String& text);

    /// "YYYY/MM/DD hh:mm:ss " of the local time now.
    static std::string logPrefix();

private:
    std::mutex mMutex;
    std::ostream& mOut;
    std::ostream& mErr;
};

} // namespace reelwright::helper
