#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Image;

/// The GTK renderer of the screen models: a window showing a root screen. A navigation
/// controller becomes a header bar over a stack of pages, its look written as CSS from the
/// NavigationBar model; a pager becomes a carousel holding the page shown and its neighbours,
/// with its controls (buttons, page dots) along the bottom; presented screens cover the window
/// (alerts show as dialogs; a popover-style screen as a GtkPopover pointing at its source). The models decide; this class only draws them and passes clicks
/// and swipes back. Installs itself as the screens' renderer while it lives. Main thread only.
///
/// The desktop leaves out what it cannot do: rotation, the page-curl transition (a page-curl
/// pager changes pages without one) and the shared background of bar items.
class GtkScreenWindow : public ScreenRenderer {
public:
    /// Initialises GTK and the adaptive widgets once; false when there is no display.
    static bool initialize();
    /// Initialises GTK alone, once; false when there is no display. The adaptive widgets'
    /// start (their styles, the desktop's style settings) is the larger part of initialize():
    /// a program may start work that needs only GTK, such as the web engine, before it, and
    /// calls initialize() before it shows a window: GTK's settings are made here under the
    /// adaptive widgets' empty theme, which only initialize() fills with their styles.
    static bool initializeDisplay();
    /// Turns GTK's animations on or off for the whole process (tests turn them off, so that a
    /// page change is done when the model says so rather than some frames later).
    static void setAnimationsEnabled(bool enabled);

    explicit GtkScreenWindow(std::shared_ptr<Screen> root);
    ~GtkScreenWindow() override;
    GtkScreenWindow(const GtkScreenWindow&) = delete;
    GtkScreenWindow& operator=(const GtkScreenWindow&) = delete;

    void show();
    /// Runs the GLib main loop for about that long (tests let the window settle).
    static void processEvents(int milliseconds);
    /// Runs the GLib main loop until `done` answers true, looked at after every event, or the
    /// timeout has passed (tests wait for an animation to end without guessing its length);
    /// answers `done()` at the end.
    static bool processEventsUntil(const std::function<bool()>& done, int timeoutMilliseconds = 5000);
    /// The GtkWindow*.
    void* nativeWindow() const;

    // Read-back for tests and diagnostics.
    /// The CSS written for the navigation controller's bar; empty when it is not drawn.
    std::string headerBarCss(const NavigationController& navigation) const;
    /// The text and colour of the header bar's title label as GTK draws it.
    std::string headerTitle(const NavigationController& navigation) const;
    std::optional<Color> headerTitleColor(const NavigationController& navigation) const;
    /// The GtkWidget* of the page the navigation controller shows, or of the carousel page on
    /// screen for a pager; nullptr when not drawn.
    void* visiblePageWidget(const Screen& container) const;
    /// Whether a pager's carousel has settled after the model's last move (its page in view and
    /// its neighbours laid out), so that the carousel's page changes count as the reader's.
    bool pagerSettled(const Screen& pager) const;
    /// The content GtkWidget* drawn for a screen, nullptr when not drawn.
    void* contentWidget(const Screen& screen) const;
    /// The GtkWidget* drawn for a control of a screen (a button or the page dots).
    void* controlWidget(const View& control) const;
    /// Activates a drawn widget as a click would (a button is clicked at once); false for none.
    static bool activate(void* widget);
    /// The picture as a new GdkTexture (void*: GTK stays out of this header; the caller owns
    /// The label of a drawn button, empty for none.
    static std::string buttonLabel(void* widget);
    static bool isVisible(void* widget);
    /// The GtkPopover* showing a screen presented as a popover; nullptr when not shown so.
    void* popoverWidget(const Screen& screen) const;

    void screenPresented(Screen& presenter, Screen& presented, bool animated) override;
    void screenDismissed(Screen& presenter, Screen& dismissed, bool animated) override;
    void stackChanged(NavigationController& navigation, bool animated) override;
    void barChanged(NavigationController& navigation) override;
    void pagesChanged(PageViewController& pager, bool animated) override;
    void controlsChanged(Screen& screen) override;
    void preferredContentSizeChanged(Screen& screen) override;
    void* contentWidgetFor(Screen& screen) override;
    /// From the drawn size of the window's content: regular unless narrow (sizeClassesFor).
    SizeClasses windowSizeClasses(const Screen& screen) const override;

    struct Native;

private:
    std::unique_ptr<Native> mNative;
};

}  // namespace platform
