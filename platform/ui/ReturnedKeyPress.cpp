#include "platform/ui/ReturnedKeyPress.h"

#include "platform/ui/StatusReport.h"
#include "platform/ui/SurfaceEventHook.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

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
    /// The handlers that saw it (firstSightBy; compared, never used).
    std::vector<const void*> seenBy;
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
    /// The press being handled now; none while another event is.
    Seen* current = nullptr;

    Seen* seenBefore(GdkEvent* event) {
        const guint32 time = gdk_event_get_time(event);
        for (Seen& seen : presses) {
            if (seen.event == event && seen.time == time) return &seen;
        }
        return nullptr;
    }

    void remember(GdkEvent* event) {
        presses.push_back({gdk_event_ref(event), gdk_event_get_time(event), focusOf(event), {}});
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
    Seen* seen = keyPress ? state.seenBefore(keyPress) : nullptr;
    state.returned = seen != nullptr;
    state.focusMoved = seen && seen->focus != focusOf(keyPress);
    state.current = seen;
    if (!keyPress) return;
    if (state.returned) {
        report(keyPress);
    } else {
        state.remember(keyPress);
        state.current = &state.presses.back();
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

bool ReturnedKeyPress::firstSightBy(const void* handler) {
    Ledger& state = ledger();
    if (!state.current) return !state.returned;
    auto& seenBy = state.current->seenBy;
    if (std::find(seenBy.begin(), seenBy.end(), handler) != seenBy.end()) return false;
    seenBy.push_back(handler);
    return true;
}

bool ReturnedKeyPress::keyboardMovedSince() { return ledger().returned && ledger().focusMoved; }

}  // namespace platform
