#pragma once

#include "ApplicationCommon/Extensions/DateExtensions.h"
#include "Notifications/UserNotificationList.h"
#include "common/dates/DateUtils.h"
#include "context/Constants.h"
#include "interfaces/AppDelegate.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform {
class NotificationCenterDelegate;
class ScheduledNotifications;
class Screen;
}

namespace rizezivor {
class Plan;
}

namespace app {

/// The app's local notifications: the next 14 days of verse-of-the-day and daily-reminder
/// notifications, the next plan reminder, and the permission to show them. Requests go to the
/// process's scheduling centre (platform::ScheduledNotifications), which shows them while the
/// app runs and keeps them across a restart. A window whose end lies past what today's clock can
/// plan (planned while the clock ran ahead) starts again from today. The application context is
/// read at each use, so a publication switch is followed. Permission answers may arrive on any
/// thread; the scheduling itself runs on the main queue, so the two lists need no lock.
class NotificationManager : public NotificationListsReset {
public:
    using AuthorizationCompletion = std::function<void(bool granted)>;
    using StatusCompletion = std::function<void(bool enabled)>;
    /// The earliest next plan reminder over all plans, with its plan; none of either for none.
    struct PlanReminder {
        std::optional<common::Date> date;
        std::shared_ptr<rizezivor::Plan> plan;
    };
    /// Reloads the plans' state and answers their next reminder (the plan service, set at start).
    using PlanReminderSource = std::function<PlanReminder()>;
    static constexpr int numberOfNotifications = 14;
    inline static const common::String& VerseListFile = Constants::VerseNotificationsFile;
    inline static const common::String& ReminderListFile = Constants::ReminderNotificationsFile;

    static NotificationManager& sharedInstance();

    /// Asks the permission state, records it, then calls the completion on the main queue.
    void updateNotificationStatus_onCompletion(StatusCompletion onCompletion);
    /// Refreshes the permission state, then tops up the verse-of-the-day window.
    void updateVerseList();
    /// Refreshes the permission state, then tops up the daily-reminder window.
    void updateReminderList();
    /// Refreshes the permission state and schedules the next plan reminder in place of the
    /// earlier one.
    void updatePlanList();
    /// Unless initializing, drops every pending request and starts both windows afresh; with
    /// initialize, continues the windows from the list files. Then tops up what the publication
    /// offers and updates the plan reminder. Any thread.
    void resetUserNotificationLists(bool initialize);
    /// The application delegate's call after a tapped plan reminder: the same reset, so the next
    /// reminder is scheduled in place of the one that fired.
    void resetUserNotificationLists_initialize(bool initialize) override { resetUserNotificationLists(initialize); }
    /// The verse-of-the-day record of the identifier, from this run or, when this run has not
    /// read the list yet (a tap soon after a start, or the feature's window not kept this run),
    /// from the list file.
    std::optional<UserNotification> getVerseOfDay_identifier(const common::String& identifier) const;
    /// How many updates were asked for, and the thread of the last request; for tests.
    int updateCount() const;
    std::thread::id lastUpdateThread() const;

    /// True when the publication has the daily-reminder or verse-of-the-day feature, uses cloud
    /// messaging or has a reading plan. False without a loaded publication.
    bool notificationsRequired() const;
    /// Whether the settings must warn that notifications are off (plans do not count).
    bool notificationWarningRequired() const;
    /// Asks the reader for notification permission. In a prepared (test) launch the completion
    /// gets true at once. Otherwise, only when notifications are required: 0.1 s later, on the
    /// main queue, an alert on the screen explains why, and its button asks the notification
    /// centre; the completion gets the answer on the centre's queue. When none are required the
    /// completion gets false at once, on the caller's thread, and nothing is shown. When the
    /// screen has gone before the alert, nothing happens. Any thread.
    void requestNotificationAuthorization(const std::weak_ptr<platform::Screen>& screen,
                                          AuthorizationCompletion completion);
    void setNotificationsEnabled(bool enabled) { mEnabled.store(enabled); }
    bool notificationsEnabled() const { return mEnabled.load(); }
    bool getNotificationsEnabled() const { return notificationsEnabled(); }
    /// Registers for remote notifications when the publication uses cloud messaging; the desktop
    /// has no such service, which is logged. Main thread.
    void requestRemoteNotificationAuthorization();

    /// "<app name> <kind> <month> <day>" in the local calendar; a plan reminder's starts with
    /// its plan id instead, as the plan service reads it back.
    static common::String createNotificationIdentifier(const Date& date, const common::String& kind,
                                                       const common::String& planId = common::String());
    /// The hour and minute of a time text "H:M[:...]"; (0, 0) for a text without two parts,
    /// a part that is no number, or a time outside the day.
    static std::pair<int, int> parseHourMinute(const common::String& value);
    /// The text of a plan reminder: the message followed by the day's passages.
    common::String planReminderText(const rizezivor::Plan& plan) const;

    /// Replaceable seams (tests): the scheduler, the permission centre, the lists' folder, the clock.
    void setScheduler(platform::ScheduledNotifications* scheduler) { mScheduler = scheduler; }
    void setSystemNotificationCenter(platform::NotificationCenterDelegate* centre) { mPermission = centre; }
    void setListFolder(std::optional<std::filesystem::path> folder) { mListFolder = std::move(folder); }
    void setPlanReminderSource(PlanReminderSource source) { mPlanReminders = std::move(source); }
    std::function<Date()> now;
    const UserNotificationList& verseOfDayList() const { return mVerseOfDayList; }
    const UserNotificationList& dailyReminderList() const { return mDailyReminderList; }

private:
    NotificationManager();
    void noteUpdate(int count);
    platform::ScheduledNotifications* scheduler() const;
    platform::NotificationCenterDelegate& permissionCentre() const;
    std::optional<std::filesystem::path> listFolder() const;
    void cancelAllNotifications();
    void sendNotification(const UserNotification& notification, const common::String& categoryName);
    void topUpVerses();
    void topUpReminders();
    void topUp(UserNotificationList& list, const common::String& timeKey, bool verses);
    /// Starts the list again from now, its pending requests withdrawn, when its end lies past
    /// any window a top-up from `start` plans (a clock that ran ahead and was set right).
    void restartIfAhead(UserNotificationList& list, bool verses, const Date& current, const Date& start, int hour,
                        int minute);
    /// Writes the list's changes since its base (whole when it has none) and takes what was written.
    static void writeList(UserNotificationList& list, std::optional<UserNotificationList>& base,
                          const std::filesystem::path& folder, const common::String& file);
    void schedulePlanReminder();
    void buildVODNotification(const Date& date);
    void buildReminderNotification(const Date& date);
    void buildPlanNotification(const Date& date, const rizezivor::Plan& plan);
    std::pair<int, int> getFeatureHourMinute(bool featureEnabled, const common::String& featureName) const;
    /// Starts the lists again (from their files with `initialize`) and plans them; called once
    /// the centre said notifications are allowed, on the main queue.
    void resetOnMain(bool initialize);
    void showAuthorizationAlert(const std::shared_ptr<platform::Screen>& screen, AuthorizationCompletion completion);

    mutable std::mutex mLock;
    int mUpdates = 0;
    std::thread::id mLastUpdateThread;
    std::atomic<bool> mEnabled{false};
    UserNotificationList mVerseOfDayList;
    UserNotificationList mDailyReminderList;
    /// Each list as this process last read or wrote it, so that a write carries only its own
    /// changes onto the file another program may write too; none for a list started afresh,
    /// which is written whole.
    std::optional<UserNotificationList> mVerseOfDayBase;
    std::optional<UserNotificationList> mDailyReminderBase;
    platform::ScheduledNotifications* mScheduler = nullptr;
    platform::NotificationCenterDelegate* mPermission = nullptr;
    std::optional<std::filesystem::path> mListFolder;
    PlanReminderSource mPlanReminders;
};

}  // namespace app
