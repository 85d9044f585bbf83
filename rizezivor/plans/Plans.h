#pragma once

#include "common/features/Features.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/plans/Plan.h"

#include <memory>

namespace rizezivor {

/// The reading plans of the publication, in the order of the app definition, with the
/// features that apply to all of them.
class Plans : public common::ObjectList<Plan> {
public:
    using common::ObjectList<Plan>::add;

    Plans() = default;

    /// Appends a new plan with the id; the same id may be added twice.
    std::shared_ptr<Plan> add(const common::String& id);

    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }

private:
    common::Features mFeatures;
};

} // namespace rizezivor
