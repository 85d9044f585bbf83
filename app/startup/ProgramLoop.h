#pragma once

#include <glib.h>

namespace app {

/// The program's main loop and the exit status it ends with. Main thread only.
class ProgramLoop {
public:
    ProgramLoop();
    ~ProgramLoop();
    ProgramLoop(const ProgramLoop&) = delete;
    ProgramLoop& operator=(const ProgramLoop&) = delete;

    /// Runs until quit.
    void run();
    /// Ends the loop with that exit status.
    void quit(int exitStatus);
    int status() const { return mStatus; }

private:
    GMainLoop* mLoop;
    int mStatus = 0;
};

}  // namespace app
