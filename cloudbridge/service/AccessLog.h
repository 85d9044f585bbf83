#pragma once

#include <cstddef>
#include <string>

typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

namespace cloudbridge::service {

/// The front's line per request on standard error (method, kind and status only: queries carry
/// tokens, bodies passwords), held and written in one go once the loop has nothing more urgent
/// (or much is held), rather than a write per request. Runs on the loop's thread.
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
    GSource* mSource;
};

}  // namespace cloudbridge::service
