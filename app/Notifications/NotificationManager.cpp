/*
 * Plans local notifications ahead of time and keeps track of how far the planning has got. A
 * request first asks the permission centre, stores the answer in an atomic flag, then continues on
 * the main queue, where a top-up adds the days between a list's stored end and the edge of the
 * window. Each planned day goes to the scheduling centre, and the list is then written to its
 * file, as a merge when it has a base and whole when it has none. Plan reminders keep no list: the
 * pending one is replaced by whatever the reminder source answers. The permission alert and the
 * lookup of a tapped verse stand beside this flow.
 */
#include "Notifications/NotificationManager.h"

#include "ApplicationCommon/Models/Setting.h"
#include "ApplicationCommon/SupportFolders.h"
#include "DB/DBManager.h"
#include "Notifications/NotificationListFile.h"
#include "Notifications/NotificationManagerHelper.h"
#include "context/Constants.h"
#include "context/RizezivorSettings.h"
#include "context/TestSupport.h"
#include "context/Vedodurod.h"
#include "contents/VerseOfDayInfo.h"
#include "ios/AppLibraryIOS.h"
#include "common/writingsystem/WritingSystem.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NotificationCenterDelegate.h"
#include "platform/ui/ScheduledNotifications.h"
#include "platform/ui/Screen.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"

#include <chrono>
#include <cmath>
#include <string>

namespace app {

namespace {

/// The explanation alert shows this long after the request.
constexpr std::chrono::milliseconds kAuthorizationAlertDelay{100};

bool publicationUsesCloudMessaging(const Vedodurod& context) {
    return context.getConfig().getFirebaseConfig().isUsingFirebaseMessaging();
}

// Rounds to the nearest millisecond, so 2.0006 s becomes 2001 ms; truncating would turn it into
// 2000.
platform::Date toPlatformDate(const Date& date) {
    return platform::Date(std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(date.timeIntervalSince1970() * 1000))));
}

// The division by 1000 takes the date's tick count as milliseconds, the unit `toPlatformDate`
// builds it from.
Date fromPlatformDate(platform::Date date) {
    return Date(static_cast<double>(date.time_since_epoch().count()) / 1000);
}

// Compares after rounding, because a list's end was stored rounded too. Comparing the raw seconds
// could make a day already planned look slightly later than its own stored end.
bool later(const Date& a, platform::Date b) { return toPlatformDate(a) > b; }

}  // namespace

// Both ends begin at the epoch, so a top-up that runs before any reset finds all its days still to
// plan. The bases start as copies of the empty lists, which makes such a first write a merge that
// keeps the file's records. The copies rely on the lists being declared before the bases in the
// class.
NotificationManager::NotificationManager()
    : now([] { return Date::now(); }), mVerseOfDayList(platform::Date{}, {}), mDailyReminderList(platform::Date{}, {}),
      mVerseOfDayBase(mVerseOfDayList), mDailyReminderBase(mDailyReminderList) {}

NotificationManager& NotificationManager::sharedInstance() {
    // Lives until the program's static objects are destroyed, which is what lets the queued
    // lambdas and permission callbacks capture a bare `this`.
    static NotificationManager instance;
    return instance;
}

// The result can be null when no scheduler was set and the process has none, so callers test it
// before use.
platform::ScheduledNotifications* NotificationManager::scheduler() const {
    return mScheduler ? mScheduler : platform::ScheduledNotifications::current();
}

platform::NotificationCenterDelegate& NotificationManager::permissionCentre() const {
    return mPermission ? *mPermission : platform::NotificationCenterDelegate::current();
}

// Without a folder the lists live in memory only: nothing is read at a reset and `topUp` skips the
// write.
std::optional<std::filesystem::path> NotificationManager::listFolder() const {
    return mListFolder ? mListFolder : getCreateSupportDirectory(Constants::NotificationsDirectory);
}

void NotificationManager::noteUpdate(int count) {
    // Guards the counter and the thread id together, since requests may come from several threads.
    // The lists are not under this lock.
    std::scoped_lock lock(mLock);
    mUpdates += count;
    mLastUpdateThread = std::this_thread::get_id();
}

int NotificationManager::updateCount() const {
    std::scoped_lock lock(mLock);
    return mUpdates;
}

std::thread::id NotificationManager::lastUpdateThread() const {
    std::scoped_lock lock(mLock);
    return mLastUpdateThread;
}

void NotificationManager::updateNotificationStatus_onCompletion(StatusCompletion onCompletion) {
    permissionCentre().getNotificationSettings([this, onCompletion = std::move(onCompletion)](
                                                   platform::NotificationAuthorizationStatus status) {
        // A prepared launch is granted without asking the centre: its status must agree, or the
        // lists planned after the grant would turn notifications off again.
        const bool allowed = TestSupport::sharedInstance()->isTestRun() ||
                             status == platform::NotificationAuthorizationStatus::Authorized ||
                             status == platform::NotificationAuthorizationStatus::Provisional;
        // Stored before the completion is posted, so `topUpVerses` and `topUpReminders`, which
        // read the flag again on the main queue, see this answer or a newer one.
        mEnabled.store(allowed);
        platform::mainQueue().post([onCompletion, allowed] {
            if (onCompletion) onCompletion(allowed);
        });
    });
}

void NotificationManager::cancelAllNotifications() {
    // Withdraws the requests of all categories, the plan reminder included. `restartIfAhead` and
    // `schedulePlanReminder` remove by category instead, to leave the others pending.
    if (auto* centre = scheduler()) centre->removeAllPending();
}

void NotificationManager::updateVerseList() {
    noteUpdate(1);
    // The answer is ignored here because `topUpVerses` checks the stored flag itself, as it must
    // for its direct call from `resetOnMain`.
    updateNotificationStatus_onCompletion([this](bool) { topUpVerses(); });
}

void NotificationManager::updateReminderList() {
    noteUpdate(1);
    updateNotificationStatus_onCompletion([this](bool) { topUpReminders(); });
}

void NotificationManager::updatePlanList() {
    noteUpdate(1);
    updateNotificationStatus_onCompletion([this](bool allowed) {
        if (!allowed) cancelAllNotifications();
    });
    platform::mainQueue().post([this] { schedulePlanReminder(); });
}

void NotificationManager::resetUserNotificationLists(bool initialize) {
    noteUpdate(3);
    if (!initialize) cancelAllNotifications();
    updateNotificationStatus_onCompletion([this, initialize](bool allowed) {
        if (allowed) resetOnMain(initialize);
    });
}

void NotificationManager::resetOnMain(bool initialize) {
    auto context = Vedodurod::sharedInstance();
    if (!context) return;
    KAV_LOG_INFO("NotificationManager resetUserNotificationList start");
    auto folder = listFolder();
    // Gives a list its starting point before the top-up. With no file to continue from, the end is
    // set to now, so the loop in `topUp` plans only times still to come.
    auto restart = [&](UserNotificationList& list, std::optional<UserNotificationList>& base, const common::String& file) {
        if (initialize && folder && NotificationListFile::exists(*folder, file)) {
            list = NotificationListFile::read(*folder, file, toPlatformDate(now()));
        } else {
            list = UserNotificationList(toPlatformDate(now()), {});
        }
        // A list continued keeps another program's records; one started afresh replaces them.
        base = initialize ? std::optional<UserNotificationList>(list) : std::nullopt;
    };
    if (context->hasFeatureVerseOfTheDay()) {
        restart(mVerseOfDayList, mVerseOfDayBase, VerseListFile);
        topUpVerses();
    }
    if (context->hasFeatureDailyReminder()) {
        restart(mDailyReminderList, mDailyReminderBase, ReminderListFile);
        topUpReminders();
    }
    if (context->getLibrary() && !context->getLibrary()->getPlans().isEmpty()) {
        platform::mainQueue().post([this] { schedulePlanReminder(); });
    }
    // The deep-link support is told at start-up that taps may be opened (the centre is there).
    KAV_LOG_INFO("NotificationManager resetUserNotificationList complete");
}

std::pair<int, int> NotificationManager::parseHourMinute(const common::String& value) {
    if (value.isNull()) return {0, 0};
    const std::string text = value.toUtf8();
    const auto colon = text.find(':');
    if (colon == std::string::npos) return {0, 0};
    // The length limit keeps `std::stoi` within range. A part that is empty, too long or not all
    // digits counts as 0 by itself, so "7:x" gives (7, 0), while a text without a colon gives (0,
    // 0).
    auto number = [](const std::string& part) {
        if (part.empty() || part.size() > 4) return 0;
        for (char c : part)
            if (c < '0' || c > '9') return 0;
        return std::stoi(part);
    };
    const auto next = text.find(':', colon + 1);
    const int hour = number(text.substr(0, colon));
    // Stops at a second colon if there is one: in "6:45:10" the colons are at 1 and 4, so two
    // characters are taken and the seconds are dropped.
    const int minute = number(text.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
    // A time outside the day cannot be formed: the notification falls at midnight.
    if (hour > 23 || minute > 59) return {0, 0};
    return {hour, minute};
}

std::pair<int, int> NotificationManager::getFeatureHourMinute(bool featureEnabled, const common::String& featureName) const {
    if (!featureEnabled) return {0, 0};
    auto context = Vedodurod::sharedInstance();
    if (!context) return {0, 0};
    auto setting = context->getUserPreferenceSettings().getSettingByKey(featureName);
    // A setting that does not exist means midnight, the same as a text that cannot be parsed.
    return setting ? parseHourMinute(setting->getValue()) : std::pair<int, int>{0, 0};
}

void NotificationManager::topUpVerses() {
    if (!notificationsEnabled()) {
        cancelAllNotifications();
        return;
    }
    KAV_LOG_INFO("NotificationManager updateVerseList start");
    auto context = Vedodurod::sharedInstance();
    if (context && context->hasFeatureVerseOfTheDay())
        topUp(mVerseOfDayList, rizezivor::RizezivorFeatureName::VERSE_OF_THE_DAY_TIME, true);
    KAV_LOG_INFO("NotificationMananger updateVerseList end");
}

void NotificationManager::topUpReminders() {
    if (!notificationsEnabled()) {
        cancelAllNotifications();
        return;
    }
    auto context = Vedodurod::sharedInstance();
    if (context && context->hasFeatureDailyReminder())
        topUp(mDailyReminderList, rizezivor::RizezivorFeatureName::DAILY_REMINDER_TIME, false);
}

// Extends one list to 14 days from `start` and saves it. On 10 March at 09:00 with a set time of
// 08:00, today's time has passed, so the window is 11 to 24 March; with a stored end of 20 March
// 08:00 only 21 to 24 March are added. At 07:00 the window would be 10 to 23 March.
void NotificationManager::topUp(UserNotificationList& list, const common::String& timeKey, bool verses) {
    const Date current = now();
    const auto [hour, minute] = getFeatureHourMinute(true, timeKey);
    const DateComponents today = current.getDateComponents();
    auto todayAt = Date::calculateDate(today.day, today.month, today.year, hour, minute);
    // Without a valid time for today nothing is planned, and neither the list nor its file
    // changes.
    if (!todayAt) return;
    const Date start = current.timeIntervalSince1970() > todayAt->timeIntervalSince1970() ? current.incrementDate(1) : current;
    // Must come before the loop: an end too far ahead would make the loop skip all the days.
    restartIfAhead(list, verses, current, start, hour, minute);
    // Only verses need the database. If it cannot be opened the list's end stays where it is, so a
    // later top-up tries the same days again.
    const bool databaseOpen = !verses || DBManager::sharedInstance().openDb();
    if (databaseOpen) {
        for (int i = 0; i < numberOfNotifications; ++i) {
            // Each candidate is formed from the day's calendar parts and the set hour and minute,
            // not from the time of day that `start` happens to carry.
            const DateComponents day = start.incrementDate(i).getDateComponents();
            auto candidate = Date::calculateDate(day.day, day.month, day.year, hour, minute);
            // The comparison is strict, so the day that equals the stored end is not planned
            // twice, and repeated top-ups on one day add nothing.
            if (!candidate || !later(*candidate, list.lastEntryDate)) continue;
            list.lastEntryDate = toPlatformDate(*candidate);
            if (verses) {
                buildVODNotification(*candidate);
            } else {
                buildReminderNotification(*candidate);
            }
        }
        if (verses) DBManager::sharedInstance().closeDb();
    }
    if (verses) {
        // Past records can no longer be tapped; keeping them would grow the file every day.
        const platform::Date oldest = toPlatformDate(current.incrementDate(-numberOfNotifications));
        // On 24 March at 09:00 the cut is 10 March 09:00, so the record of 10 March 08:00 goes.
        // Only verses need this, since daily reminders add no records to their list.
        std::erase_if(list.notifications, [oldest](const UserNotification& n) { return n.displayDate < oldest; });
        const DateComponents last = fromPlatformDate(list.lastEntryDate).getDateComponents();
        KAV_LOG_INFO("NotificationManager updateNotificationStatus: Last display date " + std::to_string(last.month) +
                     "/" + std::to_string(last.day));
    }
    if (auto folder = listFolder()) writeList(list, verses ? mVerseOfDayBase : mDailyReminderBase, *folder,
                                              verses ? VerseListFile : ReminderListFile);
}

// Detects an end that no top-up from `start` could have produced. With `start` on 11 March and
// 08:00 set, a window ends on 24 March and the limit is 26 March 08:00; an end on 26 March is
// still accepted, one on 27 March starts the list again.
void NotificationManager::restartIfAhead(UserNotificationList& list, bool verses, const Date& current, const Date& start,
                                         int hour, int minute) {
    // A window on this clock ends at its 14th day; a zone change moves that end by less than a day.
    const DateComponents beyond = start.incrementDate(numberOfNotifications + 1).getDateComponents();
    const auto limit = Date::calculateDate(beyond.day, beyond.month, beyond.year, hour, minute);
    if (!limit || !(list.lastEntryDate > toPlatformDate(*limit))) return;
    // Planned by a clock that ran ahead: the days up to its end would get nothing.
    KAV_LOG_WARNING("NotificationManager: the window was planned by a clock ahead of this one; it starts again today");
    const platform::Date from = toPlatformDate(current);
    // Moving the end back to now makes the loop that follows plan the whole window afresh.
    list.lastEntryDate = from;
    // Records up to now stay, because their notifications may already have been shown and can
    // still be tapped. Later ones would otherwise be doubled when their days are planned again.
    std::erase_if(list.notifications, [from](const UserNotification& n) { return n.displayDate > from; });
    if (auto* centre = scheduler())
        centre->removePendingInCategory(verses ? Constants::VERSE_OF_DAY_CATEGORY : Constants::DAILY_REMINDER_CATEGORY);
    // Written whole: a merge keeps the later of two ends, the file's.
    (verses ? mVerseOfDayBase : mDailyReminderBase).reset();
}

// On a failed write both the list and its base stay as they were, so the next write carries the
// same changes again. After a successful one they are equal, which is what the next comparison
// starts from.
void NotificationManager::writeList(UserNotificationList& list, std::optional<UserNotificationList>& base,
                                    const std::filesystem::path& folder, const common::String& file) {
    if (!base) {
        if (NotificationListFile::write(list, folder, file)) base = list;
        return;
    }
    if (auto written = NotificationListFile::writeChanges(list, *base, folder, file)) {
        // Copied before the move below, which leaves `written` without its content. The list may
        // now also hold records that another program wrote.
        list = *written;
        base = std::move(*written);
    }
}

// Called by `topUp` between opening and closing the database. A day for which no verse is found
// gets neither a record nor a request.
void NotificationManager::buildVODNotification(const Date& date) {
    auto context = Vedodurod::sharedInstance();
    auto verse = context ? context->getVOD(date) : std::nullopt;
    if (!verse) return;
    UserNotification record(createNotificationIdentifier(date, u"VOD"), verse->refString, verse->title, verse->text,
                            toPlatformDate(date));
    // Kept in the list so that `getVerseOfDay_identifier` can find the verse again when its
    // notification is tapped.
    mVerseOfDayList.notifications.push_back(record);
    sendNotification(record, Constants::VERSE_OF_DAY_CATEGORY);
}

void NotificationManager::buildReminderNotification(const Date& date) {
    auto context = Vedodurod::sharedInstance();
    if (!context) return;
    // The record only carries the request to `sendNotification`. It is not added to the list,
    // where the daily reminders leave no trace but the moved end.
    UserNotification record(createNotificationIdentifier(date, u"DAILY"), u"", context->getDailyReminderTitleString(),
                            context->getDailyReminderTextString(), toPlatformDate(date));
    sendNotification(record, Constants::DAILY_REMINDER_CATEGORY);
}

// Without a source the pending reminder is left alone. With one, the earlier reminder is withdrawn
// even when there is no next date or plan, so a finished plan stops reminding.
void NotificationManager::schedulePlanReminder() {
    if (!mPlanReminders) return;
    const PlanReminder next = mPlanReminders();
    // The reminder replaces the earlier one, whose plan or time may have changed.
    if (auto* centre = scheduler()) centre->removePendingInCategory(Constants::PLAN_REMINDER_CATEGORY);
    if (next.date && next.plan) buildPlanNotification(fromPlatformDate(*next.date), *next.plan);
}

common::String NotificationManager::planReminderText(const rizezivor::Plan& plan) const {
    auto context = Vedodurod::sharedInstance();
    if (!context) return u"";
    common::String passages(u"");
    if (auto day = plan.getNextUncompletedPlanDay()) {
        auto collection = context->getLibrary() ? context->getLibrary()->getCurrentBookCollection() : nullptr;
        for (const auto& item : day->getUncompletedItems()) {
            // Items without a reference have nothing to display and are left out of the text.
            if (!item || !item->hasReference()) continue;
            // Set only between passages: two of them give "A; B", a single one has no separator.
            if (!passages.isEmpty()) passages = passages + u"; ";
            if (collection)
                passages = passages + context->getLibrary()->getReferenceDisplayString(collection.get(), *item->getReference(), false);
        }
    }
    return context->getPlanReminderTextString() + passages;
}

void NotificationManager::buildPlanNotification(const Date& date, const rizezivor::Plan& plan) {
    auto context = Vedodurod::sharedInstance();
    if (!context) return;
    auto language = context->getConfig().getCurrentInterfaceLanguage();
    // Without an interface language a null code is passed, which leaves the choice to the plan
    // title's own default or first text.
    const common::String title = plan.getTitle().getStringForLanguageOrDefaultOrFirst(
        language ? language->getCode() : common::String());
    // The plan's id takes the place of the app's name in the identifier, so reminders of two plans
    // on the same day differ.
    UserNotification record(createNotificationIdentifier(date, u"PLAN", plan.getId()), u"",
                            title.isNull() ? common::String(u"") : title, planReminderText(plan), toPlatformDate(date));
    sendNotification(record, Constants::PLAN_REMINDER_CATEGORY);
}

// For 9 March and kind VOD the result ends in "VOD 3 9". There is no year, so identifiers come
// round again after twelve months; the verse list stays unambiguous because `topUp` drops old
// records. Only a null plan id selects the app's name, an empty one does not.
common::String NotificationManager::createNotificationIdentifier(const Date& date, const common::String& kind,
                                                                 const common::String& planId) {
    const DateComponents parts = date.getDateComponents();
    const common::String name = planId.isNull() ? Vedodurod::getAppName() : planId;
    return name + u" " + kind + u" " + common::String::number(parts.month) + u" " + common::String::number(parts.day);
}

void NotificationManager::sendNotification(const UserNotification& notification, const common::String& categoryName) {
    // The parts serve the log line alone; the request itself carries the full date.
    const DateComponents parts = fromPlatformDate(notification.displayDate).getDateComponents();
    KAV_LOG_DEBUG("SENDNOTIFICATION components: " + std::to_string(parts.year) + "-" + std::to_string(parts.month) +
                  "-" + std::to_string(parts.day) + " " + std::to_string(parts.hour) + ":" + std::to_string(parts.minute));
    auto* centre = scheduler();
    if (!centre) {
        KAV_LOG_WARNING("NotificationManager sendNotification: Error on adding notification: no scheduling centre");
        return;
    }
    centre->add({{notification.identifier, categoryName, notification.title, notification.text}, notification.displayDate});
}

// Looks in memory first and in the file second. The file's list stays local to this call, so a
// lookup changes neither the held list nor the base that later writes are compared with.
std::optional<UserNotification> NotificationManager::getVerseOfDay_identifier(const common::String& identifier) const {
    KAV_LOG_INFO("NotificationManager: Get verse of day: Identifier " + identifier.toUtf8());
    for (const auto& record : mVerseOfDayList.notifications) {
        if (record.identifier == identifier) {
            KAV_LOG_INFO("Found verse of day notification");
            return record;
        }
    }
    if (auto folder = listFolder(); folder && NotificationListFile::exists(*folder, VerseListFile)) {
        const UserNotificationList stored = NotificationListFile::read(*folder, VerseListFile, toPlatformDate(now()));
        for (const auto& record : stored.notifications) {
            if (record.identifier == identifier) {
                KAV_LOG_INFO("Found verse of day notification in the list file");
                return record;
            }
        }
    }
    KAV_LOG_INFO("Failed to find verse of day notification");
    return std::nullopt;
}

bool NotificationManager::notificationsRequired() const {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return false;
    if (context->hasFeatureDailyReminder() || context->hasFeatureVerseOfTheDay()) return true;
    if (publicationUsesCloudMessaging(*context)) return true;
    return !context->getLibrary()->getPlans().isEmpty();
}

// Differs from `notificationsRequired` in leaving out reading plans: a publication with plans only
// asks for permission but does not warn when it is off.
bool NotificationManager::notificationWarningRequired() const {
    if (notificationsEnabled()) return false;
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return false;
    return context->hasFeatureVerseOfTheDay() || context->hasFeatureDailyReminder() ||
           publicationUsesCloudMessaging(*context);
}

void NotificationManager::requestNotificationAuthorization(const std::weak_ptr<platform::Screen>& screen,
                                                           AuthorizationCompletion completion) {
    if (TestSupport::sharedInstance()->isTestRun()) {
        if (completion) completion(true);
        return;
    }
    // Nothing to ask for: the caller hears it at once, so a waiting start-up or screen goes on.
    if (!notificationsRequired()) {
        if (completion) completion(false);
        return;
    }
    // The lambda holds the screen weakly, so waiting for the alert does not keep a closed screen
    // alive. If it has gone by then, the completion is not called either.
    platform::mainQueue().postDelayed(kAuthorizationAlertDelay, [this, screen, completion = std::move(completion)] {
        if (auto shown = screen.lock()) showAuthorizationAlert(shown, completion);
    });
}

void NotificationManager::showAuthorizationAlert(const std::shared_ptr<platform::Screen>& screen,
                                                 AuthorizationCompletion completion) {
    auto context = Vedodurod::sharedInstance();
    // Without a loaded library the alert falls back to fixed English texts, so it can be shown
    // before a publication is ready.
    const bool loaded = context && context->getLibrary();
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = loaded ? context->getNotificationsHeaderString() : common::String(u"Notifications");
    alert->message = loaded ? context->getNotificationSettingsWarningString()
                            : common::String(u"Please allow this app to send notifications.");
    alert->actions.push_back({loaded ? context->getOKString() : common::String(u"OK"),
                              platform::AlertController::ActionStyle::Default, [this, completion] {
                                  // The system's question is asked only once the button is
                                  // pressed. The completion is captured by value because this runs
                                  // long after the enclosing method has returned.
                                  permissionCentre().requestAuthorization(
                                      platform::NotificationAuthorizationAlert |
                                          platform::NotificationAuthorizationSound |
                                          platform::NotificationAuthorizationBadge,
                                      [this, completion](bool granted) {
                                          if (granted) {
                                              KAV_LOG_INFO("Notification permission Granted");
                                          } else {
                                              // A refusal takes effect at once. A grant leaves the
                                              // flag as it was;
                                              // `updateNotificationStatus_onCompletion` is what
                                              // turns it on, from the centre's own status.
                                              mEnabled.store(false);
                                              KAV_LOG_INFO("Notification Permission Refused");
                                          }
                                          if (completion) completion(granted);
                                      });
                              }});
    screen->present(alert, true);
}

void NotificationManager::requestRemoteNotificationAuthorization() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary() || !publicationUsesCloudMessaging(*context)) {
        KAV_LOG_DEBUG("NotificationManager: the publication uses no cloud messaging");
        return;
    }
    NotificationManagerHelper::handleRequestRemoteNotificationAuthorization(true);
    // Casting the address gives null when the application object does not support remote
    // registration, where casting a reference would throw. The outcome decides only whether the
    // log line is written.
    if (!dynamic_cast<platform::RemoteNotificationRegistration*>(&platform::Application::shared())) {
        KAV_LOG_INFO("NotificationManager: cloud messaging is not available on this desktop");
    }
}

}  // namespace app
