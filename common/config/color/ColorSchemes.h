#pragma once

#include "common/config/color/ColorScheme.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// A list of colour schemes in the order added.
class ColorSchemes : public ObjectList<ColorScheme> {
public:
    using ObjectList<ColorScheme>::add;

    /// Appends a new scheme of that name and returns it.
    std::shared_ptr<ColorScheme> add(const String& name);
    /// The first scheme whose name equals the given name exactly (case matters); null when none.
    Ptr getFromName(const String& name) const;
};

} // namespace common
