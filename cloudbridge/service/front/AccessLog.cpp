#include "cloudbridge/service/front/AccessLog.h"

#include "cloudbridge/service/base/ErrorLog.h"

namespace cloudbridge::service {

AccessLog::AccessLog(GMainContext* context) : mWriter(context, [this] { write(); }) {}

AccessLog::~AccessLog() { write(); }

void AccessLog::add(const std::string& method, const char* kind, int status) {
    mLines.append(method).append(" ").append(kind).append(" ").append(std::to_string(status)).append("\n");
    if (mLines.size() >= MostHeld) write();
    else mWriter.ask();
}

void AccessLog::write() {
    if (mLines.empty()) return;
    ErrorLog::write(std::move(mLines));
    mLines.clear();
}

}  // namespace cloudbridge::service
