#pragma once

#include "platform/ui/PopoverPresentation.h"
#include "platform/ui/Screen.h"

namespace app {

/// How one of the app's common screens (CommonViewController) adapts when presented from a
/// page or the reading screen: on a tablet it is never compact and `base` stands; else with a
/// regular width it stays a popover (None), or goes full screen and compact when the height is
/// compact; with a compact or unspecified width it is compact and `base` stands. Any other
/// screen gets `base` unchanged. Shared by the chapter pages and the reading screen.
platform::AdaptiveStyle adaptCommonScreen(platform::Screen& presented, bool tablet, platform::SizeClass horizontal,
                                          platform::SizeClass vertical, platform::AdaptiveStyle base);

}  // namespace app
