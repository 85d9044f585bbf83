#include "cloudbridge/service/AccessLog.h"

#include <cerrno>
#include <unistd.h>

namespace cloudbridge::service {

AccessLog::AccessLog(GMainContext* context) : mWriter(context, [this] { write(); }) {}

AccessLog::~AccessLog() { write(); }

void AccessLog::add(const std::string& method, const char* kind, int status) {
    mLines.append(method).append(" ").append(kind).append(" ").append(std::to_string(status)).append("\n");
    if (mLines.size() >= MostHeld) write();
    else mWriter.ask();
}

void AccessLog::write() {
    std::size_t written = 0;
    while (written < mLines.size()) {
        const ssize_t done = ::write(STDERR_FILENO, mLines.data() + written, mLines.size() - written);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) break;  // nowhere to write: the lines are dropped
        written += static_cast<std::size_t>(done);
    }
    mLines.clear();
}

}  // namespace cloudbridge::service
