#include "platform/ui/ReturnedKeyPress.h"

#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>

#include <cstddef>
#include <deque>
#include <string>

namespace platform {

namespace {

/// The presses a web view may still hand back: it does so within moments, far fewer than this
/// many presses later.
constexpr std::size_t RememberedPresses = 16;

struct Seen {
    GdkEvent* event = nullptr;
    guint32 time = 0;
};

struct Ledger {
    /// Each one holds a reference, so that no new event can take a remembered one's address.
    std::deque<Seen> presses;
    bool returned = false;

    bool seenBefore(GdkEvent* event) const {
        const guint32 time = gdk_event_get_time(event);
        for (const Seen& seen : presses) {
            if (seen.event == event && seen.time == time) return true;
        }
        return false;
    }

    void remember(GdkEvent* event) {
        presses.push_back({gdk_event_ref(event), gdk_event_get_time(event)});
        if (presses.size() <= RememberedPresses) return;
        gdk_event_unref(presses.front().event);
        presses.pop_front();
    }
};

Ledger& ledger() {
    static Ledger instance;
    return instance;
}

void report(GdkEvent* event) {
    if (!StatusReport::enabled()) return;
    const char* name = gdk_keyval_name(gdk_key_event_get_keyval(event));
    StatusReport::report("key-again", {{"key", name ? name : "?"}, {"time", std::to_string(gdk_event_get_time(event))}});
}

/// Runs as each surface event begins, before any widget sees it.
gboolean surfaceEvent(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    Ledger& state = ledger();
    state.returned = false;
    if (count < 2) return TRUE;
    auto* event = static_cast<GdkEvent*>(g_value_peek_pointer(&values[1]));
    if (!event || !GDK_IS_EVENT(event) || gdk_event_get_event_type(event) != GDK_KEY_PRESS) return TRUE;
    state.returned = state.seenBefore(event);
    if (state.returned) {
        report(event);
    } else {
        state.remember(event);
    }
    return TRUE;
}

}  // namespace

void ReturnedKeyPress::watch() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    // The surface class must exist before its signal can be looked up.
    gpointer surfaceClass = g_type_class_ref(GDK_TYPE_SURFACE);
    const guint signal = g_signal_lookup("event", GDK_TYPE_SURFACE);
    if (signal != 0) g_signal_add_emission_hook(signal, 0, &surfaceEvent, nullptr, nullptr);
    g_type_class_unref(surfaceClass);
}

bool ReturnedKeyPress::handlingNow() { return ledger().returned; }

}  // namespace platform
