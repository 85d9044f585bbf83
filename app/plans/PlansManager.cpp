/*
 * Changes plan state in memory first and then passes it to the database, so a failed write is
 * reported while the plans keep the new state. State changes run through
 * writePlanStateToPlanDatabase, which dates the state and settles the start day before storing;
 * the setup is written after it because it carries that day. The plan list and the current
 * position belong to the shared library, which is looked up anew on each use. Reminder code must
 * have the stored state read before it asks for the next uncompleted day.
 */
#include "plans/PlansManager.h"

#include "DB/DBManager.h"
#include "Notifications/NotificationManager.h"
#include "books/Book.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"

#include <chrono>
#include <stdexcept>

namespace app {

namespace {

using rizezivor::PlanState;

// The pointer is borrowed from the context and may be null, so callers test it and do not keep it.
rizezivor::AppLibrary* sharedLibrary() {
    auto context = Vedodurod::sharedInstance();
    return context ? context->getLibrary().get() : nullptr;
}

/// The plan's file read into it when it is not yet; false when it could not be read.
bool ensureLoaded(const std::shared_ptr<rizezivor::Plan>& plan) {
    if (plan->isLoaded()) return true;
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getFactory()) return false;
    // A logic_error from loading is logged and turned into false, so a plan that cannot be read
    // does not end the caller.
    try {
        return context->getFactory()->loadPlan(plan);
    } catch (const std::logic_error& error) {
        KAV_LOG_ERROR(std::string("plan ") + plan->getId().toUtf8() + ": " + error.what());
        return false;
    }
}

/// The plan id of a reminder identifier: its text before the first blank.
common::String planIdOfReminder(const common::String& identifier) {
    if (identifier.isNull()) return identifier;
    // "P12 3" gives "P12"; an identifier without a blank is the plan id as it stands.
    const int blank = identifier.indexOf(u' ');
    return blank < 0 ? identifier : identifier.substring(0, blank);
}

}  // namespace

PlansManager& PlansManager::sharedInstance() {
    static PlansManager instance;
    return instance;
}

DBManagerDelegate* PlansManager::localDbManager() const {
    return mTestDbManager ? mTestDbManager : &DBManager::sharedInstance();
}

bool PlansManager::showBackButtonForPlan() const {
    auto* library = sharedLibrary();
    return library && library->isInPlan() && mShowBackButton;
}

rizezivor::Plans* PlansManager::getPlans() const {
    auto* library = sharedLibrary();
    return library ? &library->getPlans() : nullptr;
}

void PlansManager::setCurrentPlanItem(const std::shared_ptr<rizezivor::PlanItem>& item) {
    if (auto* library = sharedLibrary()) library->getCurrentPlanInfo().setPlanItem(item);
}

bool PlansManager::resetPlanToState(rizezivor::Plan& plan, PlanState state) {
    // The write comes last because it stores the state set here. Its result is returned, but the
    // two changes in memory are not undone when it fails.
    plan.setState(state);
    plan.clearCompletedItems();
    return writePlanStateToPlanDatabase(plan);
}

bool PlansManager::startPlan(rizezivor::Plan& plan) {
    // The order matters: the state write puts the start day into the plan's features, and the
    // setup write then stores them. Both results are kept in variables so that the second write
    // runs even when the first failed.
    const bool stateWritten = resetPlanToState(plan, PlanState::STARTED);
    const bool setupWritten = writePlanSetupToPlanDatabase(plan);
    return stateWritten && setupWritten;
}

bool PlansManager::stopPlan(rizezivor::Plan& plan) { return resetPlanToState(plan, PlanState::STOPPED); }

bool PlansManager::writePlanSetupToPlanDatabase(rizezivor::Plan& plan) {
    DBManagerDelegate* database = localDbManager();
    return database && database->writePlanSetupToLocalDatabase(plan);
}

bool PlansManager::readPlansFromLocalDatabase() {
    rizezivor::Plans* plans = getPlans();
    if (!plans) return false;
    // The flag belongs to the plan list, so a new list that still needs reading is read although
    // an earlier one was done.
    if (!plans->isNeedToReadFromDatabase()) return true;
    DBManagerDelegate* database = localDbManager();
    if (!database) return false;
    // The state comes first: the other two reads look only at started plans.
    const bool state = database->readPlansStateInfoFromLocalDatabase();
    const bool setup = database->readPlansSetupInfoFromLocalDatabase();
    const bool progress = database->readPlansProgressInfoFromLocalDatabase();
    const bool read = state && setup && progress;
    // A failed read would leave the plans looking available or unread until the next
    // publication: they are read again at the next call instead.
    if (read) {
        plans->setNeedToReadFromDatabase(false);
    } else {
        KAV_LOG_ERROR("the stored plan state could not be read; it is read again at the next request");
    }
    return read;
}

bool PlansManager::writePlanItemCompletedToPlanDatabase(const rizezivor::PlanInfo& position) {
    return writePlanItemCompletedToPlanDatabase(position.getPlan(), position.getPlanDay(), position.getPlanItem());
}

bool PlansManager::writePlanItemCompletedToPlanDatabase(const std::shared_ptr<rizezivor::Plan>& plan,
                                                        const std::shared_ptr<rizezivor::PlanDay>& day,
                                                        const std::shared_ptr<rizezivor::PlanItem>& item) {
    if (!plan || !day || !item) return true;
    bool result = true;
    // A repeated completion changes neither state nor progress and goes straight to rebuilding the
    // notifications.
    if (!item->isCompleted()) {
        if (!plan->isStarted()) {
            plan->setState(PlanState::STARTED);
            // The state write must precede the setup write, as it fills in the start day that the
            // setup holds.
            result = writePlanStateToPlanDatabase(*plan);
            // The setup holds the day the plan started on.
            result = writePlanSetupToPlanDatabase(*plan) && result;
        }
        // Marked before the search for the next uncompleted day; otherwise the last reading would
        // still count as open and the plan would not complete.
        item->setCompleted(true);
        if (!plan->getNextUncompletedPlanDay()) {
            // The last reading completes the plan: its state is stored instead of the progress.
            plan->setState(PlanState::COMPLETED);
            result = writePlanStateToPlanDatabase(*plan) && result;
        } else {
            DBManagerDelegate* database = localDbManager();
            // The earlier result stands on the right of the condition, so the progress is written
            // even after a failed state write, and that failure is still reported.
            result = database && database->writePlanProgressToLocalDatabase(*plan, *day, *item) && result;
        }
    }
    NotificationManager::sharedInstance().resetUserNotificationLists(false);
    return result;
}

void PlansManager::keepStartDay(rizezivor::Plan& plan, common::Date now) {
    const common::String& key = rizezivor::Plan::PLAN_FEATURE_START_DATE;
    if (plan.isStarted()) {
        // Counted from the moment of the start, the first day would follow the device's zone.
        if (common::StringUtils::isBlank(plan.getFeatures().getValue(key)))
            plan.getFeatures().setValue(key, plan.getDateAsYYYYMMDD(now));
    } else if (plan.getState() == PlanState::STOPPED || plan.getState() == PlanState::COMPLETED) {
        // Its setup is dropped: a later start is on the day of that start.
        plan.getFeatures().setValue(key, common::String(u""));
    }
}

bool PlansManager::writePlanStateToPlanDatabase(rizezivor::Plan& plan) {
    // Cut down to whole milliseconds. One reading of the clock serves both the state's date and
    // the start day, so the two cannot fall on different sides of midnight.
    const common::Date now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    plan.setStateDate(now);
    // Runs before the write so that the features already agree with the new state. It looks at the
    // state, which callers must have set by now.
    keepStartDay(plan, now);
    DBManagerDelegate* database = localDbManager();
    return database && database->writePlanStateToLocalDatabase(plan);
}

bool PlansManager::inPlanChapter(const Book* book, std::int32_t chapterNumber) const {
    auto* library = sharedLibrary();
    if (!book || !library || !library->isInPlan()) return false;
    const auto& item = library->getCurrentPlanInfo().getPlanItem();
    // A completed item no longer counts as the current reading, so its chapter gives false even
    // while the library is still in the plan.
    if (!item || item->isCompleted() || !item->hasReference()) return false;
    const rizezivor::Reference& reference = *item->getReference();
    if (!reference.hasBookId() || !book->getBookId().equalsIgnoreCase(reference.getBookId())) return false;
    return reference.containsChapter(chapterNumber);
}

PlansManager::NextReminder PlansManager::getNextReminderDateTime() const {
    // Fixes the moment once, so that the reminders of all plans are compared from the same time.
    return getNextReminderDateTime(common::DateUtils::getCurrentDate());
}

PlansManager::NextReminder PlansManager::getNextReminderDateTime(common::Date now) const {
    NextReminder best;
    rizezivor::Plans* plans = getPlans();
    if (!plans) return best;
    for (int index = 0; index < plans->size(); ++index) {
        // The shared pointer is taken by reference from the list and copied only into the result,
        // which then keeps its plan alive.
        const auto& plan = plans->get(index);
        if (!plan) continue;
        const auto date = plan->getNextReminderDateTime(now);
        // Strictly earlier only: on a tie the plan earlier in the list stays.
        if (date && (!best.date || *date < *best.date)) best = {date, plan};
    }
    return best;
}

std::shared_ptr<rizezivor::Reference> PlansManager::getPlanNotificationReference(const common::String& identifier) {
    rizezivor::Plans* plans = getPlans();
    auto* library = sharedLibrary();
    if (!plans || !library) return nullptr;
    auto plan = plans->getPlan(planIdOfReminder(identifier));
    if (!plan) return nullptr;
    // The result is not tested: when loading fails, the checks on day and item below decide
    // whether there is a reading to open.
    ensureLoaded(plan);
    if (!readPlansFromLocalDatabase()) return nullptr;
    auto day = plan->getNextUncompletedPlanDay();
    if (!day || day->getItems().size() == 0) return nullptr;
    // The day's first item, whether or not it is completed: the day is opened at its start.
    auto item = day->getItems().get(0);
    if (!item) return nullptr;
    // The position is set before the reference is checked, so an item without a reference still
    // becomes the current one while the back button flag stays as it was.
    library->getCurrentPlanInfo().setInfo(plan, day, item);
    if (!item->hasReference()) return nullptr;
    mShowBackButton = true;
    return item->getReference();
}

}  // namespace app
