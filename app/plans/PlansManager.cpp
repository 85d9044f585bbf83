#include "plans/PlansManager.h"

#include "DB/DBManager.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"

#include <chrono>

namespace app {

PlansManager& PlansManager::sharedInstance() {
    static PlansManager instance;
    return instance;
}

DBManagerDelegate* PlansManager::localDbManager() const {
    return mTestDbManager ? mTestDbManager : &DBManager::sharedInstance();
}

bool PlansManager::showBackButtonForPlan() const {
    auto context = Vedodurod::sharedInstance();
    auto library = context ? context->getLibrary() : nullptr;
    return mShowBackButton && library && library->isInPlan();
}

void PlansManager::setCurrentPlanItem(const std::shared_ptr<rizezivor::PlanItem>& item) {
    auto context = Vedodurod::sharedInstance();
    auto library = context ? context->getLibrary() : nullptr;
    if (library) library->getCurrentPlanInfo().setPlanItem(item);
}

bool PlansManager::writePlanItemCompletedToPlanDatabase(const rizezivor::PlanInfo& position) {
    return writePlanItemCompletedToPlanDatabase(position.getPlan(), position.getPlanDay(), position.getPlanItem());
}

bool PlansManager::writePlanItemCompletedToPlanDatabase(const std::shared_ptr<rizezivor::Plan>& plan,
                                                        const std::shared_ptr<rizezivor::PlanDay>& day,
                                                        const std::shared_ptr<rizezivor::PlanItem>& item) {
    if (!plan || !day || !item || item->isCompleted()) return true;
    if (!plan->isStarted()) {
        plan->setState(rizezivor::PlanState::STARTED);
        writePlanStateToPlanDatabase(*plan);
    }
    item->setCompleted(true);
    // The last reading completes the plan: its state is stored instead of the progress.
    if (!plan->getNextUncompletedPlanDay()) {
        plan->setState(rizezivor::PlanState::COMPLETED);
        writePlanStateToPlanDatabase(*plan);
        return true;
    }
    DBManagerDelegate* database = localDbManager();
    return database && database->writePlanProgressToLocalDatabase(*plan, *day, *item);
}

bool PlansManager::writePlanStateToPlanDatabase(rizezivor::Plan& plan) {
    plan.setStateDate(std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()));
    DBManagerDelegate* database = localDbManager();
    return database && database->writePlanStateToLocalDatabase(plan);
}

}  // namespace app
