#pragma once

#include "common/features/Features.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanState.h"

#include <memory>
#include <set>

namespace rizezivor {

/// The reading plans of the publication, in the order of the app definition, with the
/// features that apply to all of them.
class Plans : public common::ObjectList<Plan> {
public:
    using common::ObjectList<Plan>::add;

    Plans() = default;

    /// Appends a new plan with the id; the same id may be added twice.
    std::shared_ptr<Plan> add(const common::String& id);

    /// True when at least one plan is in the state.
    bool hasPlansWithState(PlanState state) const;
    /// A new list holding the same plan objects whose state is in the set, in list order;
    /// the features of this list are not carried over.
    Plans getPlansWithState(const std::set<PlanState>& states) const;

    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }

private:
    common::Features mFeatures;
};

} // namespace rizezivor
