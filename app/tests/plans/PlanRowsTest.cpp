// The plans manager over the reader's real database: the rows a plan's readings, stop and
// restart leave, with dates in Gregorian years and ASCII digits whatever the device's locale.

#include "../db/DBTestSupport.h"

#include "plans/PlansManager.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"

#include <unicode/locid.h>

#include <chrono>
#include <regex>

namespace {

using common::String;
using dbtest::queryRows;
using rizezivor::Plan;

// Tests act through the shared plans manager but check the tables with their own SQL, so a wrong
// row cannot be hidden by the code that reads it back.
class PlanRowsTest : public dbtest::DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
        app::PlansManager::sharedInstance().setTestDbManager(&manager);
        mSavedLocale = icu::Locale::getDefault();
        // A device whose calendar counts Buddhist years in Thai digits.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("th_TH@calendar=buddhist;numbers=thai"), status);
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mSavedLocale, status);
        // The shared manager outlives the fixture, so it must let go of the database manager
        // before that is torn down.
        app::PlansManager::sharedInstance().setTestDbManager(nullptr);
        DBFixture::TearDown();
    }
    // Each row comes back as one text with its columns joined by a bar, as in "one|started".
    std::vector<std::string> rows(const std::string& sql) { return queryRows(userDb(), sql); }

    icu::Locale mSavedLocale;
};

TEST_F(PlanRowsTest, TheOnlyReadingStartsAndCompletesThePlanAndLeavesNoProgressOrSetup) {
    auto& plans = app::PlansManager::sharedInstance();
    auto plan = library->getPlans().add(String(u"one"));
    plan->setLoaded(true);
    auto day = plan->addDay();
    auto item = day->addReferenceItem(String(u"GEN.1"));
    // Setup is stored first, so the empty plan_setup result below means that completing the plan
    // removed it.
    ASSERT_TRUE(plans.writePlanSetupToPlanDatabase(*plan));
    ASSERT_TRUE(plans.writePlanItemCompletedToPlanDatabase(plan, day, item));
    // Each state change adds a row instead of replacing the last, so one reading leaves two, in
    // order of id.
    EXPECT_EQ(rows("SELECT plan_id, state FROM plan_state ORDER BY id"),
              (std::vector<std::string>{"one|started", "one|completed"}));
    EXPECT_TRUE(rows("SELECT * FROM plan_progress").empty());
    EXPECT_TRUE(rows("SELECT * FROM plan_setup WHERE plan_id = 'one'").empty());

    // The stored moments are this Gregorian year in ASCII digits, not 25xx in Thai ones.
    const int year = static_cast<int>(
        std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}.year());
    for (const std::string& date : rows("SELECT date FROM plan_state")) {
        // The whole text must match, as 2024-05-01T07:05:09.123 does. A Thai digit is three bytes
        // in UTF-8 and fails the pattern.
        EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})"))) << date;
        EXPECT_EQ(date.substr(0, 4), std::to_string(year)) << date;
    }
}

TEST_F(PlanRowsTest, StoppingAndStartingAgainKeepsNoProgressAfterARestart) {
    auto& plans = app::PlansManager::sharedInstance();
    auto plan = library->getPlans().add(String(u"two"));
    plan->setLoaded(true);
    auto first = plan->addDay();
    first->addReferenceItem(String(u"GEN.1"));
    // A second day keeps the plan from being completed by the first reading, which would leave no
    // progress row to lose.
    plan->addDay()->addReferenceItem(String(u"GEN.2"));
    ASSERT_TRUE(plans.startPlan(*plan));
    ASSERT_TRUE(plans.writePlanItemCompletedToPlanDatabase(plan, first, first->getItems().get(0)));
    // Days count from 1 and items from 0.
    EXPECT_EQ(rows("SELECT day, item_index FROM plan_progress WHERE plan_id = 'two'"), (std::vector<std::string>{"1|0"}));
    ASSERT_TRUE(plans.stopPlan(*plan));
    ASSERT_TRUE(plans.startPlan(*plan));
    EXPECT_TRUE(rows("SELECT * FROM plan_progress").empty());

    // What a restart reads back: started, nothing completed.
    plan->setState(rizezivor::PlanState::AVAILABLE);
    // The manager reads the stored state only once unless this is set. With the state in memory
    // changed just above, STARTED can only come from the database.
    library->getPlans().setNeedToReadFromDatabase(true);
    ASSERT_TRUE(plans.readPlansFromLocalDatabase());
    EXPECT_EQ(plan->getState(), rizezivor::PlanState::STARTED);
    // Stopping already cleared the mark in memory, so a count above zero would mean a progress row
    // was read back.
    EXPECT_EQ(first->getCompletedItemCount(), 0);
}

}  // namespace
