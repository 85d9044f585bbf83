/*
 * Pops the screen when its stack holds two or more and it is not the first of them; otherwise
 * dismisses it.
 */
#include "webpanes/ScreenExit.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace app {

void leaveScreen(platform::Screen& screen, bool animated) {
    auto navigation = screen.navigationController();
    if (navigation && navigation->viewControllers().size() > 1 && navigation->viewControllers().front().get() != &screen) {
        navigation->popViewController(animated);
        return;
    }
    screen.dismiss(animated);
}

}  // namespace app
