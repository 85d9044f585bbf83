// The reading-plan screens opened from the reading screen: the chooser from the drawer, the bars
// and a page's plans button; the plan page of the current plan at its day.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingPageFunctions.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "planscreens/PlanDisplayViewController.h"
#include "planscreens/PlanSelectionViewController.h"
#include "plans/PlansManager.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"

namespace app {

void RizezivorViewController::planButtonPressed() {
    hideStandardToolbar(false, true);
    PlansManager::sharedInstance().setShowBackButton(false);
    auto chooser = std::dynamic_pointer_cast<PlanSelectionViewController>(
        Storyboard::instantiate(Constants::PlansStoryboard, Constants::PlanSelectionViewControllerID));
    if (!chooser) return;
    chooser->rizezivorController = weakSelf();
    chooser->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    std::weak_ptr<RizezivorViewController> weak = weakSelf();
    chooser->bottomBarPressedInPlans = [weak](PlanSelectionViewController& from) {
        if (auto screen = weak.lock()) screen->pageFunctions().returnAndPress(from.navItemPressed);
    };
    pushOnNavigation(chooser, false);
}

void RizezivorViewController::planViewSelected(const rizezivor::PlanInfo& position) {
    const auto& plan = position.getPlan();
    if (!plan || plan->getState() == rizezivor::PlanState::COMPLETED) {
        planButtonPressed();
        return;
    }
    hideStandardToolbar(false, true);
    // The plan page is open: the home button has no plan to lead back to.
    PlansManager::sharedInstance().setShowBackButton(false);
    auto display = std::dynamic_pointer_cast<PlanDisplayViewController>(
        Storyboard::instantiate(Constants::PlansStoryboard, Constants::PlanDisplayViewControllerID));
    if (!display) return;
    display->rizezivorController = weakSelf();
    display->planId = plan->getId();
    display->planDayIndex = position.getPlanDay() ? position.getPlanDay()->getDay() : -1;
    pushOnNavigation(display, true);
}

// Without a current plan position there is no plan to show again: nothing happens.
void RizezivorViewController::viewPlan() {
    auto ctx = context();
    if (ctx && ctx->getLibrary() && ctx->getLibrary()->getCurrentPlanInfo().getPlan()) {
        planViewSelected(ctx->getLibrary()->getCurrentPlanInfo());
    }
}

}  // namespace app
