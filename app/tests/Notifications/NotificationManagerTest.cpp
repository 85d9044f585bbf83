// The notification manager's 14-day windows on a wired context with a test clock, a permission
// centre that answers at once and a scheduling centre of its own: what is scheduled when, top-ups
// that add each day once, the restart from the list files, a window planned by a clock that ran
// ahead, denied permission, a tapped plan reminder, time texts, and a day whose local midnight
// does not exist.
#include "../support/ScopedTimeZone.h"
#include "../support/TempFolder.h"
#include "../support/WiredContext.h"

#include "ApplicationCommon/BundleInfo.h"
#include "context/RizezivorSetting.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/settings/UserPreferenceSettingType.h"
#include "context/RizezivorSettings.h"
#include "interfaces/AppDelegate.h"
#include "Notifications/NotificationListFile.h"
#include "Notifications/NotificationManager.h"
#include "platform/ui/FakeLocalNotifications.h"
#include "platform/ui/NotificationCenterDelegate.h"
#include "platform/ui/ScheduledNotifications.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>

#include <algorithm>


namespace app {
namespace {

using namespace std::chrono_literals;
using common::String;

/// A permission centre that answers at once on the asking thread, so that every step of the
/// manager is on the main queue when the call returns.
class ImmediateCentre : public platform::NotificationCenterDelegate {
public:
    void getNotificationSettings(SettingsCompletion completion) override {
        ++asks;
        completion(status);
    }
    void requestAuthorization(unsigned, AuthorizationCompletion completion) override { completion(true); }
    void setStatus(platform::NotificationAuthorizationStatus value) { status = value; }
    platform::NotificationAuthorizationStatus status = platform::NotificationAuthorizationStatus::NotDetermined;
    /// How often the settings were asked for.
    int asks = 0;
};

class NotificationManagerTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        auto genesis = std::make_shared<rizezivor::Book>();
        genesis->setBookId(u"GEN");
        genesis->setName(u"Genesis");
        library->addBookCollection(u"C01")->addBook(genesis);
        wireContext();
        BundleInfo::setValues({{u"CFBundleDisplayName", platform::Value(String(u"Lamp"))}});
        context->configSetFeature_feature_value(u"daily-reminder", u"true");
        context->configSetFeature_feature_value(u"verse-of-the-day", u"false");
        mCentre.setStatus(platform::NotificationAuthorizationStatus::Authorized);
        mScheduled = std::make_unique<platform::ScheduledNotifications>(
            mShown, mFolder.path / "pending.data", 60min, [this] {
                return platform::Date(std::chrono::milliseconds(static_cast<std::int64_t>(mClock * 1000)));
            });
        NotificationManager& manager = NotificationManager::sharedInstance();
        manager.setScheduler(mScheduled.get());
        manager.setSystemNotificationCenter(&mCentre);
        manager.setListFolder(mFolder.path);
        manager.now = [this] { return Date(mClock); };
    }
    void TearDown() override {
        settle();
        NotificationManager& manager = NotificationManager::sharedInstance();
        manager.setScheduler(nullptr);
        manager.setSystemNotificationCenter(nullptr);
        manager.setListFolder(std::nullopt);
        manager.setPlanReminderSource({});
        manager.now = [] { return Date::now(); };
        BundleInfo::setValues({});
        unwire();
    }
    /// Runs the main-queue steps the permission answers started.
    void settle() { queue.runPending(); }
    std::vector<String> pendingIds() const {
        std::vector<String> ids;
        for (const auto& p : mScheduled->pending()) ids.push_back(p.notification.identifier);
        return ids;
    }
    static std::vector<String> dailyIds(int month, int firstDay, int count) {
        std::vector<String> ids;
        for (int d = firstDay; d < firstDay + count; ++d)
            ids.push_back(u"Lamp DAILY " + String::number(month) + u" " + String::number(d));
        return ids;
    }

    testsupport::ScopedTimeZone mZone{"UTC"};
    testsupport::TempFolder mFolder{"kav-notifications"};
    ImmediateCentre mCentre;
    platform::FakeLocalNotifications mShown;
    std::unique_ptr<platform::ScheduledNotifications> mScheduled;
    double mClock = 1'749'945'600 + 8 * 3600;  // 2025-06-15 08:00 UTC
};

TEST_F(NotificationManagerTest, TheDailyWindowRunsFourteenDaysAndEachTopUpAddsOnlyNewDays) {
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.resetUserNotificationLists(false);
    settle();
    // No time is set: the reminders fall at 00:00, which has passed today.
    EXPECT_EQ(pendingIds(), dailyIds(6, 16, 14));
    const auto first = mScheduled->pending().front();
    EXPECT_EQ(first.fireDate.time_since_epoch(), std::chrono::seconds(1'749'945'600 + 86'400));
    EXPECT_EQ(first.notification.category, u"daily");
    EXPECT_EQ(first.notification.title, context->getDailyReminderTitleString());
    manager.updateReminderList();
    settle();
    EXPECT_EQ(pendingIds().size(), 14u) << "a second top-up on the same day adds nothing";
    mClock += 86'400;
    manager.updateReminderList();
    settle();
    // The 16th's reminder has shown at its time; the window gained one new day, the 14th ahead.
    ASSERT_EQ(mShown.shown().size(), 1u);
    EXPECT_EQ(mShown.shown()[0].identifier, u"Lamp DAILY 6 16");
    auto ids = pendingIds();
    ASSERT_EQ(ids.size(), 14u);
    EXPECT_EQ(ids.front(), u"Lamp DAILY 6 17");
    EXPECT_EQ(ids.back(), u"Lamp DAILY 6 30");
    // The list file holds the window's end for the next start.
    auto stored = NotificationListFile::read(mFolder.path, NotificationManager::ReminderListFile, platform::Date{});
    EXPECT_EQ(stored.lastEntryDate, mScheduled->pending().back().fireDate);
}

TEST_F(NotificationManagerTest, AStartContinuesFromTheFilesAndAResetStartsAgain) {
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.resetUserNotificationLists(false);
    settle();
    ASSERT_EQ(pendingIds().size(), 14u);
    manager.resetUserNotificationLists(true);
    settle();
    EXPECT_EQ(pendingIds().size(), 14u) << "nothing cancelled, nothing scheduled twice";
    std::filesystem::remove(mFolder.path / "DailyReminderNotifications.plist");
    mScheduled->removeAllPending();
    manager.resetUserNotificationLists(true);
    settle();
    EXPECT_EQ(pendingIds(), dailyIds(6, 16, 14)) << "without the file the whole window, same identifiers";
}

// A reset asks the centre once: the lists it plans (reminders and the plan's) go by that answer.
// A clock that ran ahead and was set right: the window it planned lies past anything today's clock
// can plan, so the days up to it would get no reminder. The window starts again from today, at the
// next start and at the next top-up alike, and its requests of the clock's future are withdrawn;
// a zone change, whose dates lie less than a day away, keeps its window.
TEST_F(NotificationManagerTest, AWindowPlannedByAClockRunningAheadStartsAgainOnceTheClockIsRight) {
    NotificationManager& manager = NotificationManager::sharedInstance();
    const double today = mClock;
    const struct {
        const char* name;
        double ahead;
        bool atStart;
    } cases[] = {
        {"a week ahead, then a start", 7 * 86'400.0, true},
        {"a year ahead, then a top-up", 365 * 86'400.0, false},
        {"three days ahead, then a top-up", 3 * 86'400.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mScheduled->removeAllPending();
        mClock = today + c.ahead;
        manager.resetUserNotificationLists(false);
        settle();
        ASSERT_EQ(pendingIds().size(), 14u);
        mClock = today;
        if (c.atStart) manager.resetUserNotificationLists(true);
        else manager.updateReminderList();
        settle();
        EXPECT_EQ(pendingIds(), dailyIds(6, 16, 14)) << "the next fourteen days, none of the clock's future";
        // The identifiers name no year: the days are checked by their instants.
        const auto pending = mScheduled->pending();
        ASSERT_EQ(pending.size(), 14u);
        EXPECT_EQ(pending.front().fireDate.time_since_epoch(), std::chrono::seconds(1'749'945'600 + 86'400));
        EXPECT_EQ(pending.back().fireDate.time_since_epoch(), std::chrono::seconds(1'749'945'600 + 14 * 86'400));
        auto stored = NotificationListFile::read(mFolder.path, NotificationManager::ReminderListFile, platform::Date{});
        EXPECT_EQ(stored.lastEntryDate, mScheduled->pending().back().fireDate) << "the file ends where the window does";
    }
    // Planned in the zone furthest west, topped up in the zone furthest east: the same window.
    mScheduled->removeAllPending();
    {
        testsupport::ScopedTimeZone west("Etc/GMT+12");
        manager.resetUserNotificationLists(false);
        settle();
    }
    const auto planned = mScheduled->pending();
    ASSERT_EQ(planned.size(), 14u);
    testsupport::ScopedTimeZone east("Pacific/Kiritimati");
    manager.updateReminderList();
    settle();
    const auto after = mScheduled->pending();
    ASSERT_GE(after.size(), planned.size());
    EXPECT_TRUE(std::equal(planned.begin(), planned.end(), after.begin())) << "a zone change withdraws nothing";
}

TEST_F(NotificationManagerTest, AResetAsksForThePermissionOnceAndPlansEveryList) {
    auto plan = context->getLibrary()->getPlans().add(u"plan-7");
    plan->getTitle().addOrModifyDefault(u"Genesis in a week");
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.setPlanReminderSource([&] {
        return NotificationManager::PlanReminder{
            common::Date(std::chrono::milliseconds(static_cast<std::int64_t>((mClock + 3600) * 1000))), plan};
    });
    manager.resetUserNotificationLists(false);
    settle();
    EXPECT_EQ(mCentre.asks, 1);
    auto ids = pendingIds();
    ASSERT_EQ(ids.size(), 15u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), String(u"plan-7 PLAN 6 15")), 1);
}

TEST_F(NotificationManagerTest, DeniedPermissionCancelsEverythingPending) {
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.resetUserNotificationLists(false);
    settle();
    ASSERT_FALSE(pendingIds().empty());
    mCentre.setStatus(platform::NotificationAuthorizationStatus::Denied);
    manager.updateReminderList();
    settle();
    EXPECT_TRUE(pendingIds().empty());
    EXPECT_FALSE(manager.notificationsEnabled());
    EXPECT_TRUE(manager.notificationWarningRequired());
    mCentre.setStatus(platform::NotificationAuthorizationStatus::Provisional);
    manager.updateReminderList();
    settle();
    EXPECT_TRUE(manager.notificationsEnabled()) << "provisional counts as allowed";
    EXPECT_FALSE(manager.notificationWarningRequired());
}

TEST_F(NotificationManagerTest, ATappedVerseOfTheDayIsFoundAfterARestart) {
    context->configSetFeature_feature_value(u"verse-of-the-day", u"true");
    const platform::Date day{std::chrono::seconds(1'750'060'800)};
    UserNotificationList stored(day, {UserNotification(u"Lamp VOD 6 16", u"JHN.11.35", u"Verse", u"Jesus wept.", day)});
    ASSERT_TRUE(NotificationListFile::write(stored, mFolder.path, NotificationManager::VerseListFile));
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.resetUserNotificationLists(true);
    settle();
    auto found = manager.getVerseOfDay_identifier(u"Lamp VOD 6 16");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->reference, u"JHN.11.35");
    EXPECT_FALSE(manager.getVerseOfDay_identifier(u"lamp VOD 6 16")) << "compared exactly";
}

// Another program over the data folder writes the list between this one's reads and writes: its
// records stay in the file, and a tap on its notification finds its verse here too.
TEST_F(NotificationManagerTest, AnotherProgramsVersesWrittenMeanwhileStayInTheListFile) {
    context->configSetFeature_feature_value(u"verse-of-the-day", u"true");
    const platform::Date day{std::chrono::seconds(1'750'060'800)};
    const UserNotification ours(u"Lamp VOD 6 16", u"JHN.11.35", u"Verse", u"Jesus wept.", day);
    ASSERT_TRUE(NotificationListFile::write(UserNotificationList(day, {ours}), mFolder.path, NotificationManager::VerseListFile));
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.resetUserNotificationLists(true);
    settle();
    const UserNotification theirs(u"Lamp VOD 6 30", u"PSA.23.1", u"Verse", u"The Lord is my shepherd.",
                                  day + std::chrono::hours(24 * 14));
    auto onDisk = NotificationListFile::read(mFolder.path, NotificationManager::VerseListFile, platform::Date{});
    onDisk.notifications.push_back(theirs);
    onDisk.lastEntryDate = theirs.displayDate;
    ASSERT_TRUE(NotificationListFile::write(onDisk, mFolder.path, NotificationManager::VerseListFile));
    mClock += 86'400;
    manager.updateVerseList();
    settle();
    const auto stored = NotificationListFile::read(mFolder.path, NotificationManager::VerseListFile, platform::Date{});
    EXPECT_NE(std::find(stored.notifications.begin(), stored.notifications.end(), theirs), stored.notifications.end());
    EXPECT_NE(std::find(stored.notifications.begin(), stored.notifications.end(), ours), stored.notifications.end());
    EXPECT_GE(stored.lastEntryDate, theirs.displayDate) << "the window's end moves back for no program";
    const auto found = manager.getVerseOfDay_identifier(u"Lamp VOD 6 30");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->reference, u"PSA.23.1");
}

// A tap soon after a start comes before the start's reset has read the list (or in a run that
// keeps no verse window): the record is read from the list file.
TEST_F(NotificationManagerTest, AVerseTappedBeforeTheListIsReadIsFoundInTheFile) {
    const platform::Date day{std::chrono::seconds(1'750'060'800)};
    UserNotificationList stored(day, {UserNotification(u"Lamp VOD 6 17", u"PSA.23.1", u"Verse", u"The Lord is my shepherd.", day)});
    ASSERT_TRUE(NotificationListFile::write(stored, mFolder.path, NotificationManager::VerseListFile));
    NotificationManager& manager = NotificationManager::sharedInstance();
    auto found = manager.getVerseOfDay_identifier(u"Lamp VOD 6 17");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->reference, u"PSA.23.1");
    EXPECT_FALSE(manager.getVerseOfDay_identifier(u"Lamp VOD 6 18")) << "a day the file does not hold";
    std::filesystem::remove(mFolder.path / NotificationManager::VerseListFile.toUtf8());
    EXPECT_FALSE(manager.getVerseOfDay_identifier(u"Lamp VOD 6 17")) << "no file: not found, nothing made up";
}

TEST_F(NotificationManagerTest, TimeTextsAndIdentifiers) {
    const std::vector<std::pair<String, std::pair<int, int>>> cases = {
        {u"07:30", {7, 30}}, {u"7", {0, 0}},      {u"07:30:15", {7, 30}}, {u"24:00", {0, 0}},
        {u"ab:10", {0, 10}}, {u"", {0, 0}},       {u"23:59", {23, 59}},   {u"-1:30", {0, 30}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(NotificationManager::parseHourMinute(text), expected) << text.toUtf8();
    const Date date(1'749'945'600 + 3600);
    EXPECT_EQ(NotificationManager::createNotificationIdentifier(date, u"VOD"), u"Lamp VOD 6 15");
    EXPECT_EQ(NotificationManager::createNotificationIdentifier(date.incrementDate(365), u"VOD"), u"Lamp VOD 6 15")
        << "no year";
    EXPECT_EQ(NotificationManager::createNotificationIdentifier(date, u"PLAN", u"plan-7"), u"plan-7 PLAN 6 15")
        << "the plan service reads the plan id from the first word";
}

TEST_F(NotificationManagerTest, ThePlanReminderNamesTheDaysPassagesAndReplacesTheEarlierOne) {
    auto plan = std::make_shared<rizezivor::Plan>();
    plan->setId(u"plan-7");
    plan->getTitle().addOrModifyDefault(u"Genesis in a week");
    auto day = plan->addDay(1);
    for (int chapter : {1, 2}) {
        day->addReferenceItem(std::make_shared<rizezivor::Reference>(u"C01", u"GEN", chapter));
    }
    day->addNotesItem();
    double reminder = mClock + 3600;
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.setPlanReminderSource([&] {
        return NotificationManager::PlanReminder{
            common::Date(std::chrono::milliseconds(static_cast<std::int64_t>(reminder * 1000))), plan};
    });
    manager.updatePlanList();
    settle();
    reminder += 86'400;  // the plan's reminder moved to the next day
    manager.updatePlanList();
    settle();
    auto pending = mScheduled->pending();
    ASSERT_EQ(pending.size(), 1u) << "the earlier reminder does not stay beside the new one";
    EXPECT_EQ(pending[0].notification.identifier, u"plan-7 PLAN 6 16");
    EXPECT_EQ(pending[0].notification.category, u"plan");
    EXPECT_EQ(pending[0].notification.title, u"Genesis in a week");
    const String text = pending[0].notification.body;
    const String message = context->getPlanReminderTextString();
    EXPECT_TRUE(text.startsWith(message.view())) << text.toUtf8();
    EXPECT_NE(text.toUtf8().find("Genesis 1; Genesis 2"), std::string::npos) << text.toUtf8();
    // No uncompleted day left: the bare message.
    for (const auto& item : day->getUncompletedItems()) item->setCompleted(true);
    EXPECT_EQ(manager.planReminderText(*plan), message);
}

// The reminder that fired is tapped through the application delegate as the program wires it:
// the next day's reminder takes its place when notifications are allowed; when they were turned
// off meanwhile, nothing stays pending.
TEST_F(NotificationManagerTest, ATappedPlanReminderSchedulesTheNextOne) {
    constexpr double kDayStart = 1'749'945'600;  // 2025-06-15 00:00 UTC
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "turned off");
        mClock = kDayStart + 8 * 3600;
        library->getPlans().clear();
        auto plan = library->getPlans().add(u"plan-7");
        plan->getTitle().addOrModifyDefault(u"Genesis in a week");
        plan->addDay(1)->addReferenceItem(std::make_shared<rizezivor::Reference>(u"C01", u"GEN", 1));
        // Every day at 09:00: the first such time after the clock.
        NotificationManager& manager = NotificationManager::sharedInstance();
        manager.setPlanReminderSource([this, plan] {
            double next = kDayStart + 9 * 3600;
            while (next <= mClock) next += 86'400;
            return NotificationManager::PlanReminder{
                common::Date(std::chrono::milliseconds(static_cast<std::int64_t>(next * 1000))), plan};
        });
        mCentre.setStatus(platform::NotificationAuthorizationStatus::Authorized);
        manager.updatePlanList();
        settle();
        auto planRequests = [this] {
            std::vector<platform::PendingNotification> found;
            for (const auto& p : mScheduled->pending())
                if (p.notification.category == u"plan") found.push_back(p);
            return found;
        };
        ASSERT_EQ(planRequests().size(), 1u);
        EXPECT_EQ(planRequests()[0].notification.identifier, u"plan-7 PLAN 6 15");

        AppDelegate delegate(nullptr, &manager);
        mShown.setDelegate(&delegate);
        const std::size_t shownBefore = mShown.shown().size();
        mClock = kDayStart + 9 * 3600;
        mScheduled->deliverDue();
        ASSERT_EQ(mShown.shown().size(), shownBefore + 1);
        const platform::LocalNotification fired = mShown.shown().back();
        EXPECT_EQ(fired.identifier, u"plan-7 PLAN 6 15");
        EXPECT_TRUE(planRequests().empty()) << "the fired reminder is no longer pending";

        if (!allowed) mCentre.setStatus(platform::NotificationAuthorizationStatus::Denied);
        mClock += 120;  // tapped two minutes later
        mShown.activate({fired.identifier, fired.category});
        settle();
        const auto next = planRequests();
        if (allowed) {
            ASSERT_EQ(next.size(), 1u);
            EXPECT_EQ(next[0].notification.identifier, u"plan-7 PLAN 6 16");
            EXPECT_EQ(next[0].fireDate, platform::Date(std::chrono::seconds(static_cast<std::int64_t>(kDayStart) + 86'400 + 9 * 3600)));
            EXPECT_EQ(next[0].notification.title, u"Genesis in a week");
        } else {
            EXPECT_TRUE(mScheduled->pending().empty()) << "nothing is scheduled without permission";
        }
        mShown.setDelegate(nullptr);
    }
}

TEST_F(NotificationManagerTest, ARemindersTimeSkippedBySpringForwardFallsAnHourLater) {
    common::UserPreferenceSetting definition;
    definition.setKey(u"daily-reminder-time");
    definition.setType(common::UserPreferenceSettingType::TIME);
    definition.setDefaultValue(u"02:30");
    auto setting = RizezivorSetting::init_setting(definition, context);
    ASSERT_EQ(setting->getValue(), u"02:30");
    context->getUserPreferenceSettings().addSetting(setting);
    // Berlin went from 02:00 to 03:00 on 30 March 2025.
    testsupport::ScopedTimeZone zone("Europe/Berlin");
    mClock = 1'743'231'600;  // 2025-03-29 08:00 local
    NotificationManager::sharedInstance().resetUserNotificationLists(false);
    settle();
    auto pending = mScheduled->pending();
    ASSERT_EQ(pending.size(), 14u);
    EXPECT_EQ(pending[0].notification.identifier, u"Lamp DAILY 3 30");
    EXPECT_EQ(pending[0].fireDate.time_since_epoch(), std::chrono::seconds(1'743'298'200)) << "03:30, summer time";
    EXPECT_EQ(pending[1].fireDate.time_since_epoch(), std::chrono::seconds(1'743'381'000)) << "02:30 again the next day";
}

TEST_F(NotificationManagerTest, ADayWithoutLocalMidnightStillGetsItsReminder) {
    // São Paulo skipped 00:00 on 4 November 2018 (clocks went to 01:00).
    testsupport::ScopedTimeZone zone("America/Sao_Paulo");
    mClock = 1'541'242'800;  // 2018-11-03 08:00 local
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.resetUserNotificationLists(false);
    settle();
    auto pending = mScheduled->pending();
    ASSERT_EQ(pending.size(), 14u);
    EXPECT_EQ(pending[0].notification.identifier, u"Lamp DAILY 11 4");
    EXPECT_EQ(pending[0].fireDate.time_since_epoch(), std::chrono::seconds(1'541'300'400)) << "01:00, the day's first minute";
    EXPECT_EQ(pending[1].notification.identifier, u"Lamp DAILY 11 5");
}

}  // namespace
}  // namespace app
