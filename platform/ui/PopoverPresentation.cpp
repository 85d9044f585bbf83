/*
 * Sorts each side of a window by one threshold, where a length of exactly CompactBelow is already
 * Regular, and picks the side a popover opens on.
 */
#include "platform/ui/PopoverPresentation.h"

namespace platform {

SizeClasses sizeClassesFor(double width, double height) {
    SizeClasses classes;
    classes.horizontal = width < CompactBelow ? SizeClass::Compact : SizeClass::Regular;
    classes.vertical = height < CompactBelow ? SizeClass::Compact : SizeClass::Regular;
    return classes;
}

PopoverPresentationController::Side PopoverPresentationController::preferredSide() const {
    // The arrow points at the source, so the popover lies opposite. With several directions
    // permitted the first match wins.
    if (permittedArrowDirections & PopoverArrowDirectionUp) return Side::BelowSource;
    if (permittedArrowDirections & PopoverArrowDirectionDown) return Side::AboveSource;
    if (permittedArrowDirections & PopoverArrowDirectionLeft) return Side::RightOfSource;
    if (permittedArrowDirections & PopoverArrowDirectionRight) return Side::LeftOfSource;
    return Side::BelowSource;
}

}  // namespace platform
