#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
class Screen;
}

namespace app {

/// The scheduled local notifications of the app (verse of the day, daily reminder, plan
/// reminders) and the permission to show them. The scheduling itself is not built yet: each
/// update keeps only its place, one at a time, so that callers on background threads never run
/// two at once. Thread-safe.
class NotificationManager {
public:
    using AuthorizationCompletion = std::function<void(bool granted)>;

    static NotificationManager& sharedInstance();

    /// Refreshes the permission state, then tops up the verse-of-the-day notifications.
    void updateVerseList();
    /// Refreshes the permission state, then tops up the daily reminders.
    void updateReminderList();
    /// Refreshes the permission state, then reschedules the plan reminders.
    void updatePlanList();
    /// Unless initializing, drops the pending notifications; then plans the verse-of-the-day,
    /// daily-reminder and plan notifications again from the current settings.
    void resetUserNotificationLists(bool initialize);
    /// How many updates have run, and the thread of the last one; for tests.
    int updateCount() const;
    std::thread::id lastUpdateThread() const;

    /// True when the publication has the daily-reminder or verse-of-the-day feature, uses cloud
    /// messaging or has a reading plan. False without a loaded publication.
    bool notificationsRequired() const;
    /// Asks the reader for notification permission. In a prepared (test) launch the completion
    /// gets true at once. Otherwise, only when notifications are required: 0.1 s later, on the
    /// main queue, an alert on the screen explains why, and its button asks the platform's
    /// notification centre; the completion gets the answer on the centre's queue. When none are
    /// required, or the screen has gone, nothing happens and the completion is never called.
    /// Any thread.
    void requestNotificationAuthorization(const std::weak_ptr<platform::Screen>& screen,
                                          AuthorizationCompletion completion);
    /// Records whether notifications are allowed.
    void setNotificationsEnabled(bool enabled);
    /// Whether notifications were recorded as allowed (false until recorded).
    bool notificationsEnabled() const;
    /// Registers for remote notifications when the publication uses cloud messaging; the desktop
    /// has no such service, which is logged. Main thread.
    void requestRemoteNotificationAuthorization();

private:
    NotificationManager() = default;
    void runUpdate(const char* list);
    void showAuthorizationAlert(const std::shared_ptr<platform::Screen>& screen, AuthorizationCompletion completion);

    mutable std::mutex mLock;
    int mUpdates = 0;
    std::thread::id mLastUpdateThread;
    bool mEnabled = false;
};

}  // namespace app
