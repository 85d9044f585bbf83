// The plans manager over a recording database: the state changes a completed reading brings,
// failures passed up, the stored state read once, the earliest reminder (across a change of
// daylight-saving time), the reading a tapped reminder opens, and whether a chapter is the
// current plan reading.

#include "../support/NullDatabase.h"
#include "../support/ScopedTimeZone.h"
#include "../support/WiredContext.h"

#include "Notifications/NotificationManager.h"
#include "books/Book.h"
#include "plans/PlansManager.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"
#include "common/dates/DateUtils.h"
#include "common/text/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using common::String;
using rizezivor::Plan;
using rizezivor::PlanState;
using namespace std::chrono;

/// The plan tables as rows of text; each kind of operation may be told to fail.
class RecordingPlanTables : public testsupport::NullDatabase {
public:
    bool writePlanStateToLocalDatabase(Plan& plan) override {
        rows.push_back(plan.getId().toUtf8() + " state " + plan.getState().getText().toUtf8());
        return !failStateWrite;
    }
    bool writePlanProgressToLocalDatabase(Plan& plan, rizezivor::PlanDay& day, rizezivor::PlanItem& item) override {
        rows.push_back(plan.getId().toUtf8() + " progress " + std::to_string(day.getDay()) + "." +
                       std::to_string(day.getItems().indexOf(&item)));
        return !failProgressWrite;
    }
    bool writePlanSetupToLocalDatabase(Plan& plan) override {
        rows.push_back(plan.getId().toUtf8() + " setup");
        return true;
    }
    bool readPlansStateInfoFromLocalDatabase() override { return read("state"); }
    bool readPlansSetupInfoFromLocalDatabase() override { return read("setup"); }
    bool readPlansProgressInfoFromLocalDatabase() override { return read("progress"); }

    bool read(const std::string& table) {
        rows.push_back("read " + table);
        return table != failRead;
    }

    std::vector<std::string> rows;
    bool failStateWrite = false;
    bool failProgressWrite = false;
    std::string failRead;
};

class PlansManagerTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        wireContext();
        plans().setTestDbManager(&tables);
        plans().setShowBackButton(false);
    }
    void TearDown() override {
        library->getCurrentPlanInfo().clear();
        plans().setShowBackButton(false);
        plans().setTestDbManager(nullptr);
        unwire();
    }
    static app::PlansManager& plans() { return app::PlansManager::sharedInstance(); }

    /// A loaded plan of the library; each text is one day, its readings separated by blanks.
    std::shared_ptr<Plan> addPlan(const char16_t* id, std::initializer_list<const char16_t*> days) {
        auto plan = library->getPlans().add(String(id));
        plan->setLoaded(true);
        for (const char16_t* day : days) {
            auto planDay = plan->addDay();
            for (const String& reading : common::StringUtils::split(String(day), u' ')) planDay->addReferenceItem(reading);
        }
        return plan;
    }
    bool complete(const std::shared_ptr<Plan>& plan, int day, int item) {
        auto planDay = plan->getDay(day);
        return plans().writePlanItemCompletedToPlanDatabase(plan, planDay, planDay->getItems().get(item));
    }
    static std::vector<std::string> rowsOf(std::initializer_list<const char*> rows) { return {rows.begin(), rows.end()}; }

    RecordingPlanTables tables;
};

TEST_F(PlansManagerTest, ACompletedReadingStoresTheStateChangesItBrings) {
    const int rebuildsBefore = app::NotificationManager::sharedInstance().updateCount();
    // The only reading of a plan never started: started with its setup (the day it started on),
    // then completed, no progress row.
    auto single = addPlan(u"single", {u"RUT.1"});
    EXPECT_TRUE(complete(single, 1, 0));
    EXPECT_EQ(single->getState(), PlanState::COMPLETED);
    EXPECT_EQ(tables.rows, rowsOf({"single state started", "single setup", "single state completed"}));
    ASSERT_TRUE(single->getStateDate().has_value());

    // A reading of a stopped plan starts it again before its progress is stored.
    tables.rows.clear();
    auto stopped = addPlan(u"stopped", {u"RUT.1 RUT.2", u"RUT.3"});
    stopped->setState(PlanState::STOPPED);
    EXPECT_TRUE(complete(stopped, 1, 1));
    EXPECT_EQ(tables.rows, rowsOf({"stopped state started", "stopped setup", "stopped progress 1.1"}));

    // A reading completed already, or a heading, stores nothing; both still rebuild the lists.
    tables.rows.clear();
    EXPECT_TRUE(complete(stopped, 1, 1));
    auto heading = stopped->getDay(2)->addHeadingItem();
    EXPECT_TRUE(plans().writePlanItemCompletedToPlanDatabase(stopped, stopped->getDay(2), heading));
    EXPECT_TRUE(tables.rows.empty());
    // Four rebuilds of three lists so far: one for each completion call above.
    EXPECT_EQ(app::NotificationManager::sharedInstance().updateCount() - rebuildsBefore, 4 * 3);

    // Without plan, day or item nothing happens at all.
    EXPECT_TRUE(plans().writePlanItemCompletedToPlanDatabase(nullptr, stopped->getDay(1), heading));
    EXPECT_TRUE(plans().writePlanItemCompletedToPlanDatabase(stopped, nullptr, heading));
    EXPECT_TRUE(plans().writePlanItemCompletedToPlanDatabase(rizezivor::PlanInfo()));
    EXPECT_EQ(app::NotificationManager::sharedInstance().updateCount() - rebuildsBefore, 4 * 3);
    EXPECT_TRUE(tables.rows.empty());
}

TEST_F(PlansManagerTest, StoppingAndStartingAgainLeavesNoCompletedReading) {
    auto plan = addPlan(u"p", {u"RUT.1 RUT.2", u"RUT.3"});
    ASSERT_TRUE(complete(plan, 1, 0));
    tables.rows.clear();
    EXPECT_TRUE(plans().stopPlan(*plan));
    EXPECT_EQ(plan->getState(), PlanState::STOPPED);
    EXPECT_FALSE(plan->getDay(1)->getItems().get(0)->isCompleted());
    EXPECT_TRUE(plans().startPlan(*plan));
    EXPECT_EQ(plan->getState(), PlanState::STARTED);
    EXPECT_EQ(plan->getDay(1)->getCompletedItemCount(), 0);
    // Stopping stores only the state (the database drops progress and setup with it).
    EXPECT_EQ(tables.rows, rowsOf({"p state stopped", "p state started", "p setup"}));
}

// A plan with dates starts on the calendar day it was started on, kept as that day: counted from
// the moment of its start on the dates of the zone the device is in later, its first day moved
// with a journey. Zones 26 hours apart have other dates at every moment.
TEST_F(PlansManagerTest, AStartedPlanKeepsItsFirstDayWhateverZoneTheDeviceMovesTo) {
    const struct {
        const char* name;
        const char16_t* id;
        std::function<void(const std::shared_ptr<Plan>&)> start;
    } cases[] = {
        {"started from its setup", u"from-setup", [](const std::shared_ptr<Plan>& plan) { plans().startPlan(*plan); }},
        {"started by a reading", u"by-reading", [this](const std::shared_ptr<Plan>& plan) { complete(plan, 1, 0); }},
        {"started again after a stop", u"again",
         [this](const std::shared_ptr<Plan>& plan) {
             complete(plan, 1, 0);
             plans().stopPlan(*plan);
             plans().startPlan(*plan);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tables.rows.clear();
        auto plan = addPlan(c.id, {u"RUT.1 RUT.2", u"RUT.3"});
        String firstDay;
        {
            testsupport::ScopedTimeZone west("Etc/GMT+12");
            c.start(plan);
            ASSERT_TRUE(plan->isStarted());
            firstDay = plan->getStartDateAsString();
        }
        testsupport::ScopedTimeZone east("Etc/GMT-14");
        EXPECT_EQ(plan->getStartDateAsString(), firstDay);
        EXPECT_EQ(plan->getFeatures().getValue(Plan::PLAN_FEATURE_START_DATE), firstDay) << "stored with the setup";
        const std::string started = plan->getId().toUtf8() + " state started";
        const auto start = std::find(tables.rows.rbegin(), tables.rows.rend(), started);
        ASSERT_NE(start, tables.rows.rend());
        EXPECT_NE(std::find(tables.rows.rbegin(), start, plan->getId().toUtf8() + " setup"), start)
            << "the day is stored after the last start";
    }
}

TEST_F(PlansManagerTest, AFailedWriteIsPassedUpAlsoWhenItCompletesThePlan) {
    auto plan = addPlan(u"p", {u"RUT.1 RUT.2"});
    tables.failProgressWrite = true;
    EXPECT_FALSE(complete(plan, 1, 0));
    // The reading stays marked in memory: the reader did read it.
    EXPECT_TRUE(plan->getDay(1)->getItems().get(0)->isCompleted());
    tables.failProgressWrite = false;
    tables.failStateWrite = true;
    EXPECT_FALSE(complete(plan, 1, 1));
    EXPECT_EQ(plan->getState(), PlanState::COMPLETED);
    EXPECT_FALSE(plans().stopPlan(*plan));
    EXPECT_FALSE(plans().startPlan(*plan));
}

TEST_F(PlansManagerTest, TheStoredStateIsReadOnceAndAgainAfterAFailedRead) {
    EXPECT_TRUE(plans().readPlansFromLocalDatabase());
    EXPECT_TRUE(plans().readPlansFromLocalDatabase());
    EXPECT_EQ(tables.rows, rowsOf({"read state", "read setup", "read progress"}));

    // A new plan list, whose setup read fails: all three are read, and read again next time.
    library->getPlans().setNeedToReadFromDatabase(true);
    tables.rows.clear();
    tables.failRead = "setup";
    EXPECT_FALSE(plans().readPlansFromLocalDatabase());
    EXPECT_TRUE(library->getPlans().isNeedToReadFromDatabase());
    tables.failRead.clear();
    EXPECT_TRUE(plans().readPlansFromLocalDatabase());
    EXPECT_FALSE(library->getPlans().isNeedToReadFromDatabase());
    EXPECT_EQ(tables.rows, rowsOf({"read state", "read setup", "read progress", "read state", "read setup",
                                   "read progress"}));
}

/// The moment of a local date and time in the device's time zone.
common::Date localMoment(int y, unsigned m, unsigned d, int hour, int minute) {
    auto calendar = common::DateUtils::dateToCalendar(common::Date{});
    UErrorCode status = U_ZERO_ERROR;
    calendar->clear();
    calendar->set(y, static_cast<int>(m) - 1, static_cast<int>(d), hour, minute, 0);
    return common::Date(milliseconds(static_cast<std::int64_t>(calendar->getTime(status))));
}

void remindAt(Plan& plan, const char16_t* first, const char16_t* second = nullptr) {
    plan.setState(PlanState::STARTED);
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_ASSIGN_DATES, false);
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_REMINDER_1, true);
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_1, String(first));
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_REMINDER_2, second != nullptr);
    if (second) plan.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_2, String(second));
}

TEST_F(PlansManagerTest, TheEarliestReminderFallsAtItsLocalTimeAcrossADaylightSavingChange) {
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    auto notStarted = addPlan(u"idle", {u"RUT.1"});
    auto evening = addPlan(u"evening", {u"RUT.1"});
    auto morning = addPlan(u"morning", {u"RUT.1"});
    auto alsoMorning = addPlan(u"also", {u"RUT.1"});
    remindAt(*evening, u"21:15");
    remindAt(*morning, u"07:30", u"22:00");
    remindAt(*alsoMorning, u"07:30");
    notStarted->getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_1, String(u"06:00"));

    const struct {
        const char* what;
        common::Date now;
        common::Date expected;
        const char* plan;
    } cases[] = {
        // The night clocks go forward (31 March 2024, 02:00 becomes 03:00): 07:30 CEST is 05:30 UTC.
        {"spring", localMoment(2024, 3, 30, 22, 30), sys_days{2024y / 3 / 31} + 5h + 30min, "morning"},
        // The night clocks go back (27 October 2024, 03:00 becomes 02:00): 07:30 CET is 06:30 UTC.
        {"autumn", localMoment(2024, 10, 26, 22, 30), sys_days{2024y / 10 / 27} + 6h + 30min, "morning"},
        // The evening plan's 21:15 comes before anyone's next 07:30.
        {"evening", localMoment(2024, 10, 26, 20, 0), sys_days{2024y / 10 / 26} + 19h + 15min, "evening"},
    };
    for (const auto& c : cases) {
        const auto next = plans().getNextReminderDateTime(c.now);
        ASSERT_TRUE(next.date.has_value()) << c.what;
        EXPECT_EQ(*next.date, c.expected) << c.what;
        // Two plans at the same minute: the one earlier in the list.
        ASSERT_TRUE(next.plan) << c.what;
        EXPECT_EQ(next.plan->getId().toUtf8(), c.plan) << c.what;
    }
    for (const auto& plan : {evening, morning, alsoMorning}) plan->setState(PlanState::STOPPED);
    const auto none = plans().getNextReminderDateTime(localMoment(2024, 10, 26, 20, 0));
    EXPECT_FALSE(none.date.has_value());
    EXPECT_FALSE(none.plan);
}

// Run by its own entry with the process clock faked (libfaketime) to two seconds before New
// York's clocks go forward, 2024-03-10 01:59:58 EST; skipped on any other clock. The reminder is
// found from the system clock itself, as the app's start-up asks for it.
TEST_F(PlansManagerTest, FakedClockTheNextReminderOnTheNightTheClocksGoForwardIsAtItsLocalTime) {
    const common::Date now = common::DateUtils::getCurrentDate();
    if (now < common::Date(sys_days{2024y / 3 / 10} + 6h + 59min) || now > common::Date(sys_days{2024y / 3 / 10} + 7h + 30min)) {
        GTEST_SKIP() << "runs under the faked clock of its own test entry";
    }
    testsupport::ScopedTimeZone newYork("America/New_York");
    const struct {
        const char16_t* time;
        common::Date expected;
    } cases[] = {
        // Later that night, after the change: 07:05 EDT.
        {u"07:05", sys_days{2024y / 3 / 10} + 11h + 5min},
        // Already past tonight: tomorrow, also in daylight time.
        {u"01:30", sys_days{2024y / 3 / 11} + 5h + 30min},
        // Late the same day: 23:00 EDT is 03:00 UTC the next day.
        {u"23:00", sys_days{2024y / 3 / 11} + 3h},
    };
    auto plan = addPlan(u"night", {u"RUT.1"});
    for (const auto& c : cases) {
        remindAt(*plan, c.time);
        const auto next = plans().getNextReminderDateTime();
        ASSERT_TRUE(next.date.has_value()) << String(c.time).toUtf8();
        EXPECT_EQ(*next.date, c.expected) << String(c.time).toUtf8();
    }
}

TEST_F(PlansManagerTest, ATappedReminderOpensTheFirstReadingOfTheNextUncompletedDay) {
    auto plan = addPlan(u"p1", {u"RUT.1", u"RUT.2 RUT.3", u"RUT.4"});
    plan->setState(PlanState::STARTED);
    plan->getDay(1)->getItems().get(0)->setCompleted(true);
    // Day 2's first reading is completed already: the day still opens at its start.
    plan->getDay(2)->getItems().get(0)->setCompleted(true);
    auto reference = plans().getPlanNotificationReference(u"p1 reminder-1");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->getUsfmReferenceString(), u"RUT.2");
    const rizezivor::PlanInfo& position = library->getCurrentPlanInfo();
    EXPECT_EQ(position.getPlan(), plan);
    EXPECT_EQ(position.getPlanDay(), plan->getDay(2));
    EXPECT_EQ(position.getPlanItem(), plan->getDay(2)->getItems().get(0));
    EXPECT_TRUE(plans().showBackButtonForPlan());
    // The identifier may be the plan id alone.
    EXPECT_TRUE(plans().getPlanNotificationReference(u"p1"));
}

TEST_F(PlansManagerTest, AReminderWithoutAReadingToOpenGivesNone) {
    auto notes = library->getPlans().add(String(u"notes"));
    notes->setLoaded(true);
    auto notesDay = notes->addDay();
    notesDay->addNotesItem();
    notesDay->addReferenceItem(String(u"RUT.1"));
    // A day that starts with notes: that becomes the position, but there is nothing to open.
    EXPECT_FALSE(plans().getPlanNotificationReference(u"notes 1"));
    EXPECT_EQ(library->getCurrentPlanInfo().getPlanItem(), notesDay->getItems().get(0));
    EXPECT_FALSE(plans().backButtonOn());

    auto done = addPlan(u"done", {u"RUT.1"});
    done->getDay(1)->getItems().get(0)->setCompleted(true);
    for (const char16_t* identifier : {u"done 1", u"nobody 1", u"", u" notes", u"NOTES 1"}) {
        EXPECT_FALSE(plans().getPlanNotificationReference(String(identifier))) << String(identifier).toUtf8();
    }
    EXPECT_FALSE(plans().getPlanNotificationReference(String()));

    // A database that cannot be read gives none, even for a reading that exists.
    addPlan(u"fine", {u"RUT.1"});
    library->getPlans().setNeedToReadFromDatabase(true);
    tables.failRead = "state";
    EXPECT_FALSE(plans().getPlanNotificationReference(u"fine 1"));
    EXPECT_FALSE(plans().backButtonOn());
}

TEST_F(PlansManagerTest, AChapterIsInThePlanWhileItsReadingIsTheUncompletedCurrentOne) {
    auto plan = addPlan(u"p", {u"RUT.3-5"});
    auto item = plan->getDay(1)->getItems().get(0);
    auto libBook = std::make_shared<rizezivor::Book>();
    libBook->setBookId(u"rut");
    app::Book book(u"C01", context, libBook);
    EXPECT_FALSE(plans().inPlanChapter(&book, 3));  // not in a plan yet
    library->getCurrentPlanInfo().setInfo(plan, plan->getDay(1), item);
    const struct {
        std::int32_t chapter;
        bool inPlan;
    } cases[] = {{2, false}, {3, true}, {4, true}, {5, true}, {6, false}, {-3, false}};
    for (const auto& c : cases) EXPECT_EQ(plans().inPlanChapter(&book, c.chapter), c.inPlan) << c.chapter;
    EXPECT_FALSE(plans().inPlanChapter(nullptr, 3));
    libBook->setBookId(u"RUTH");
    EXPECT_FALSE(plans().inPlanChapter(&book, 3));
    libBook->setBookId(u"RUT");
    item->setCompleted(true);
    EXPECT_FALSE(plans().inPlanChapter(&book, 4));
    // The back button shows only while the library is in a plan.
    plans().setShowBackButton(true);
    EXPECT_TRUE(plans().showBackButtonForPlan());
    plans().clearCurrentPlanItem();
    EXPECT_FALSE(plans().showBackButtonForPlan());
    EXPECT_TRUE(plans().backButtonOn());
}

}  // namespace
