/*
 * Presents and dismisses screens over one another, keeping the links between them, the appearance
 * hooks and the renderer in step. present() lets a popover's delegate substitute another screen,
 * then links the two: the presenter owns the shown screen through mPresented, which points back
 * weakly through mPresenting. dismiss() finds such a pair from either end or from inside a
 * container and cuts both links. The renderer is one pointer shared by the process; without it
 * links and hooks still work, but nothing is drawn.
 */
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
    // Set before the hook, so that a call to this method from within viewDidLoad() does not load
    // again.
    mViewLoaded = true;
    viewDidLoad();
}

// The search starts at the parent, so a navigation controller does not find itself, and the
// nearest enclosing one wins.
std::shared_ptr<NavigationController> Screen::navigationController() const {
    for (auto container = parent(); container; container = container->parent()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(container)) return navigation;
    }
    return nullptr;
}

// A refused presentation leaves both screens as they were and does not run the completion.
void Screen::present(const std::shared_ptr<Screen>& screen, bool animated, std::function<void()> completion) {
    if (!screen || mPresented || screen->presentingScreen() || screen.get() == this) {
        KAV_LOG_WARNING("refused: the screen is already presenting or presented");
        return;
    }
    const std::shared_ptr<Screen> shown = adaptedForPresentation(screen);
    // The delegate may have returned a different screen, which the checks above have not covered.
    if (shown->presentingScreen() || shown.get() == this) {
        KAV_LOG_WARNING("refused: the adapted screen is already presented");
        return;
    }
    // Linked before loading, so that a dismiss() from within viewDidLoad() finds its presenter.
    mPresented = shown;
    shown->mPresenting = weak_from_this();
    shown->loadViewIfNeeded();
    // Loading may already have dismissed it (a screen that has nothing to show).
    if (mPresented != shown) return;
    shown->viewWillAppear(animated);
    if (auto* r = renderer()) r->screenPresented(*this, *shown, animated);
    shown->viewDidAppear(animated);
    if (completion) completion();
}

std::shared_ptr<Screen> Screen::adaptedForPresentation(const std::shared_ptr<Screen>& screen) {
    // mPopover exists only once popoverPresentationController() was asked for; before that there
    // is no delegate to consult.
    if (screen->modalPresentationStyle != PresentationStyle::Popover || !screen->mPopover) return screen;
    auto delegate = screen->mPopover->delegate.lock();
    if (!delegate) return screen;
    const SizeClasses classes = presentationSizeClasses();
    // A popover adapts only where the window is compact in some direction; with room in both
    // it stays a popover and the delegate is not asked.
    if (classes.horizontal == SizeClass::Regular && classes.vertical == SizeClass::Regular) return screen;
    const AdaptiveStyle style = delegate->adaptivePresentationStyle(*screen, classes.horizontal, classes.vertical);
    if (style == AdaptiveStyle::None) return screen;
    std::shared_ptr<Screen> shown = delegate->presentationController(screen, style);
    if (!shown) shown = screen;
    // Both adapted styles cover the presenter; the desktop draws them as the same layer.
    shown->modalPresentationStyle =
        style == AdaptiveStyle::FullScreen ? PresentationStyle::FullScreen : PresentationStyle::Automatic;
    // The new style stays on the shown screen, so didGoBack() and popoverDismissedByUser() no
    // longer act on it.
    return shown;
}

std::shared_ptr<PopoverPresentationController> Screen::popoverPresentationController() {
    if (modalPresentationStyle != PresentationStyle::Popover) return nullptr;
    // The model refers back weakly, as the screen owns it; a strong reference would keep both
    // alive for good.
    if (!mPopover) mPopover = std::make_shared<PopoverPresentationController>(weak_from_this());
    return mPopover;
}

SizeClasses Screen::presentationSizeClasses() const {
    if (auto* r = renderer()) return r->windowSizeClasses(*this);
    // Regular in both directions, so without a renderer a popover is not adapted.
    return SizeClasses{};
}

// True means the step back was used up by closing this popover; false leaves it to the caller.
bool Screen::didGoBack() {
    if (modalPresentationStyle != PresentationStyle::Popover || !presentingScreen()) return false;
    popoverDismissedByUser();
    return true;
}

void Screen::popoverDismissedByUser() {
    if (modalPresentationStyle != PresentationStyle::Popover || !presentingScreen()) return;
    // The popover model outlives the dismissal for the delegate's call.
    auto popover = popoverPresentationController();
    // Goes first, so the delegate finds the links already cut and may present again. A direct call
    // of dismiss() does not reach the delegate.
    dismiss(true);
    if (auto delegate = popover->delegate.lock()) delegate->popoverPresentationControllerDidDismissPopover(*popover);
}

void Screen::dismiss(bool animated, std::function<void()> completion) {
    // Both stay alive until the end, whatever the hooks drop.
    std::shared_ptr<Screen> presenter;
    std::shared_ptr<Screen> dismissed;
    // A screen this one presents goes before the screen itself: where A presents B and B presents
    // C, the first B.dismiss() removes C and the second removes B.
    if (mPresented) {
        presenter = weak_from_this().lock();
        dismissed = mPresented;
    } else if (auto presenting = mPresenting.lock()) {
        presenter = presenting;
        dismissed = weak_from_this().lock();
    } else {
        // A screen inside a presented container (the root of a presented navigation
        // controller) dismisses that container.
        for (auto container = parent(); container; container = container->parent()) {
            if (auto holder = container->mPresenting.lock()) {
                presenter = holder;
                dismissed = container;
                break;
            }
        }
    }
    if (!presenter || !dismissed) {
        // With nothing to dismiss the completion still runs, so a caller can rely on it to
        // continue.
        if (completion) completion();
        return;
    }
    dismissed->viewWillDisappear(animated);
    // Both links are cut before the renderer and viewDidDisappear() run, so either may already
    // present another screen from the presenter.
    presenter->mPresented.reset();
    dismissed->mPresenting.reset();
    if (auto* r = renderer()) r->screenDismissed(*presenter, *dismissed, animated);
    dismissed->viewDidDisappear(animated);
    if (completion) completion();
}

void Screen::controlsDidChange() {
    if (auto* r = renderer()) r->controlsChanged(*this);
}

void Screen::preferredContentSizeDidChange() {
    if (auto* r = renderer()) r->preferredContentSizeChanged(*this);
}

}  // namespace platform
