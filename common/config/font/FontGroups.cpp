/*
 * Creates font groups and finds them by a linear search that returns the first match in list
 * order, or null. Results share ownership with the list, so changes made through them show there.
 */
#include "common/config/font/FontGroups.h"

#include <memory>

namespace common {

FontGroups::Ptr FontGroups::add(const String& familyName) {
    auto group = std::make_shared<FontGroup>(familyName);
    ObjectList<FontGroup>::add(group);
    return group;
}

FontGroups::Ptr FontGroups::getFromDisplayName(const String& name) const {
    for (const auto& group : mItems) {
        if (group->getDisplayName() == name) return group;
    }
    return nullptr;
}

FontGroups::Ptr FontGroups::getFromFamilyName(const String& name) const {
    for (const auto& group : mItems) {
        if (group->getFamilyName() == name) return group;
    }
    return nullptr;
}

// A display name match anywhere in the list wins over a family name match in an earlier group.
FontGroups::Ptr FontGroups::getFromName(const String& name) const {
    Ptr group = getFromDisplayName(name);
    return group ? group : getFromFamilyName(name);
}

} // namespace common
