#pragma once

// GLib's messages in this process that tell of a caller's fault (the rule of
// common/tests/support/GLibMessages.h): a test, benchmark or test tool that shows windows or pages
// in its own process watches them, so that one printed fails it, as ReaderProgram fails a window
// test on one the reading program printed.

#include <functional>
#include <string>
#include <vector>

namespace platform::testsupport {

class GLibMessageWatch {
public:
    using Told = std::function<void(const std::string& line)>;

    /// Watches this process's messages from now on; GLib takes one writer a process, so a later
    /// call only changes `told`. Every message still goes to GLib's own writer; each caller's
    /// fault is also kept, and handed to `told` where one is given.
    static void install(Told told = {});
    /// The caller's faults seen since the last take, one a line ("Gtk-CRITICAL **: ...").
    static std::vector<std::string> take();
};

}  // namespace platform::testsupport
