// The plan tables: state changes, setup features and completed items survive a restart, and
// a write that fails keeps what was stored before.

#include "DBTestSupport.h"

#include "DB/DBDateFormat.h"
#include "common/features/Feature.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"

#include <chrono>
#include <fstream>

namespace {

using common::String;
using dbtest::DBFixture;
using dbtest::queryRows;
using dbtest::queryValue;
using dbtest::runSql;
using rizezivor::Plan;
using rizezivor::PlanState;
using namespace std::chrono;

// The tests store plan rows through the manager, then check the outcome both in the Plan objects
// and by SQL on the user database file. A typical one builds plans with addPlan, writes through
// setState, complete or the setup write, and calls restartAndRead, which wipes the values in
// memory so that what the plans hold afterwards has to come from the tables. Progress is given
// only to plans whose state in memory is started, so the state read has to run before the progress
// read. Failures are provoked with triggers that abort an insert, or with a manager that has no
// location.
const common::Date kMonday = common::Date{sys_days{year{2025} / 3 / 3} + hours{9}};

class PlanTables : public DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
    }

    /// A loaded plan of the library with two days: day 1 with two readings, day 2 with one.
    std::shared_ptr<Plan> addPlan(const String& id) {
        auto plan = library->getPlans().add(id);
        plan->getFeatures() = common::Features();  // only the features each test stores
        plan->addDay()->addReferenceItem(String(u"GEN.1"));
        // Days are numbered from 1, so this is the day just added; items within a day count from
        // 0.
        plan->getDay(1)->addReferenceItem(String(u"GEN.2"));
        plan->addDay()->addReferenceItem(String(u"GEN.3"));
        // The progress read loads a plan that is not loaded yet from its file. These days are
        // built by hand and no filename is set, so the plan has to count as loaded already.
        plan->setLoaded(true);
        return plan;
    }
    // The date is set before the write because a state without a date is refused. A failed ASSERT
    // here ends only this helper; the test that called it runs on.
    void setState(Plan& plan, PlanState state, common::Date date) {
        plan.setState(state);
        plan.setStateDate(date);
        ASSERT_TRUE(manager.writePlanStateToLocalDatabase(plan));
    }
    // Takes the day from 1 and the item from 0: complete(plan, 1, 1) stores GEN.2, the second
    // reading of day 1.
    void complete(Plan& plan, int day, int item) {
        ASSERT_TRUE(manager.writePlanProgressToLocalDatabase(plan, *plan.getDay(day), *plan.getDay(day)->getItems().get(item)));
    }
    /// What a restart finds: the plans back at their defaults, then the three reads in order.
    void restartAndRead(const std::vector<std::shared_ptr<Plan>>& plans) {
        for (const auto& plan : plans) {
            plan->setState(PlanState::AVAILABLE);
            plan->setStateDate(std::nullopt);
            plan->getFeatures() = common::Features();
            for (const auto& day : plan->getDays()) {
                for (const auto& item : day->getItems()) item->setCompleted(false);
            }
        }
        // State comes first: the loop above put each plan at AVAILABLE, and the progress read
        // passes over plans that are not started.
        EXPECT_TRUE(manager.readPlansStateInfoFromLocalDatabase());
        EXPECT_TRUE(manager.readPlansSetupInfoFromLocalDatabase());
        EXPECT_TRUE(manager.readPlansProgressInfoFromLocalDatabase());
    }
    // Flattens the marks in day order, then item order. For a plan from addPlan the three places
    // are GEN.1, GEN.2 and GEN.3.
    static std::vector<bool> completed(const Plan& plan) {
        std::vector<bool> marks;
        for (const auto& day : plan.getDays()) {
            for (const auto& item : day->getItems()) marks.push_back(item->isCompleted());
        }
        return marks;
    }
};

TEST_F(PlanTables, AStartedPlanComesBackWithItsSetupAndProgress) {
    auto plan = addPlan(u"p1");
    auto other = addPlan(u"p2");
    setState(*plan, PlanState::STARTED, kMonday);
    plan->getFeatures().add(u"start-date", u"2025-03-03");
    plan->getFeatures().add(u"days", u"mon,wed");
    ASSERT_TRUE(manager.writePlanSetupToLocalDatabase(*plan));
    complete(*plan, 1, 1);
    complete(*plan, 1, 1);  // twice: two rows, one completed item
    complete(*plan, 2, 0);
    // Two rows for day 1 item 1 and one for day 2 item 0: a repeated completion is a further row,
    // not an error.
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM plan_progress"), "3");

    restartAndRead({plan, other});
    EXPECT_TRUE(plan->isStarted());
    EXPECT_EQ(plan->getStateDate(), kMonday);
    EXPECT_EQ(plan->getFeatures().getValue(u"start-date"), String(u"2025-03-03"));
    EXPECT_EQ(plan->getFeatures().getValue(u"days"), String(u"mon,wed"));
    // GEN.1 was never completed, GEN.2 has two rows and GEN.3 has one.
    EXPECT_EQ(completed(*plan), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(other->getState(), PlanState::AVAILABLE);
}

TEST_F(PlanTables, TheNewestStateRowWinsAndUnknownRowsAreIgnored) {
    auto plan = addPlan(u"p1");
    setState(*plan, PlanState::STARTED, kMonday);
    // Both insertion order and date put this row last, and the read has to end on it rather than
    // on the started row.
    setState(*plan, PlanState::STOPPED, kMonday + hours{24});
    // The table exists by now, made by the state writes above. No plan has the id gone and no
    // state is written as paused, yet the state read must still return true over such rows.
    runSql(userDb(), "INSERT INTO plan_state (plan_id, state, date) VALUES ('gone', 'started', "
                     "'2025-03-05T00:00:00.000');"
                     "INSERT INTO plan_state (plan_id, state, date) VALUES ('p2', 'paused', '2025-03-05T00:00:00.000');");
    auto paused = addPlan(u"p2");
    paused->setState(PlanState::STARTED);
    restartAndRead({plan, paused});
    EXPECT_EQ(plan->getState(), PlanState::STOPPED);
    EXPECT_EQ(plan->getStateDate(), kMonday + hours{24});
    EXPECT_EQ(paused->getState(), PlanState::AVAILABLE) << "a text that names no state";
}

TEST_F(PlanTables, LeavingAPlanDropsItsProgressAndSetupButKeepsItsHistory) {
    for (PlanState leaving : {PlanState::STOPPED, PlanState::COMPLETED}) {
        // Each pass uses an id of its own, so rows left by the first pass cannot enter the counts
        // of the second.
        auto plan = addPlan(u"p-" + leaving.getText());
        setState(*plan, PlanState::STARTED, kMonday);
        plan->getFeatures().add(u"days", u"mon");
        ASSERT_TRUE(manager.writePlanSetupToLocalDatabase(*plan));
        complete(*plan, 1, 0);
        // This one state write also has to delete the plan's progress and setup rows; the test
        // deletes nothing itself.
        setState(*plan, leaving, kMonday + hours{1});
        const std::string id = plan->getId().toUtf8();
        EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM plan_progress WHERE plan_id = '" + id + "'"), "0");
        EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM plan_setup WHERE plan_id = '" + id + "'"), "0");
        // The state table is only added to: the first pass gives "started,stopped".
        EXPECT_EQ(queryValue(userDb(), "SELECT group_concat(state) FROM plan_state WHERE plan_id = '" + id + "'"),
                  "started," + leaving.getText().toUtf8());
    }
}

TEST_F(PlanTables, OnlyStartedPlansAreReadAndAnUnloadedOneIsLoadedFirst) {
    std::ofstream(folder / "p1.txt", std::ios::binary) << "\\id p1\n\\day 1\n\\ref GEN.1\n\\day 2\n\\ref GEN.2\n";
    auto plan = library->getPlans().add(u"p1");
    plan->setPlanFilename(u"p1.txt");
    setState(*plan, PlanState::STARTED, kMonday);
    // No progress has been written yet, so the table may not exist. For p1, with days 1 and 2 of
    // one item each, only (2, 0) names a real item. 4294967297 is 2^32 + 1: cut to 32 bits it
    // would become day 1 and wrongly mark the first item.
    runSql(userDb(), "CREATE TABLE IF NOT EXISTS plan_progress (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                     "plan_id TEXT NOT NULL, day INTEGER NOT NULL, item_index INTEGER NOT NULL, date TEXT NOT NULL);"
                     "INSERT INTO plan_progress (plan_id, day, item_index, date) VALUES "
                     "('p1', 2, 0, 'x'), ('p1', 0, 0, 'x'), ('p1', 3, 0, 'x'), ('p1', 1, 5, 'x'), "
                     "('p1', 1, -1, 'x'), ('p1', 4294967297, 0, 'x'), ('p2', 1, 0, 'x');");
    // The p2 row names a real item of this plan, so only the plan's state keeps it from being
    // marked.
    auto notStarted = addPlan(u"p2");
    ASSERT_FALSE(plan->isLoaded());
    // No restart is needed here, since setState left the plan started in memory. The call has to
    // load the plan from p1.txt before it can match days and items.
    EXPECT_TRUE(manager.readPlansProgressInfoFromLocalDatabase());
    ASSERT_TRUE(plan->isLoaded());
    EXPECT_EQ(completed(*plan), (std::vector<bool>{false, true})) << "rows naming no day or item are left out";
    EXPECT_EQ(completed(*notStarted), (std::vector<bool>{false, false, false}));
}

TEST_F(PlanTables, AFailedSetupWriteKeepsTheStoredSetup) {
    auto plan = addPlan(u"p1");
    plan->getFeatures().add(u"days", u"mon");
    ASSERT_TRUE(manager.writePlanSetupToLocalDatabase(*plan));
    // RAISE(ABORT) undoes only the statement that fired it. Whatever the write deleted or inserted
    // earlier comes back only if the whole write is one transaction that is rolled back.
    runSql(userDb(), "CREATE TRIGGER refuse BEFORE INSERT ON plan_setup WHEN new.feature = 'refused' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    plan->getFeatures().setValue(u"days", u"tue");
    plan->getFeatures().add(u"refused", u"x");
    LogLines log;
    EXPECT_FALSE(manager.writePlanSetupToLocalDatabase(*plan)) << "a failure is not reported as success";
    EXPECT_EQ(log.count("error on plan setup record write"), 1);
    // Still mon, not tue: neither the changed value nor an emptied table may remain.
    EXPECT_EQ(dbtest::queryRows(userDb(), "SELECT feature, value FROM plan_setup"),
              std::vector<std::string>{"days|mon"});
}

TEST_F(PlanTables, AFailedStateWriteKeepsTheProgress) {
    auto plan = addPlan(u"p1");
    setState(*plan, PlanState::STARTED, kMonday);
    complete(*plan, 1, 0);
    runSql(userDb(), "CREATE TRIGGER refuse BEFORE INSERT ON plan_state WHEN new.state = 'stopped' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Stopping normally deletes the progress. With the new state row refused, that deletion must
    // not take effect either.
    plan->setState(PlanState::STOPPED);
    EXPECT_FALSE(manager.writePlanStateToLocalDatabase(*plan));
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM plan_progress"), "1");

    plan->setStateDate(std::nullopt);
    // The trigger refuses only stopped, so with STARTED the missing date is the one reason left
    // for the failure.
    plan->setState(PlanState::STARTED);
    EXPECT_FALSE(manager.writePlanStateToLocalDatabase(*plan)) << "no state date to store";
    auto day = plan->getDay(1);
    rizezivor::PlanItem stranger;
    EXPECT_FALSE(manager.writePlanProgressToLocalDatabase(*plan, *day, stranger)) << "not an item of the day";
}

TEST_F(PlanTables, WithoutADatabaseEveryOperationFailsAndChangesNothing) {
    app::DBManager unplaced;  // never initialised: no location
    auto plan = addPlan(u"p1");
    plan->setState(PlanState::STARTED);
    plan->setStateDate(kMonday);
    EXPECT_FALSE(unplaced.writePlanStateToLocalDatabase(*plan));
    EXPECT_FALSE(unplaced.writePlanSetupToLocalDatabase(*plan));
    EXPECT_FALSE(unplaced.writePlanProgressToLocalDatabase(*plan, *plan->getDay(1), *plan->getDay(1)->getItems().get(0)));
    EXPECT_FALSE(unplaced.readPlansStateInfoFromLocalDatabase());
    EXPECT_FALSE(unplaced.readPlansSetupInfoFromLocalDatabase());
    EXPECT_FALSE(unplaced.readPlansProgressInfoFromLocalDatabase());
    EXPECT_TRUE(plan->isStarted());
    // The fixture's own manager was initialised but has written nothing, so no database file may
    // exist at this point.
    EXPECT_FALSE(std::filesystem::exists(userDb()));
}

TEST_F(PlanTables, TheSetupTableIsMadeAgainForAFreshDatabase) {
    auto plan = addPlan(u"p1");
    plan->getFeatures().add(u"days", u"mon");
    ASSERT_TRUE(manager.writePlanSetupToLocalDatabase(*plan));
    // A container app's switch removes the reader's data; the reading screen then loads again.
    std::filesystem::remove_all(dataFolder());
    // The same manager object starts over after its file is gone. The next write succeeds only if
    // the table is created again instead of being taken as already made.
    initialise();
    EXPECT_TRUE(manager.writePlanSetupToLocalDatabase(*plan));
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM plan_setup"), "1");
}

}  // namespace
