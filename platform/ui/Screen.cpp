#include "platform/ui/Screen.h"

#include "common/lang/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"

namespace platform {

namespace {
ScreenRenderer*& rendererSlot() {
    static ScreenRenderer* renderer = nullptr;
    return renderer;
}
}  // namespace

void Screen::setRenderer(ScreenRenderer* renderer) { rendererSlot() = renderer; }
ScreenRenderer* Screen::renderer() { return rendererSlot(); }

void Screen::loadViewIfNeeded() {
    if (mViewLoaded) return;
    mViewLoaded = true;
    viewDidLoad();
}

std::shared_ptr<NavigationController> Screen::navigationController() const {
    for (auto container = parent(); container; container = container->parent()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(container)) return navigation;
    }
    return nullptr;
}

void Screen::present(const std::shared_ptr<Screen>& screen, bool animated, std::function<void()> completion) {
    if (!screen || mPresented || screen->presentingScreen() || screen.get() == this) {
        KAV_LOG_WARNING("refused: the screen is already presenting or presented");
        return;
    }
    mPresented = screen;
    screen->mPresenting = weak_from_this();
    screen->loadViewIfNeeded();
    // Loading may already have dismissed it (a screen that has nothing to show).
    if (mPresented != screen) return;
    screen->viewWillAppear(animated);
    if (auto* r = renderer()) r->screenPresented(*this, *screen, animated);
    screen->viewDidAppear(animated);
    if (completion) completion();
}

void Screen::dismiss(bool animated, std::function<void()> completion) {
    // Both stay alive until the end, whatever the hooks drop.
    std::shared_ptr<Screen> presenter;
    std::shared_ptr<Screen> dismissed;
    if (mPresented) {
        presenter = weak_from_this().lock();
        dismissed = mPresented;
    } else if (auto presenting = mPresenting.lock()) {
        presenter = presenting;
        dismissed = weak_from_this().lock();
    }
    if (!presenter || !dismissed) {
        if (completion) completion();
        return;
    }
    dismissed->viewWillDisappear(animated);
    presenter->mPresented.reset();
    dismissed->mPresenting.reset();
    if (auto* r = renderer()) r->screenDismissed(*presenter, *dismissed, animated);
    dismissed->viewDidDisappear(animated);
    if (completion) completion();
}

void Screen::controlsDidChange() {
    if (auto* r = renderer()) r->controlsChanged(*this);
}

}  // namespace platform
