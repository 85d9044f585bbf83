/*
 * Keeps a stack of screens and sends pushes, pops and whole replacements through replaceStack,
 * which swaps the stack, runs the appearance hooks and tells the renderer. Escape and the back
 * swipe meet in goBack, which presses an item of the top screen's bar or pops the stack. Rotation
 * questions are passed on to the visible screen.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/ScreenRenderer.h"

namespace platform {

// No hook runs here: the root is told of its appearance later, when the controller's own
// viewWillAppear and viewDidAppear pass the call on.
std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<Screen> root) {
    auto navigation = std::make_shared<NavigationController>();
    if (root) {
        root->setParent(navigation);
        navigation->mStack.push_back(std::move(root));
    }
    return navigation;
}

std::shared_ptr<Screen> NavigationController::topViewController() const {
    return mStack.empty() ? nullptr : mStack.back();
}

std::shared_ptr<Screen> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (top && top->presentedScreen()) return top->presentedScreen();
    return top;
}

void NavigationController::pushViewController(const std::shared_ptr<Screen>& screen, bool animated) {
    if (!screen) return;
    // The change is made on a copy, because replaceStack reads the old top from mStack before it
    // swaps.
    auto screens = mStack;
    screens.push_back(screen);
    replaceStack(std::move(screens), animated);
}

std::shared_ptr<Screen> NavigationController::popViewController(bool animated) {
    if (mStack.size() < 2) return nullptr;
    auto popped = mStack.back();
    auto screens = mStack;
    screens.pop_back();
    replaceStack(std::move(screens), animated);
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<Screen>> screens, bool animated) {
    replaceStack(std::move(screens), animated);
}

void NavigationController::replaceStack(std::vector<std::shared_ptr<Screen>> screens, bool animated) {
    auto oldTop = topViewController();
    // Empty when no shared_ptr owns the controller; the screens then keep the parent they had.
    std::shared_ptr<Screen> self = weak_from_this().lock();
    for (const auto& screen : screens) {
        if (self) screen->setParent(self);
    }
    mStack = std::move(screens);
    auto newTop = topViewController();
    // Only screens beneath the top changed, as from A, B, C to A, C: no hook runs, but the
    // renderer still has to learn the new depth.
    if (oldTop == newTop) {
        if (auto* r = renderer()) r->stackChanged(*this, animated);
        return;
    }
    // The new view is loaded before any hook or the renderer can need it. The "will" hooks run
    // before the renderer changes the page and the "did" hooks after it; oldTop keeps the leaving
    // screen alive until its last hook.
    if (newTop) newTop->loadViewIfNeeded();
    if (oldTop) oldTop->viewWillDisappear(animated);
    if (newTop) newTop->viewWillAppear(animated);
    if (auto* r = renderer()) r->stackChanged(*this, animated);
    if (newTop) newTop->viewDidAppear(animated);
    if (oldTop) oldTop->viewDidDisappear(animated);
}

void NavigationController::navigationBarDidChange() {
    if (auto* r = renderer()) r->barChanged(*this);
}

void NavigationController::viewWillAppear(bool animated) {
    if (auto top = topViewController()) {
        top->loadViewIfNeeded();
        top->viewWillAppear(animated);
    }
}

void NavigationController::viewDidAppear(bool animated) {
    if (auto top = topViewController()) top->viewDidAppear(animated);
}

bool NavigationController::goBack() {
    auto top = topViewController();
    if (!top) return false;
    const NavigationItem& shown = top->navigationItem();
    // A copy, left items first and the right one last, so that the items stay alive if an action
    // changes the bar or the stack. The first enabled item that goes back ends the search.
    std::vector<std::shared_ptr<BarButtonItem>> items = shown.leftBarButtonItems;
    items.push_back(shown.rightBarButtonItem);
    for (const auto& item : items) {
        if (!item || !item->goesBack || !item->enabled) continue;
        // Pressed as a click on it would: its button's actions, else its own.
        if (auto button = std::dynamic_pointer_cast<Button>(item->customView)) {
            button->tap();
        } else if (item->action) {
            item->action();
        }
        return true;
    }
    if (mStack.size() > 1 && !shown.hidesBackButton) {
        popViewController(true);
        return true;
    }
    return false;
}

bool NavigationController::didGoBack() {
    // The controller stays while its screens' actions drop it.
    auto keep = shared_from_this();
    if (modalPresentationStyle == PresentationStyle::Popover && presentingScreen()) return Screen::didGoBack();
    return goBack();
}

bool NavigationController::didSwipe(SwipeDirection direction) {
    const SwipeDirection back = defaultLayoutDirectionIsRightToLeft() ? SwipeDirection::Left : SwipeDirection::Right;
    // A lone root is refused before goBack is asked, so a swipe does not press its Close item as
    // Escape would.
    if (direction != back || mStack.size() < 2) return false;
    auto keep = shared_from_this();
    return goBack();
}

unsigned NavigationController::supportedInterfaceOrientations() const {
    auto visible = visibleViewController();
    return visible ? visible->supportedInterfaceOrientations() : Screen::supportedInterfaceOrientations();
}

bool NavigationController::shouldAutorotate() const {
    auto visible = visibleViewController();
    return visible ? visible->shouldAutorotate() : Screen::shouldAutorotate();
}

}  // namespace platform
