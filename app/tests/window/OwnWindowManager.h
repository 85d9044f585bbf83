#pragma once

// A window manager of the test's own on the test's display (openbox), for the window tests that
// need one: a window manager gives a new window the keyboard and the window under it back its
// focus when that one closes, as a desktop does; a display without one leaves the keyboard where
// the test put it. It ends with the test.

#include "ReaderProgram.h"

#include "platform/testing/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace windowtest {

class OwnWindowManager {
public:
    /// Why no window manager can run here; none when one can.
    static std::optional<std::string> unavailable() {
        if (std::system("command -v openbox >/dev/null && command -v xprop >/dev/null") != 0) {
            return "openbox or xprop is not installed (scripts/install-deps)";
        }
        return std::nullopt;
    }

    /// Starts it and waits until it manages the display; false when it did not.
    bool start() {
        if (!mManager.start({{"openbox", "--sm-disable"}, {}, "/dev/null", -1, false})) return false;
        for (const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
             std::chrono::steady_clock::now() < deadline;) {
            if (std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    platform::testsupport::ChildProcess mManager;
};

}  // namespace windowtest
