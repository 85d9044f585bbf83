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
    /// Makes a screen with the id, appends it and returns it.
    std::shared_ptr<ContentsScreen> add(const common::String& id);
    /// The first screen whose id equals the id ignoring letter case; null when none or for a
    /// null id.
    std::shared_ptr<ContentsScreen> getFromId(const common::String& id) const;
};

} // namespace rizezivor
