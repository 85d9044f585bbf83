#pragma once

#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/lang/ObjectList.h"

#include <cstdint>

namespace common {

/// The items of the drawer menu or of the bottom navigation bar, in display order, with a
/// switch for the menu or bar as a whole.
class NavigationMenuItems : public ObjectList<NavigationMenuItem> {
public:
    using Type = NavigationMenuItem::Type;

    /// The most buttons a bottom navigation bar shows; the list itself does not enforce it.
    static constexpr std::int32_t MAX_BOTTOM_NAVIGATION_BUTTONS = 5;

    NavigationMenuItems() = default;

    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) noexcept { mEnabled = enabled; }

    /// True when an image of some item has exactly this file name (extension and case count).
    bool hasImageFilename(const String& filename) const;
    /// True when some item has the type (none matches an item whose type is none).
    bool hasItemType(Type type) const;
    /// True when an item of the type has the link, as a non-blank text in any language.
    bool hasItem(Type type, const String& link) const;

private:
    bool mEnabled = true;
};

} // namespace common
