#pragma once

namespace app {

/// The platform's idle timer: while it is disabled the screen stays on (no blanking, no
/// screen saver) as long as the app is running. Main thread only.
class IdleTimer {
public:
    virtual ~IdleTimer() = default;

    virtual void setIdleTimerDisabled(bool disabled) = 0;
    virtual bool isIdleTimerDisabled() const = 0;

    /// The process's idle timer: the desktop session's (through the running GTK application)
    /// until another is installed.
    static IdleTimer& shared();
    /// Installs the idle timer (the caller keeps it alive); nullptr puts the desktop one back.
    static void setShared(IdleTimer* timer);
};

}  // namespace app
