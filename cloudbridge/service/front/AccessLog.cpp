/*
 * Gathers request lines in one string and hands them on together. Reaching MostHeld writes them at
 * once; otherwise a timer asks the idle task, which calls write(). Destruction writes the rest.
 */
#include "cloudbridge/service/front/AccessLog.h"

#include "cloudbridge/service/base/ErrorLog.h"

#include <glib.h>

namespace cloudbridge::service {

AccessLog::AccessLog(GMainContext* context) : mWriter(context, [this] { write(); }), mDue(context, [this] { mWriter.ask(); }) {}

AccessLog::~AccessLog() { write(); }

void AccessLog::add(const std::string& method, const char* kind, int status) {
    quote(mLines, method);
    mLines.append(" ").append(kind).append(" ").append(std::to_string(status)).append("\n");
    // The timer is set only when unarmed, so later lines do not postpone the hand-over.
    if (mLines.size() >= MostHeld) write();
    else if (!mDue.armed()) mDue.at(g_get_monotonic_time() + std::chrono::microseconds(HandEvery).count());
}

void AccessLog::quote(std::string& out, std::string_view client) {
    constexpr char Hex[] = "0123456789abcdef";
    for (const char c : client.substr(0, MostQuoted)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
            continue;
        }
        // A space is escaped too, as \x20, so the method stays one field; a newline becomes \x0a.
        out.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 0xF]);
    }
    if (client.size() > MostQuoted) out.append("...(").append(std::to_string(client.size())).append(" bytes)");
}

void AccessLog::write() {
    if (mLines.empty()) return;
    ErrorLog::write(std::move(mLines));
    // A moved-from string's contents are unspecified, so it is emptied before reuse.
    mLines.clear();
}

}  // namespace cloudbridge::service
