#pragma once

typedef struct _GdkEvent GdkEvent;

namespace platform {

/// A function run as each surface event begins, before any widget sees it: a GLib emission hook
/// on GdkSurface's "event" signal, for every surface of the process. Hooks run in the order
/// they were added. Main thread only.
class SurfaceEventHook {
public:
    /// Given the event when it is a key press, null for any other event.
    using EachEvent = void (*)(GdkEvent* keyPress);

    /// Adds the hook for the rest of the process.
    static void add(EachEvent each);
};

}  // namespace platform
