#pragma once

namespace rizezivor {

/// One reading of a plan day. Its reference and texts come with the plan pages.
class PlanItem {
public:
    PlanItem() = default;
};

} // namespace rizezivor
