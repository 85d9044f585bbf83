#pragma once

#include <chrono>

namespace platform {
class NotificationCenterDelegate;
class SerialQueue;
}

namespace app {

class RizezivorViewController;

/// The reading screen's notification permission step, run once while the screen loads: the
/// centre's answer comes on a queue of the platform while the main thread waits for it
/// (boundedly), so everything the answer starts on the main thread is queued, never waited for.
/// One per reading screen; main thread only, except where said.
class ReadingNotificationPermission {
public:
    explicit ReadingNotificationPermission(RizezivorViewController& screen);
    ReadingNotificationPermission(const ReadingNotificationPermission&) = delete;
    ReadingNotificationPermission& operator=(const ReadingNotificationPermission&) = delete;

    /// Run once by the start-up on the main thread: makes the screen the deep-link delegate, then
    /// learns the notification permission from the centre (waiting for its answer at most
    /// notificationSettingsWaitLimit()), asks the reader when it was never asked and records
    /// the answer. True when notificationSetupSuccessful has run or will run for this load (it
    /// then opens the layout chooser when that is due), false otherwise.
    bool notificationRegister();
    /// The end of the permission step, on any thread: with permission, notifications are
    /// enabled and planned again (main queue, then a background queue); in both cases a due
    /// layout chooser opens 0.5 s later, at most once per load of the screen.
    void notificationSetupSuccessful(bool success);
    /// The centre asked for the permission; none means the process's centre.
    platform::NotificationCenterDelegate* systemNotificationCenter = nullptr;
    /// How long notificationRegister waits for the centre's answer: 5 s (tests shorten it).
    static std::chrono::milliseconds& notificationSettingsWaitLimit();
    /// The background queue on which the notification lists are planned again.
    static platform::SerialQueue& notificationResetQueue();

private:
    RizezivorViewController& mScreen;
};

}  // namespace app
