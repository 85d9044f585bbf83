#pragma once

#include "platform/ui/PopoverPresentation.h"

namespace app {

/// The kind of device the interface is laid out for.
enum class InterfaceIdiom { Phone, Pad };

using SizeClass = platform::SizeClass;

/// The traits a screen is laid out under: the device kind and the size classes of its window
/// (on the desktop regular unless the window is narrow, platform::sizeClassesFor).
struct TraitCollection {
    InterfaceIdiom userInterfaceIdiom = InterfaceIdiom::Phone;
    SizeClass horizontalSizeClass = SizeClass::Regular;
    SizeClass verticalSizeClass = SizeClass::Regular;

    /// True for the tablet idiom, whatever the orientation.
    bool isIpad() const { return userInterfaceIdiom == InterfaceIdiom::Pad; }
    /// Regular in both directions: room for a popover beside the content.
    bool isRegularInBoth() const {
        return horizontalSizeClass == SizeClass::Regular && verticalSizeClass == SizeClass::Regular;
    }
};

}  // namespace app
