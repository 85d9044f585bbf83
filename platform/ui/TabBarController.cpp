/*
 * Keeps the tabs' screens and makes this controller their parent, which needs it to be owned by a
 * shared_ptr already. A new list leaves the selected index as it was.
 */
#include "platform/ui/TabBarController.h"

namespace platform {

void TabBarController::setViewControllers(std::vector<std::shared_ptr<Screen>> screens) {
    std::shared_ptr<Screen> self = weak_from_this().lock();
    for (const auto& screen : screens) {
        if (self && screen) screen->setParent(self);
    }
    mScreens = std::move(screens);
}

std::shared_ptr<Screen> TabBarController::selectedViewController() const {
    if (mSelected < 0 || mSelected >= static_cast<int>(mScreens.size())) return nullptr;
    return mScreens[static_cast<std::size_t>(mSelected)];
}

}  // namespace platform
