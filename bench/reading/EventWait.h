#pragma once

// Runs the main loop until a condition holds, looking at it after every event dispatched, so
// that a time taken to an event is not rounded up to the loop's next slice.

#include <glib.h>

#include <functional>

namespace benchsupport {

/// True once `done` holds; false when it did not within the timeout.
inline bool runUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const gint64 deadline = g_get_monotonic_time() + gint64(timeoutMilliseconds) * 1000;
    // Wakes the loop now and then, so that the deadline is seen with no event coming.
    const guint tick = g_timeout_add(5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    return done();
}

}  // namespace benchsupport
