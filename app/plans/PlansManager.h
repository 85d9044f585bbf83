#pragma once

#include <memory>

namespace rizezivor {
class Plan;
class PlanDay;
class PlanInfo;
class PlanItem;
}  // namespace rizezivor

namespace app {

class DBManagerDelegate;

/// Moves reading-plan state between the library's plans and the local database: which item the
/// reader is on, and a reading completed (the plan becomes started with its first completed
/// item and completed when no uncompleted day is left). What the chapter pages' plan buttons
/// and progress block need of it. One shared instance; main thread only.
class PlansManager {
public:
    static PlansManager& sharedInstance();

    /// True when the reader is in a plan and the plan's back button is on.
    bool showBackButtonForPlan() const;
    /// Turns the plan's back button on or off.
    void setShowBackButton(bool show) { mShowBackButton = show; }
    /// Whether the back button is on, in a plan or not.
    bool backButtonOn() const { return mShowBackButton; }

    /// A database to use instead of the app's (tests); none restores the app's.
    void setTestDbManager(DBManagerDelegate* manager) { mTestDbManager = manager; }
    DBManagerDelegate* localDbManager() const;

    /// Makes the item the current plan position's item; plan and day stay.
    void setCurrentPlanItem(const std::shared_ptr<rizezivor::PlanItem>& item);
    /// Records the position's item as completed.
    bool writePlanItemCompletedToPlanDatabase(const rizezivor::PlanInfo& position);
    /// Nothing (true) without plan, day or item, or for an item that counts as completed;
    /// otherwise marks it completed and stores the progress (or, for the plan's last reading,
    /// its completion). False when the database step failed.
    bool writePlanItemCompletedToPlanDatabase(const std::shared_ptr<rizezivor::Plan>& plan,
                                              const std::shared_ptr<rizezivor::PlanDay>& day,
                                              const std::shared_ptr<rizezivor::PlanItem>& item);

private:
    /// Dates the plan's state now and stores it.
    bool writePlanStateToPlanDatabase(rizezivor::Plan& plan);

    DBManagerDelegate* mTestDbManager = nullptr;
    bool mShowBackButton = false;
};

}  // namespace app
