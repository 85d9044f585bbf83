#pragma once

#include "cloudbridge/service/base/IdleTask.h"
#include "cloudbridge/service/base/LoopTimer.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// The front's line per request on standard error (method, kind and status only: queries carry
/// tokens, bodies passwords), held for `HandEvery` and handed to the log's writer (ErrorLog) in
/// one go once the loop has nothing more urgent (or at once when much is held), rather than a
/// line per request or per turn of the loop (each hand-over wakes the writer). The method is
/// the client's bytes: a line quotes at most MostQuoted of them, each outside printable ASCII
/// (and the backslash) as \x and two hex digits, so that a client writes neither a control
/// character (an escape sequence, a lone carriage return) nor a line of its own length into the
/// log. Runs on the loop's thread.
class AccessLog {
public:
    explicit AccessLog(GMainContext* context);
    /// Writes what is held.
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void add(const std::string& method, const char* kind, int status);
    void write();
    /// The client's bytes as a line quotes them: the first MostQuoted, escaped, and how many
    /// there were when there were more.
    static void quote(std::string& out, std::string_view client);

    static constexpr std::size_t MostQuoted = 32;
    /// How long lines are held at most before the loop's next idle turn hands them over.
    static constexpr std::chrono::milliseconds HandEvery{50};

private:
    static constexpr std::size_t MostHeld = 16384;

    std::string mLines;
    IdleTask mWriter;
    LoopTimer mDue;  // asks the writer once `HandEvery` has passed since the first line held
};

}  // namespace cloudbridge::service
