#pragma once

namespace rizezivor {

/// One day of a reading plan. Its readings, notes and headings come with the plan pages.
class PlanDay {
public:
    PlanDay() = default;
};

} // namespace rizezivor
