#pragma once

#include <mutex>

namespace app {

/// The scheduled local notifications of the app (verse of the day, daily reminder, plan
/// reminders). The scheduling itself is not built yet: each update keeps only its place, one at
/// a time, so that callers on background threads never run two at once. Thread-safe.
class NotificationManager {
public:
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
    /// How many updates have run; for tests.
    int updateCount() const;

private:
    NotificationManager() = default;
    void runUpdate(const char* list);

    mutable std::mutex mLock;
    int mUpdates = 0;
};

}  // namespace app
