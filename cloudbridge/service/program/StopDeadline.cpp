/*
 * Starts a thread that waits for whichever comes first: the destructor's flag, set under the
 * mutex, which lets it return and be joined, or the deadline, at which it ends the process.
 */
#include "cloudbridge/service/program/StopDeadline.h"

#include <unistd.h>

#include <cstring>

namespace cloudbridge::service {

StopDeadline::StopDeadline(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    mThread = std::thread([this, deadline] {
        std::unique_lock lock(mMutex);
        // The predicate covers a flag set before the wait began, and spurious wakes.
        if (mDone.wait_until(lock, deadline, [this] { return mEnded; })) return;
        // Written at once, past the log's own thread, which may be what waits.
        static const char line[] = "cloudbridge-service: the stop passed its deadline; ending with work still under way\n";
        if (::write(STDERR_FILENO, line, std::strlen(line)) < 0) {}
        // Unlike exit, this runs no atexit handlers or static destructors, which might wait
        // themselves.
        _exit(0);
    });
}

StopDeadline::~StopDeadline() {
    {
        std::lock_guard lock(mMutex);
        mEnded = true;
    }
    mDone.notify_all();
    mThread.join();
}

}  // namespace cloudbridge::service
