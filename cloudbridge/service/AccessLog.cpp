#include "cloudbridge/service/AccessLog.h"

#include <glib.h>

#include <cerrno>
#include <unistd.h>

namespace cloudbridge::service {

namespace {

struct Due {
    GSource source;
    AccessLog* log;
};

gboolean dispatchDue(GSource* source, GSourceFunc, gpointer) {
    g_source_set_ready_time(source, -1);
    reinterpret_cast<Due*>(source)->log->write();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs dueFuncs = {nullptr, nullptr, &dispatchDue, nullptr, nullptr, nullptr};

}  // namespace

AccessLog::AccessLog(GMainContext* context) : mSource(g_source_new(&dueFuncs, sizeof(Due))) {
    reinterpret_cast<Due*>(mSource)->log = this;
    g_source_set_priority(mSource, G_PRIORITY_DEFAULT_IDLE);
    g_source_attach(mSource, context);
}

AccessLog::~AccessLog() {
    write();
    g_source_destroy(mSource);
    g_source_unref(mSource);
}

void AccessLog::add(const std::string& method, const char* kind, int status) {
    mLines.append(method).append(" ").append(kind).append(" ").append(std::to_string(status)).append("\n");
    if (mLines.size() >= MostHeld) write();
    else g_source_set_ready_time(mSource, 0);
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
