#include "platform/ui/ReturnedKeyPress.h"

#include "platform/ui/StatusReport.h"
#include "platform/ui/SurfaceEventHook.h"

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
    /// The widget that had the keyboard as the press first came (compared, never used).
    const void* focus = nullptr;
};

/// The widget that has the keyboard in the event's window.
const void* focusOf(GdkEvent* event) {
    GdkSurface* surface = gdk_event_get_surface(event);
    GtkNative* native = surface ? gtk_native_get_for_surface(surface) : nullptr;
    return native && GTK_IS_ROOT(native) ? gtk_root_get_focus(GTK_ROOT(native)) : nullptr;
}

struct Ledger {
    /// Each one holds a reference, so that no new event can take a remembered one's address.
    std::deque<Seen> presses;
    bool returned = false;
    bool focusMoved = false;

    const Seen* seenBefore(GdkEvent* event) const {
        const guint32 time = gdk_event_get_time(event);
        for (const Seen& seen : presses) {
            if (seen.event == event && seen.time == time) return &seen;
        }
        return nullptr;
    }

    void remember(GdkEvent* event) {
        presses.push_back({gdk_event_ref(event), gdk_event_get_time(event), focusOf(event)});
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

/// As each surface event begins: whether it is a key press the window was given before.
void notePress(GdkEvent* keyPress) {
    Ledger& state = ledger();
    const Seen* seen = keyPress ? state.seenBefore(keyPress) : nullptr;
    state.returned = seen != nullptr;
    state.focusMoved = seen && seen->focus != focusOf(keyPress);
    if (!keyPress) return;
    if (state.returned) {
        report(keyPress);
    } else {
        state.remember(keyPress);
    }
}

}  // namespace

void ReturnedKeyPress::watch() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    SurfaceEventHook::add(&notePress);
}

bool ReturnedKeyPress::handlingNow() { return ledger().returned; }

bool ReturnedKeyPress::keyboardMovedSince() { return ledger().returned && ledger().focusMoved; }

}  // namespace platform
