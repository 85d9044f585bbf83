#pragma once

#include "common/config/font/FontGroup.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

namespace common {

/// A list of font groups with lookups by their names (compared exactly).
class FontGroups : public ObjectList<FontGroup> {
public:
    FontGroups() = default;

    using ObjectList<FontGroup>::add;
    /// Appends a new group of that family name and returns it.
    Ptr add(const String& familyName);

    Ptr getFromDisplayName(const String& name) const;
    Ptr getFromFamilyName(const String& name) const;
    /// By display name first, then by family name.
    Ptr getFromName(const String& name) const;
};

} // namespace common
