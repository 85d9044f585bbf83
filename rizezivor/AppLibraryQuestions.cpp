/*
 * Reports a plan only when the plans object exists and is not empty.
 */
#include "rizezivor/AppLibrary.h"

#include "rizezivor/plans/Plans.h"

namespace rizezivor {

bool AppLibrary::hasPlan() const noexcept { return mPlans != nullptr && !mPlans->isEmpty(); }

} // namespace rizezivor
