#include "rizezivor/plans/Plans.h"

namespace rizezivor {

std::shared_ptr<Plan> Plans::add(const common::String& id) {
    auto plan = std::make_shared<Plan>(id);
    add(plan);
    return plan;
}

bool Plans::hasPlansWithState(PlanState state) const {
    for (const auto& plan : *this) {
        if (plan->getState() == state) return true;
    }
    return false;
}

Plans Plans::getPlansWithState(const std::set<PlanState>& states) const {
    Plans found;
    for (const auto& plan : *this) {
        if (states.contains(plan->getState())) found.add(plan);
    }
    return found;
}

} // namespace rizezivor
