/*
 * Shortens a group's display name for use with a font: "Andika (Compact)" gives "Andika", while
 * "(Compact)" stays whole.
 */
#include "common/config/font/FontGroup.h"

namespace common {

String FontGroup::getDisplayNameForFont() const {
    String name = mDisplayName;
    const int bracket = name.indexOf(u'(');
    if (bracket > 0) name = name.substring(0, bracket);
    return name.trim();
}

} // namespace common
