/*
 * Answers yes-or-no questions about a menu's items by scanning them in order and stopping at the
 * first match.
 */
#include "common/config/menuitem/NavigationMenuItems.h"

#include "common/text/StringUtils.h"

namespace common {

bool NavigationMenuItems::hasImageFilename(const String& filename) const {
    for (const auto& item : mItems) {
        for (const auto& image : item->getImages()) {
            const String& name = image->getFilename();
            // An image with a blank file name is skipped, so a blank argument matches nothing.
            if (StringUtils::isNotBlank(name) && name == filename) return true;
        }
    }
    return false;
}

bool NavigationMenuItems::hasItemType(Type type) const {
    for (const auto& item : mItems) {
        if (item->getType() == type) return true;
    }
    return false;
}

bool NavigationMenuItems::hasItem(Type type, const String& link) const {
    for (const auto& item : mItems) {
        // Type and link must match on the same item.
        if (item->getType() == type && item->getLink().hasText(link)) return true;
    }
    return false;
}

} // namespace common
