/*
 * Hooks GLib's structured log writer and records the warnings, criticals and errors that
 * testenv::isCallersFault picks out. One mutex-guarded Watch is shared by install, which sets the
 * callback and hooks the writer once, by writeMessage, which appends faults, and by take, which
 * empties the list.
 */
#include "platform/testing/GLibMessageWatch.h"

#include "common/tests/support/GLibMessages.h"

#include <glib.h>

#include <mutex>
#include <utility>

namespace platform::testsupport {

namespace {

struct Watch {
    std::mutex mutex;
    bool installed = false;
    std::vector<std::string> faults;
    GLibMessageWatch::Told told;
};

Watch& watch() {
    static Watch* const shared = new Watch;  // never destroyed: messages come until the process ends
    return *shared;
}

// Tests bits rather than equality because GLib may set flags such as G_LOG_FLAG_FATAL beside the
// level; null means the message is not examined.
const char* levelName(GLogLevelFlags level) {
    if (level & G_LOG_LEVEL_ERROR) return "ERROR";
    if (level & G_LOG_LEVEL_CRITICAL) return "CRITICAL";
    if (level & G_LOG_LEVEL_WARNING) return "WARNING";
    return nullptr;
}

std::string fieldText(const GLogField& field) {
    const auto* text = static_cast<const char*>(field.value);
    if (!text) return {};
    // A negative length marks a null-terminated value; otherwise the value is exactly that many
    // bytes and may lack a terminator.
    return field.length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(field.length));
}

GLogWriterOutput writeMessage(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
    if (const char* name = levelName(level)) {
        testenv::GLibMessage message;
        message.level = name;
        for (gsize i = 0; i < count; ++i) {
            if (g_strcmp0(fields[i].key, "GLIB_DOMAIN") == 0) message.domain = fieldText(fields[i]);
            if (g_strcmp0(fields[i].key, "MESSAGE") == 0) message.text = fieldText(fields[i]);
        }
        if (testenv::isCallersFault(message)) {
            // Without a domain the dash goes too: "CRITICAL **: text".
            const std::string line =
                (message.domain.empty() ? std::string() : message.domain + "-") + message.level + " **: " + message.text;
            GLibMessageWatch::Told told;
            {
                Watch& shared = watch();
                std::lock_guard lock(shared.mutex);
                shared.faults.push_back(line);
                told = shared.told;
            }
            // Called on a copy with the mutex released, since a callback that calls take or
            // install would otherwise deadlock.
            if (told) told(line);
        }
    }
    return g_log_writer_default(level, fields, count, nullptr);
}

}  // namespace

void GLibMessageWatch::install(Told told) {
    Watch& shared = watch();
    bool first = false;
    {
        std::lock_guard lock(shared.mutex);
        shared.told = std::move(told);
        // Decided under the lock, so of two simultaneous first calls just one sets GLib's writer,
        // which may be set only once.
        first = !shared.installed;
        shared.installed = true;
    }
    if (first) g_log_set_writer_func(writeMessage, nullptr, nullptr);
}

std::vector<std::string> GLibMessageWatch::take() {
    Watch& shared = watch();
    std::lock_guard lock(shared.mutex);
    return std::exchange(shared.faults, {});
}

}  // namespace platform::testsupport
