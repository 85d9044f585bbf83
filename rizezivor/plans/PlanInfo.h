#pragma once

#include <memory>

namespace rizezivor {

class Plan;
class PlanDay;
class PlanItem;

/// The reader's position in the plan being read: plan, day and item, each absent at first.
/// The reader counts as reading in a plan while an item is set.
class PlanInfo {
public:
    PlanInfo() = default;

    const std::shared_ptr<Plan>& getPlan() const noexcept { return mPlan; }
    void setPlan(std::shared_ptr<Plan> plan) noexcept { mPlan = std::move(plan); }
    const std::shared_ptr<PlanDay>& getPlanDay() const noexcept { return mPlanDay; }
    void setPlanDay(std::shared_ptr<PlanDay> planDay) noexcept { mPlanDay = std::move(planDay); }
    const std::shared_ptr<PlanItem>& getPlanItem() const noexcept { return mPlanItem; }
    void setPlanItem(std::shared_ptr<PlanItem> planItem) noexcept { mPlanItem = std::move(planItem); }

    void setInfo(std::shared_ptr<Plan> plan, std::shared_ptr<PlanDay> planDay, std::shared_ptr<PlanItem> planItem) noexcept {
        mPlan = std::move(plan);
        mPlanDay = std::move(planDay);
        mPlanItem = std::move(planItem);
    }
    /// Forgets the plan, the day and the item.
    void clear() noexcept { setInfo(nullptr, nullptr, nullptr); }

private:
    std::shared_ptr<Plan> mPlan;
    std::shared_ptr<PlanDay> mPlanDay;
    std::shared_ptr<PlanItem> mPlanItem;
};

} // namespace rizezivor
