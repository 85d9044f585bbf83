// What the reader's plans keep across restarts: their state changes ("plan_state"), the
// features of their setup ("plan_setup") and their completed items ("plan_progress").

#include "app/DB/DBManager.h"

#include "app/DB/DBDateFormat.h"
#include "app/DB/PlanProgressSchema.h"
#include "app/DB/PlanSetupSchema.h"
#include "app/DB/PlanStateSchema.h"
#include "app/DB/SqliteConnection.h"
#include "app/DB/SqliteStatement.h"
#include "app/DB/SqliteTransaction.h"
#include "app/context/Vedodurod.h"
#include "common/features/Feature.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"

#include <limits>

namespace app {

namespace {

/// The first plan of the list with exactly that id; none for a blank id.
std::shared_ptr<rizezivor::Plan> findPlanById(const rizezivor::Plans& plans, const common::String& id) {
    if (!common::StringUtils::isNotBlank(id)) return nullptr;
    for (const auto& plan : plans) {
        if (plan && plan->getId() == id) return plan;
    }
    return nullptr;
}

/// A row of a plan's setup (feature, value) or progress (day, item index), as text and as numbers.
struct PlanRow {
    // Both pairs are filled from the same two columns, 0 and 1. The setup read uses the texts and
    // the progress read the numbers, so the pair to trust depends on the query.
    common::String firstText;
    common::String secondText;
    std::int64_t firstNumber;
    std::int64_t secondNumber;
};

/// Every row of the plan's query (its one parameter the plan's id), fetched before any is
/// applied; none (logged) when the query failed.
std::optional<std::vector<PlanRow>> planRows(SqliteConnection& db, const char* sql, const rizezivor::Plan& plan,
                                             const char* failureLine) {
    SqliteStatement statement(db, sql);
    statement.bind(1, plan.getId());
    std::vector<PlanRow> rows;
    // Starting as Failed makes a statement that did not prepare count as a failure: the loop never
    // runs, and step still says so afterwards.
    SqliteStatement::Step step = SqliteStatement::Step::Failed;
    while (statement.isPrepared() && (step = statement.step()) == SqliteStatement::Step::Row) {
        rows.push_back({statement.text(0), statement.text(1), statement.integer(0), statement.integer(1)});
    }
    // The loop ends with Failed or with the end of the rows. A plan without rows gives an empty
    // list, which callers must keep apart from nullopt: the first is a good read, the second a
    // failed one.
    if (step != SqliteStatement::Step::Failed) return rows;
    KAV_LOG_ERROR(std::string(failureLine) + ": " + statement.errorMessage());
    return std::nullopt;
}

// Stored numbers have 64 bits, while day numbers and item indexes are cast to 32. Without this
// test 4294967297 would be cast to 1 and mark an item of the wrong day.
bool planFitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// ----- Tables -----

bool DBManager::createPlanStateTableIfDoesNotExist() {
    return createTable(PlanStateSchema::CREATE, "plan state table create failed");
}

bool DBManager::createPlanProgressTableIfDoesNotExist() {
    return createTable(PlanProgressSchema::CREATE, "plan progress table create failed");
}

bool DBManager::createPlanSetupTableIfDoesNotExist() {
    // Once the table has been made, only the open connection matters. The flag is set by a
    // successful create alone, so a failed one is tried again on the next call.
    if (mPlanSetupTableCreated) return mDb != nullptr;
    mPlanSetupTableCreated = createTable(PlanSetupSchema::CREATE, "plan setup table create failed");
    return mPlanSetupTableCreated;
}

// Runs inside the caller's transaction. The setup write calls it before inserting the new rows,
// the state write when the plan is left; on false both return without committing.
bool DBManager::deletePlanFromSetupTable(const rizezivor::Plan& plan) {
    auto statement = prepare(PlanSetupSchema::DELETE_PLAN);
    if (!statement) return false;
    statement->bind(1, plan.getId());
    if (statement->isPrepared() && statement->run()) return true;
    KAV_LOG_ERROR("error on plan setup record delete " + statement->errorMessage());
    return false;
}

// Used only when a plan is stopped or completed. Single items are never taken back out of the
// table here; the plan's progress goes as a whole.
bool DBManager::deletePlanFromProgressTable(const rizezivor::Plan& plan) {
    auto statement = prepare(PlanProgressSchema::DELETE_PLAN);
    if (!statement) return false;
    statement->bind(1, plan.getId());
    if (statement->isPrepared() && statement->run()) return true;
    KAV_LOG_ERROR("error on plan progress record delete " + statement->errorMessage());
    return false;
}

// ----- Reading -----

bool DBManager::readPlansStateInfoFromLocalDatabase() {
    // The frame must stay alive for the whole method, as the statements below use the connection
    // it opened. The methods that use prepare pass false, those that use prepareAsset pass true.
    Frame frame(*this, false);
    if (!frame.opened() || !createPlanStateTableIfDoesNotExist()) return false;
    auto library = currentLibrary();
    if (!library) return false;
    auto statement = prepare(PlanStateSchema::SELECT_ALL);
    struct StateRow {
        common::String planId;
        common::String state;
        common::String date;
    };
    std::vector<StateRow> rows;
    // Row only means "go on" here, as the first real step is taken in the loop condition. An
    // unprepared statement starts as Failed and goes straight to the error branch.
    SqliteStatement::Step step = statement->isPrepared() ? SqliteStatement::Step::Row : SqliteStatement::Step::Failed;
    while (step == SqliteStatement::Step::Row && (step = statement->step()) == SqliteStatement::Step::Row) {
        // Rows are collected before any plan is touched, so a read that fails midway leaves every
        // plan as it was.
        rows.push_back({statement->text(0), statement->text(1), statement->text(2)});
    }
    if (step == SqliteStatement::Step::Failed) {
        KAV_LOG_ERROR("read plans state failed: " + statement->errorMessage());
        return false;
    }
    // In writing order: each plan ends with the state of its newest row.
    for (const StateRow& row : rows) {
        auto plan = findPlanById(library->getPlans(), row.planId);
        // A row whose plan is not in the current library is passed over and stays in the table.
        if (!plan) continue;
        // A state text that fromString does not know counts as AVAILABLE. Since later rows
        // overwrite earlier ones, a plan with a started row followed by a stopped row ends as
        // stopped.
        plan->setState(rizezivor::PlanState::fromString(row.state).value_or(rizezivor::PlanState::AVAILABLE));
        // An unreadable date does not undo the new state: the plan then keeps the date it had,
        // perhaps from an earlier row.
        if (auto date = DBDateFormat::parse(row.date)) plan->setStateDate(*date);
    }
    return true;
}

std::vector<std::shared_ptr<rizezivor::Plan>> DBManager::startedPlans() {
    std::vector<std::shared_ptr<rizezivor::Plan>> started;
    // The plans are picked by their state in memory, not by a query. The plan states must
    // therefore have been read before the setup and progress reads, which both start from this
    // list.
    auto library = currentLibrary();
    if (!library) return started;
    auto context = Vedodurod::sharedInstance();
    for (const auto& plan : library->getPlans()) {
        if (!plan || !plan->isStarted()) continue;
        // The progress read needs the plan's days and items, so a plan that is not loaded is
        // loaded first. It joins the list even without a context or factory; its progress rows are
        // then skipped where getDay finds no day.
        if (!plan->isLoaded() && context && context->getFactory()) context->getFactory()->loadPlan(plan);
        started.push_back(plan);
    }
    return started;
}

bool DBManager::readPlansSetupInfoFromLocalDatabase() {
    Frame frame(*this, false);
    if (!frame.opened() || !createPlanSetupTableIfDoesNotExist()) return false;
    bool result = true;
    for (const auto& plan : startedPlans()) {
        auto rows = planRows(*mDb, PlanSetupSchema::SELECT_PLAN, *plan, "read plans setup info failed");
        // One plan's failed query does not stop the others. The final false means that at least
        // one plan is missing its rows, not that nothing was read.
        if (!rows) {
            result = false;
            continue;
        }
        // Only features that have a row are set; the others keep the value they have.
        for (const PlanRow& row : *rows) plan->getFeatures().setValue(row.firstText, row.secondText);
    }
    return result;
}

bool DBManager::readPlansProgressInfoFromLocalDatabase() {
    Frame frame(*this, false);
    if (!frame.opened() || !createPlanProgressTableIfDoesNotExist()) return false;
    bool result = true;
    for (const auto& plan : startedPlans()) {
        auto rows = planRows(*mDb, PlanProgressSchema::SELECT_PLAN, *plan, "read plans progress info failed");
        if (!rows) {
            result = false;
            continue;
        }
        for (const PlanRow& row : *rows) {
            // Rows name an item by its position, not by an id. Day numbers start at 1 and item
            // indexes at 0, so (1, 0) is the first item of day 1, while (0, 0) and (3, -1) are
            // dropped.
            const std::int64_t dayNumber = row.firstNumber;
            const std::int64_t itemIndex = row.secondNumber;
            // A row that names no day or no item of the plan is left out.
            if (dayNumber < 1 || !planFitsInt32(dayNumber) || itemIndex < 0 || !planFitsInt32(itemIndex)) continue;
            auto day = plan->getDay(static_cast<std::int32_t>(dayNumber));
            // The index must also lie within the day: with four items, 0 to 3 are accepted and 4
            // is skipped.
            if (!day || itemIndex >= day->getItems().size()) continue;
            // Rows only ever set the mark. An item already completed in memory stays so even if
            // the table has no row for it.
            if (const auto& item = day->getItems().get(static_cast<int>(itemIndex))) item->setCompleted(true);
        }
    }
    return result;
}

// ----- Writing -----

bool DBManager::writePlanStateToLocalDatabase(rizezivor::Plan& plan) {
    Frame frame(*this, false);
    if (!frame.opened() || !createPlanStateTableIfDoesNotExist()) return false;
    // The id is what ties the row to its plan on reading, and the date is dereferenced below, so
    // both must be there.
    if (!common::StringUtils::isNotBlank(plan.getId()) || !plan.getStateDate()) {
        KAV_LOG_ERROR("plan state not written: the plan has no id or no state date");
        return false;
    }
    const rizezivor::PlanState state = plan.getState();
    const bool leaving = state == rizezivor::PlanState::STOPPED || state == rizezivor::PlanState::COMPLETED;
    // Leaving a plan drops its progress and setup: the tables must be there to be emptied.
    if (leaving && (!createPlanProgressTableIfDoesNotExist() || !createPlanSetupTableIfDoesNotExist())) return false;
    // The state row and the removal of the progress and setup go together or not at all.
    SqliteTransaction transaction(*mDb);
    auto statement = prepare(PlanStateSchema::INSERT);
    statement->bind(1, plan.getId());
    statement->bind(2, state.getText());
    statement->bind(3, DBDateFormat::format(*plan.getStateDate()));
    // The transaction is checked before run, so that the row is never written outside it.
    if (!transaction.isActive() || !statement->isPrepared() || !statement->run()) {
        KAV_LOG_ERROR("error on plan state record write " + statement->errorMessage());
        return false;
    }
    // The state row is already inserted at this point, but returning here skips the commit, so it
    // does not remain without the deletions. For any other state the plan's progress and setup
    // rows stay.
    if (leaving && (!deletePlanFromProgressTable(plan) || !deletePlanFromSetupTable(plan))) return false;
    if (!transaction.commit()) {
        KAV_LOG_ERROR("error on plan state record write " + transaction.error());
        return false;
    }
    return true;
}

bool DBManager::writePlanSetupToLocalDatabase(rizezivor::Plan& plan) {
    Frame frame(*this, false);
    if (!frame.opened() || !createPlanSetupTableIfDoesNotExist()) return false;
    if (!common::StringUtils::isNotBlank(plan.getId())) {
        KAV_LOG_ERROR("plan setup not written: the plan has no id");
        return false;
    }
    // The old rows go in the same transaction as the new ones come: a failed write keeps them.
    SqliteTransaction transaction(*mDb);
    // Deleting first also removes features the plan no longer has: with rows for a and b and only
    // a left in the plan, the table ends with a alone.
    if (!transaction.isActive() || !deletePlanFromSetupTable(plan)) {
        KAV_LOG_ERROR("error on plan setup record write " + transaction.error());
        return false;
    }
    auto statement = prepare(PlanSetupSchema::INSERT);
    for (const auto& feature : plan.getFeatures()) {
        // Only null is refused; an empty value is still written. The old row of a skipped feature
        // is deleted all the same, and the write as a whole can still succeed.
        if (!feature || feature->getName().isNull() || feature->getValue().isNull()) {
            KAV_LOG_WARNING("plan setup feature without name or value not written for plan " + plan.getId().toUtf8());
            continue;
        }
        // One prepared statement serves all features. SQLite refuses new bindings on a statement
        // that has been stepped until it is reset, so this must come before the binds.
        statement->reset();
        statement->bind(1, plan.getId());
        statement->bind(2, feature->getName());
        statement->bind(3, feature->getValue());
        if (!statement->isPrepared() || !statement->run()) {
            KAV_LOG_ERROR("error on plan setup record write " + statement->errorMessage());
            return false;
        }
        KAV_LOG_DEBUG("adding Plan " + plan.getId().toUtf8() + " feature " + feature->getName().toUtf8() +
                      " V: " + feature->getValue().toUtf8() + " ");
    }
    // A plan without features gets here too, and the commit then just empties its setup.
    if (!transaction.commit()) {
        KAV_LOG_ERROR("error on plan setup record write " + transaction.error());
        return false;
    }
    return true;
}

bool DBManager::writePlanProgressToLocalDatabase(rizezivor::Plan& plan, rizezivor::PlanDay& planDay,
                                                 rizezivor::PlanItem& planItem) {
    Frame frame(*this, false);
    if (!frame.opened() || !createPlanProgressTableIfDoesNotExist()) return false;
    // This index is what the progress read later passes to the day's items, so the stored rows
    // depend on the order of items within a day. An item that is not in the list gives a negative
    // index and is refused.
    const int itemIndex = planDay.getItems().indexOf(&planItem);
    if (!common::StringUtils::isNotBlank(plan.getId()) || itemIndex < 0) {
        KAV_LOG_ERROR("plan progress not written: no plan id, or the item is not one of the day's");
        return false;
    }
    // A single insert needs no transaction of its own, as SQLite runs each statement as a whole or
    // not at all.
    auto statement = prepare(PlanProgressSchema::INSERT);
    statement->bind(1, plan.getId());
    statement->bind(2, std::int64_t{planDay.getDay()});
    statement->bind(3, std::int64_t{itemIndex});
    // The moment of saving, not the plan's own date. The progress read uses only the day and the
    // index.
    statement->bind(4, DBDateFormat::format(common::DateUtils::getCurrentDate()));
    if (statement->isPrepared() && statement->run()) return true;
    KAV_LOG_ERROR("error on plan progress record write " + statement->errorMessage());
    return false;
}

}  // namespace app
