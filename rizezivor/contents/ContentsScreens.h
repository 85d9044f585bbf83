#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/contents/ContentsScreen.h"

#include <memory>

namespace rizezivor {

/// The screens of a contents menu in menu order; the first is the start screen.
class ContentsScreens : public common::ObjectList<ContentsScreen> {
public:
    using common::ObjectList<ContentsScreen>::add;
    /// Appends the screen; one without an id (blank) then gets getUniqueId. A duplicate id stays.
    void add(Ptr screen) override;
    /// Makes a screen with the id, appends it and returns it.
    std::shared_ptr<ContentsScreen> add(const common::String& id);
    /// The first screen whose id equals the id ignoring letter case; null when none or for a
    /// null id.
    std::shared_ptr<ContentsScreen> getFromId(const common::String& id) const;
    /// The decimal text of the smallest n = 1, 2, 3, ... that no screen's id matches.
    common::String getUniqueId() const;
};

} // namespace rizezivor
