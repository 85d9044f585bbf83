#pragma once

#include "cloudbridge/service/base/IdleTask.h"

#include <cstddef>
#include <string>

namespace cloudbridge::service {

/// The front's line per request on standard error (method, kind and status only: queries carry
/// tokens, bodies passwords), held and handed to the log's writer (ErrorLog) in one go once the
/// loop has nothing more urgent (or much is held), rather than a line per request. Runs on the
/// loop's thread.
class AccessLog {
public:
    explicit AccessLog(GMainContext* context);
    /// Writes what is held.
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void add(const std::string& method, const char* kind, int status);
    void write();

private:
    static constexpr std::size_t MostHeld = 16384;

    std::string mLines;
    IdleTask mWriter;
};

}  // namespace cloudbridge::service
