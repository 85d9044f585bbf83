/*
 * Looks through a segue's destination to the screen it shows.
 */
#include "ApplicationCommon/Views/StoryboardSegue.h"

#include "platform/ui/NavigationController.h"

namespace app {

std::shared_ptr<platform::Screen> StoryboardSegue::contentViewController() const {
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(destination)) {
        // A navigation controller with no visible screen falls through and is returned itself.
        if (auto visible = navigation->visibleViewController()) return visible;
    }
    return destination;
}

}  // namespace app
