#pragma once

#include "common/config/color/ColorTheme.h"
#include "common/lang/ObjectList.h"

namespace common {

/// The colour themes of an app, in the order they were added.
class ColorThemes : public ObjectList<ColorTheme> {
public:
    /// The first theme whose name equals the given name ignoring case; null when none does.
    Ptr getFromName(const String& name) const;
    bool contains(const String& name) const { return getFromName(name) != nullptr; }
    using ObjectList<ColorTheme>::contains;
};

} // namespace common
