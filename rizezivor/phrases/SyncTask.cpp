/*
 * Looks up an algorithm's default boundary value, and whether it takes one of its own, in a table
 * indexed by the enum's ordinal.
 */
#include "rizezivor/phrases/SyncTask.h"

#include <iterator>

namespace rizezivor {

namespace {

struct AlgorithmDefault {
    double value;
    bool needsValue;
};

// By ordinal: NONE, PERCENT, PERCENT_50, AFTER_CURRENT, BEFORE_NEXT, RATE.
constexpr AlgorithmDefault kAlgorithmDefaults[] = {
    {0.0, false}, {50.0, true}, {50.0, false}, {0.2, true}, {0.2, true}, {20.0, true},
};
// Catches an algorithm added without a row here; it can't notice rows in the wrong order.
static_assert(std::size(kAlgorithmDefaults) == static_cast<std::size_t>(SyncTaskAdjustBoundaryAlgorithm::count()));

} // namespace

double SyncTask::getDefaultAdjustBoundaryValue(const SyncTaskAdjustBoundaryAlgorithm& algorithm) noexcept {
    return kAlgorithmDefaults[algorithm.ordinal()].value;
}

bool SyncTask::needsAdjustBoundaryValue(const SyncTaskAdjustBoundaryAlgorithm& algorithm) noexcept {
    return kAlgorithmDefaults[algorithm.ordinal()].needsValue;
}

} // namespace rizezivor
