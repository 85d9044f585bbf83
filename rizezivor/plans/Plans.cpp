#include "rizezivor/plans/Plans.h"

namespace rizezivor {

std::shared_ptr<Plan> Plans::add(const common::String& id) {
    auto plan = std::make_shared<Plan>(id);
    add(plan);
    return plan;
}

} // namespace rizezivor
