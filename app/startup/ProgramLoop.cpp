/*
 * Wraps a GLib main loop; quit stores the exit status before it makes run return.
 */
#include "startup/ProgramLoop.h"

namespace app {

ProgramLoop::ProgramLoop() : mLoop(g_main_loop_new(nullptr, FALSE)) {}

ProgramLoop::~ProgramLoop() { g_main_loop_unref(mLoop); }

void ProgramLoop::run() { g_main_loop_run(mLoop); }

void ProgramLoop::quit(int exitStatus) {
    mStatus = exitStatus;
    g_main_loop_quit(mLoop);
}

}  // namespace app
