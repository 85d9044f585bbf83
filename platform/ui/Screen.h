#pragma once

#include "platform/ui/Gestures.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverPresentation.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class NavigationController;
class ScreenRenderer;

/// How a presented screen covers its presenter.
enum class PresentationStyle { Automatic, FullScreen, Popover };

/// A screen (the platform's view controller) as a plain object: lifecycle hooks, a navigation
/// item, the screens it presents or is presented by, and the container it sits in. Its
/// decisions run without a window; a ScreenRenderer (the GTK window) draws what it holds.
/// Made with std::make_shared. Main thread only.
class Screen : public std::enable_shared_from_this<Screen> {
public:
    Screen() = default;
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// Runs viewDidLoad once, the first time the screen's view is needed.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return mViewLoaded; }

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }

    NavigationItem& navigationItem() { return mNavigationItem; }
    const NavigationItem& navigationItem() const { return mNavigationItem; }

    /// The container (navigation, tab or page controller) that holds the screen, or none.
    std::shared_ptr<Screen> parent() const { return mParent.lock(); }
    void setParent(const std::shared_ptr<Screen>& parent) { mParent = parent; }
    /// The nearest navigation controller among the screen's containers, or none.
    std::shared_ptr<NavigationController> navigationController() const;

    std::shared_ptr<Screen> presentedScreen() const { return mPresented; }
    std::shared_ptr<Screen> presentingScreen() const { return mPresenting.lock(); }
    /// Presents the screen over this one (loads it, then the appearance hooks, then the
    /// completion). A screen that already presents one, or a screen already presented
    /// elsewhere, is refused (logged) and the completion is not called. A popover with a
    /// delegate, presented where presentationSizeClasses() is compact in some direction, first
    /// asks it how to adapt: unless the answer is None, the delegate's presentationController
    /// screen is presented instead, covering this one. With room in both directions a popover
    /// stays a popover.
    void present(const std::shared_ptr<Screen>& screen, bool animated, std::function<void()> completion = {});
    /// Dismisses the screen this one presents, or else this screen (or the presented container
    /// that holds it) from its presenter; then the completion. With nothing to dismiss only the
    /// completion runs.
    virtual void dismiss(bool animated, std::function<void()> completion = {});
    /// The reader closed this screen's popover (Escape, a click outside): it is dismissed and
    /// the popover's delegate is told. Nothing unless the screen is presented as a popover.
    void popoverDismissedByUser();

    PresentationStyle modalPresentationStyle = PresentationStyle::Automatic;
    /// Where a popover points and its delegate: made on the first ask once the style is Popover;
    /// none for any other style.
    std::shared_ptr<PopoverPresentationController> popoverPresentationController();
    /// The size the screen asks for in a popover, in points; zero leaves it to the renderer. A
    /// navigation controller without one takes its top screen's.
    double preferredContentWidth = 0;
    double preferredContentHeight = 0;
    /// Tells the renderer that the preferred content size changed: a popover shown takes it.
    void preferredContentSizeDidChange();
    /// The size classes presentations from this screen adapt to: the window's as the renderer
    /// reports them (regular in both before it does, and without one).
    virtual SizeClasses presentationSizeClasses() const;
    /// Views that stay usable beside a popover; the app clears them.
    std::vector<std::shared_ptr<View>> popoverPassthroughViews;
    std::string accessibilityIdentifier;

    /// Controls the screen puts over its content, in order.
    const std::vector<std::shared_ptr<View>>& subviews() const { return mSubviews; }
    void addSubview(const std::shared_ptr<View>& view) { mSubviews.push_back(view); }
    /// Tells the renderer that controls changed.
    void controlsDidChange();

    // Gestures. The window offers each to the screen shown (the innermost: the top of a
    // navigation stack, a pager's page, the selected tab), then to its containers outwards,
    // until one answers true (handled). Points are in the content of the screen asked. The
    // desktop input behind each is listed in platform/README.md.

    /// A swipe (pointer flick, touchpad two-finger swipe, Alt+Left/Right).
    virtual bool didSwipe(SwipeDirection direction) { (void)direction; return false; }
    /// A pan from the leading edge of the window (drag from the edge, or F9).
    virtual bool didEdgePan() { return false; }
    /// The way back (Escape): a screen presented as a popover closes, as the reader's closing;
    /// every other screen answers false unless it has a way back of its own.
    virtual bool didGoBack();
    /// A pinch (Ctrl+wheel, Ctrl+plus/minus, a touchscreen pinch): the screen that answers
    /// true to pinchBegan gets the changes and the end. The scale is relative to the start.
    virtual bool pinchBegan(double scale) { (void)scale; return false; }
    virtual bool pinchChanged(double scale) { (void)scale; return false; }
    virtual bool pinchEnded(double scale) { (void)scale; return false; }
    /// Ctrl+0: back to the size the reader had before any pinch; the desktop's own addition.
    virtual bool pinchReset() { return false; }
    /// One step of line spacing from the keyboard (wider or narrower).
    virtual bool lineSpacingStep(bool wider) { (void)wider; return false; }
    /// A long press (secondary click, Shift+F10, the Menu key). A handled secondary click is kept
    /// from the content (no context menu of the web page).
    virtual bool didLongPress(Point point) { (void)point; return false; }
    /// A tap and a double tap (click, double click). The content gets the clicks as well, as a
    /// phone's recogniser shares touches with the web view under it.
    virtual bool didTap(Point point) { (void)point; return false; }
    virtual bool didDoubleTap(Point point) { (void)point; return false; }
    /// Left, Right, Page Up, Page Down: true when the screen took the key (it turned the page at
    /// its end, see PageKeyRule); false lets the key scroll the content. Not asked while a text
    /// field of the window has the keyboard; a field inside a web page is the screen's to know.
    virtual bool pageKey(PageKey key) { (void)key; return false; }
    /// What covered the screen has gone (a popover or dialog closed, a screen presented or
    /// pushed over it left): true when the screen gave the keyboard to a widget of its own (a
    /// reading page its text, so that the keys scroll it again); false leaves it where it is.
    virtual bool takeKeyboard() { return false; }
    // Rotation rules. Desktop windows do not rotate: the answers are kept, never acted on.
    /// The orientations the screen allows, as the phone platform's mask bits (portrait 2,
    /// upside down 4, landscape right 8, landscape left 16); every one but upside down by default.
    virtual unsigned supportedInterfaceOrientations() const { return 2u | 8u | 16u; }
    virtual bool shouldAutorotate() const { return true; }

    /// The screen shown inside this one's own content (a container drawn by the screen itself,
    /// not by one of the platform's containers); the gestures reach it first. None by default.
    virtual std::shared_ptr<Screen> shownChildScreen() const { return nullptr; }

    /// The screen's content as a GtkWidget* (void* to keep GTK out of headers); nullptr lets
    /// the renderer draw a plain page with the title.
    virtual void* nativeContentWidget() { return nullptr; }

    /// The process's renderer (none: screens run as models only).
    static void setRenderer(ScreenRenderer* renderer);
    static ScreenRenderer* renderer();

private:
    /// The screen to present for `screen`: itself, or what its popover delegate adapts it to.
    std::shared_ptr<Screen> adaptedForPresentation(const std::shared_ptr<Screen>& screen);

    NavigationItem mNavigationItem;
    std::weak_ptr<Screen> mParent;
    std::shared_ptr<Screen> mPresented;
    std::weak_ptr<Screen> mPresenting;
    std::shared_ptr<PopoverPresentationController> mPopover;
    std::vector<std::shared_ptr<View>> mSubviews;
    bool mViewLoaded = false;
};

}  // namespace platform
