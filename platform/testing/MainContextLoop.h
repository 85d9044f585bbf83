#pragma once

// The GLib main context run by a test until a condition holds, every wait bounded: for tests of
// what the platform reports through the main loop (GStreamer's bus, D-Bus calls).

#include <glib.h>

#include <chrono>
#include <functional>
#include <thread>

namespace platform::testsupport {

/// Iterates the default main context until the condition holds; false when the bound passed.
inline bool runLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Iterates the default main context for that long.
inline void runLoopFor(std::chrono::milliseconds time) {
    runLoopUntil([] { return false; }, time);
}

}  // namespace platform::testsupport
