/*
 * Chooses how a presented screen adapts to the device and its size classes, and sets the screen's
 * compact flag along the way.
 */
#include "ApplicationCommon/Views/AdaptivePresentation.h"

#include "ApplicationCommon/Views/CommonViewController.h"

namespace app {

platform::AdaptiveStyle adaptCommonScreen(platform::Screen& presented, bool tablet, platform::SizeClass horizontal,
                                          platform::SizeClass vertical, platform::AdaptiveStyle base) {
    auto* screen = dynamic_cast<CommonViewController*>(&presented);
    if (!screen) return base;
    if (tablet) {
        screen->setCompactMode(false);
        return base;
    }
    if (horizontal == platform::SizeClass::Regular) {
        // The height is tested against Compact, not for Regular, so an unspecified height stays a
        // popover too.
        if (vertical != platform::SizeClass::Compact) return platform::AdaptiveStyle::None;
        screen->setCompactMode(true);
        return platform::AdaptiveStyle::FullScreen;
    }
    screen->setCompactMode(true);
    return base;
}

}  // namespace app
