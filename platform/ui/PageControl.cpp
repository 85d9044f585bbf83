/*
 * Moves the current dot, then runs a copy of the actions, so one may add another.
 */
#include "platform/ui/PageControl.h"

namespace platform {

void PageControl::select(int page) {
    if (page < 0 || page >= numberOfPages) return;
    currentPage = page;
    auto actions = mActions;
    for (const auto& action : actions) {
        if (action) action();
    }
}

}  // namespace platform
