#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"

#include <memory>
#include <vector>

namespace platform {

/// A screen holding a stack of screens under one navigation bar. The top screen is shown;
/// pushing and popping run the appearance hooks of the screens that come and go. The
/// renderer draws it as a header bar over a stack of pages.
class NavigationController : public Screen {
public:
    /// A controller with the root screen (none: an empty stack).
    static std::shared_ptr<NavigationController> create(std::shared_ptr<Screen> root = nullptr);

    void pushViewController(const std::shared_ptr<Screen>& screen, bool animated);
    /// Pops the top screen and answers it; none (nothing changes) when only the root is left.
    std::shared_ptr<Screen> popViewController(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<Screen>> screens, bool animated);
    const std::vector<std::shared_ptr<Screen>>& viewControllers() const { return mStack; }
    /// The top of the stack, none when it is empty.
    std::shared_ptr<Screen> topViewController() const;
    /// What the top screen presents, else the top screen; none for an empty stack.
    std::shared_ptr<Screen> visibleViewController() const;
    /// The rotation rules of the visible screen (the top of the stack, or a screen presented
    /// over it), so that the rules a screen declares hold while it is on top; a plain screen's
    /// answers without one.
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;

    NavigationBar& navigationBar() { return mBar; }
    const NavigationBar& navigationBar() const { return mBar; }
    /// Tells the renderer that the bar or a navigation item changed.
    void navigationBarDidChange();

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    /// One step back, as the reader would take it in the bar: the top screen's item that goes
    /// back is pressed (a back button of its own, a Close or Cancel of a screen over the window),
    /// else a pushed screen is popped. False when there is no step back.
    bool goBack();
    /// Escape: a popover closes; anything else goes back one step (goBack).
    bool didGoBack() override;
    /// A swipe towards the trailing edge (Alt+Left, a swipe to the right; mirrored in
    /// right-to-left) takes a pushed screen back, as the phone's swipe from the edge does.
    bool didSwipe(SwipeDirection direction) override;

private:
    void replaceStack(std::vector<std::shared_ptr<Screen>> screens, bool animated);

    std::vector<std::shared_ptr<Screen>> mStack;
    NavigationBar mBar;
};

}  // namespace platform
