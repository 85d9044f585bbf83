// Real input sent through the display server (xdotool) to a window of this process reaches the
// gesture hooks of the screen shown, also right after the part holding the keyboard was taken
// out. Run under scripts/own-display; skips without a display or xdotool.
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/DisplayDriver.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusReport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace platform {
namespace {

/// Takes every gesture and writes it down.
class GestureLog : public Screen {
public:
    // Gestures are logged as plain text, a kind followed by the direction's or key's name, so a
    // press of alt+Right ends up in the log as "swipe left". Tests compare these strings exactly.
    bool didSwipe(SwipeDirection direction) override { return add(std::string("swipe ") + swipeDirectionName(direction)); }
    bool didEdgePan() override { return add("edge-pan"); }
    bool pageKey(PageKey key) override { return add(std::string("page-key ") + pageKeyName(key)); }
    // The point goes into the same field as a double tap's, so a test has to read it before it
    // sends the next of the two.
    bool didLongPress(Point point) override {
        lastPoint = point;
        return add("long-press");
    }
    bool didTap(Point) override { return add("tap"); }
    bool didDoubleTap(Point point) override {
        lastPoint = point;
        return add("double-tap");
    }
    // The starting scale is dropped; lastScale changes with pinch-changed and pinch-ended, and a
    // reset leaves it as it was.
    bool pinchBegan(double) override { return add("pinch-began"); }
    bool pinchChanged(double scale) override {
        lastScale = scale;
        return add("pinch-changed");
    }
    bool pinchEnded(double scale) override {
        lastScale = scale;
        return add("pinch-ended");
    }
    bool pinchReset() override { return add("pinch-reset"); }

    // The true returned here becomes the answer of the hook that called it, and it is what the
    // status line's "handled=true" rests on.
    bool add(const std::string& gesture) {
        got.push_back(gesture);
        return true;
    }
    // Searches the whole log, which nothing clears during a test: a gesture that came earlier
    // still counts, so a second wait for the same name would succeed at once.
    bool has(const std::string& gesture) const { return std::find(got.begin(), got.end(), gesture) != got.end(); }

    // In order of arrival with duplicates kept, which lets the wheel test count how often a
    // gesture came.
    std::vector<std::string> got;
    Point lastPoint;
    double lastScale = 0;
};

/// A gesture log whose content is a control, as a reading screen's is.
class GestureLogWithControl : public GestureLog {
public:
    void* nativeContentWidget() override {
        // A new button has a floating reference; sinking it makes this screen an owner, so the
        // button outlives its removal from a window and later calls hand out the same one.
        if (!mButton) mButton = g_object_ref_sink(gtk_button_new_with_label("control"));
        return mButton;
    }
    ~GestureLogWithControl() override {
        // Gives up this screen's own reference; the button stays null if no window ever asked for
        // the content.
        if (mButton) g_object_unref(mButton);
    }

private:
    GtkWidget* mButton = nullptr;
};

class GtkGestureWindowTest : public ::testing::Test {
protected:
    // Runs once before the fixture objects exist, which is why its result has to be static.
    static void SetUpTestSuite() { sDisplay = testsupport::prepareWindowTestDisplay(); }

    void SetUp() override {
        // A skip here leaves SetUp before the queue and window are set, and the test body does not
        // run, but TearDown still does and must cope with both missing.
        if (auto missing = testsupport::inputWindowTestUnavailable(sDisplay)) GTEST_SKIP() << *missing;
        setMainQueue(&queue);
        screen = std::make_shared<GestureLog>();
        openWindow();
    }

    void openWindow() {
        // Also called by tests that changed the screen or the status descriptor: the old window is
        // destroyed before the new one is built, so two never compete for the keyboard.
        window.reset();
        window = std::make_unique<GtkScreenWindow>(screen);
        window->show();
        auto* native = static_cast<GtkWidget*>(window->nativeWindow());
        std::string why;
        driver = testsupport::ownWindowDriver(*window, why);
        if (!driver) GTEST_SKIP() << why;
        ASSERT_TRUE(driver->focus());
        // Keys from the display server go to the active window and clicks need a laid out one, so
        // no input is sent before both hold.
        ASSERT_TRUE(GtkScreenWindow::processEventsUntil([native] {
            return gtk_window_is_active(GTK_WINDOW(native)) && gtk_widget_get_width(native) > 0;
        }));
    }
    void TearDown() override {
        // The descriptor outlives a test, so it is reset here too, for a test that a failed
        // assertion ended before its own reset.
        StatusReport::setDescriptor(-1);
        window.reset();
        // The queue is a member of the fixture, so the pointer to it is withdrawn before the
        // fixture is destroyed, and after the window is gone.
        setMainQueue(nullptr);
    }

    /// Waits (bounded) until the screen got the gesture.
    bool arrives(const std::string& gesture, int timeoutMilliseconds = 3000) {
        // Returns as soon as the gesture is in the log, at once if it already is, and false when
        // the time runs out.
        return GtkScreenWindow::processEventsUntil([this, &gesture] { return screen->has(gesture); }, timeoutMilliseconds);
    }

    static bool sDisplay;
    ManualMainQueue queue;
    std::shared_ptr<GestureLog> screen;
    std::unique_ptr<GtkScreenWindow> window;
    std::optional<testsupport::DisplayDriver> driver;
};
bool GtkGestureWindowTest::sDisplay = false;

// The display the window tests run on (scripts/own-display) repeats no key: a loaded machine
// that delays the driver's release of a key would otherwise send that key again and again.
TEST_F(GtkGestureWindowTest, TheDisplayRepeatsNoKeyWhoseReleaseIsLate) {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    // A GTK built with X11 can still run on another backend, where the X calls below would get no
    // X display.
    if (!GDK_IS_X11_DISPLAY(display)) GTEST_SKIP() << "not an X11 display";
    XKeyboardState state{};
    XGetKeyboardControl(gdk_x11_display_get_xdisplay(display), &state);
    EXPECT_EQ(state.global_auto_repeat, AutoRepeatModeOff) << "start the display with -r, as scripts/own-display does";
#else
    GTEST_SKIP() << "built without X11";
#endif
}

TEST_F(GtkGestureWindowTest, KeysArriveAsTheirGestures) {
    // The arrow and the swipe are opposites: alt+Right stands for a finger moving left, alt+Left
    // for one moving right.
    ASSERT_TRUE(driver->key("alt+Right"));
    EXPECT_TRUE(arrives("swipe left")) << ::testing::PrintToString(screen->got);
    ASSERT_TRUE(driver->key("alt+Left"));
    EXPECT_TRUE(arrives("swipe right"));
    ASSERT_TRUE(driver->key("Page_Down"));
    EXPECT_TRUE(arrives("page-key page-down"));
    ASSERT_TRUE(driver->key("F9"));
    EXPECT_TRUE(arrives("edge-pan"));
    ASSERT_TRUE(driver->key("shift+F10"));
    EXPECT_TRUE(arrives("long-press"));
    ASSERT_TRUE(driver->key("ctrl+0"));
    EXPECT_TRUE(arrives("pinch-reset"));
    ASSERT_TRUE(driver->key("ctrl+minus"));
    EXPECT_TRUE(arrives("pinch-ended"));
    // A scale below 1 makes things smaller, which tells ctrl+minus from its enlarging counterpart.
    EXPECT_LT(screen->lastScale, 1);
}

// The part of the window with the keyboard taken out by a key press (as a chapter turn replaces
// the page) does not take the next press with it: the window's handlers still get that one.
TEST_F(GtkGestureWindowTest, AKeyPressedRightAfterThePartWithTheKeyboardIsTakenOutStillArrives) {
    auto* native = static_cast<GtkWidget*>(window->nativeWindow());
    // Replacing the window's child drops the window's reference, so the test holds one to be able
    // to put the child back.
    GtkWidget* content = GTK_WIDGET(g_object_ref(gtk_window_get_child(GTK_WINDOW(native))));
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // The extra reference is the test's own: the box takes the floating one, and when the handler
    // removes the part it stays alive with its button, whose controller is still running.
    GtkWidget* part = GTK_WIDGET(g_object_ref(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)));
    GtkWidget* button = gtk_button_new_with_label("page");
    gtk_box_append(GTK_BOX(part), button);
    gtk_box_append(GTK_BOX(box), part);
    gtk_window_set_child(GTK_WINDOW(native), box);
    // The F5 handler sits on the button, so the button must have the keyboard before the keys are
    // sent.
    gtk_widget_grab_focus(button);
    GtkScreenWindow::processEvents(20);
    // F5 on the button takes its part out of the window.
    GtkEventController* keys = gtk_event_controller_key_new();
    g_signal_connect(keys, "key-pressed",
                     G_CALLBACK(+[](GtkEventControllerKey*, guint keyval, guint, GdkModifierType, gpointer data) -> gboolean {
                         // Other keys are passed on, so Right would travel up to the window's
                         // handlers even if the button still had the keyboard.
                         if (keyval != GDK_KEY_F5) return FALSE;
                         auto* taken = GTK_WIDGET(data);
                         // Once the part is out it has no parent, and a further F5 would remove
                         // nothing.
                         if (GtkWidget* parent = gtk_widget_get_parent(taken)) gtk_box_remove(GTK_BOX(parent), taken);
                         return TRUE;
                     }),
                     part);
    // The button takes ownership of the controller, so it is not released here.
    gtk_widget_add_controller(button, keys);
    // Both keys go in one call, so the test does nothing between them that could give the keyboard
    // a new place.
    ASSERT_TRUE(driver->keys({"F5", "Right"}));
    EXPECT_TRUE(arrives("page-key right")) << ::testing::PrintToString(screen->got);
    gtk_window_set_child(GTK_WINDOW(native), content);
    g_object_unref(content);
    g_object_unref(part);
}

TEST_F(GtkGestureWindowTest, ATextFieldKeepsTheArrowsButNotTheSwipeKeys) {
    GtkWidget* entry = gtk_entry_new();
    auto* native = static_cast<GtkWidget*>(window->nativeWindow());
    // The window's own child is put back afterwards: held while the field stands in for it.
    GtkWidget* content = GTK_WIDGET(g_object_ref(gtk_window_get_child(GTK_WINDOW(native))));
    gtk_window_set_child(GTK_WINDOW(native), entry);
    gtk_widget_grab_focus(entry);
    GtkScreenWindow::processEvents(20);
    ASSERT_TRUE(driver->key("Right"));
    ASSERT_TRUE(driver->key("alt+Right"));
    EXPECT_TRUE(arrives("swipe left"));
    // Right was sent before alt+Right, so once the swipe has arrived the arrow has had its turn,
    // and its absence means the field kept it.
    EXPECT_FALSE(screen->has("page-key right")) << ::testing::PrintToString(screen->got);
    gtk_window_set_child(GTK_WINDOW(native), content);
    g_object_unref(content);
}

TEST_F(GtkGestureWindowTest, ControlWheelIsAPinchThatEndsWhenTheWheelRests) {
    ASSERT_TRUE(driver->controlWheel(200, 300, 2));
    EXPECT_TRUE(arrives("pinch-began")) << ::testing::PrintToString(screen->got);
    // The end comes after the last notch, so the counts below are taken when no further change is
    // due.
    EXPECT_TRUE(arrives("pinch-ended"));
    EXPECT_EQ(std::count(screen->got.begin(), screen->got.end(), "pinch-began"), 1);
    EXPECT_EQ(std::count(screen->got.begin(), screen->got.end(), "pinch-changed"), 2);
    // One notch multiplies the scale by 1.1, so two give 1.1 * 1.1 = 1.21; the tolerance covers
    // floating-point rounding.
    EXPECT_NEAR(screen->lastScale, 1.21, 1e-9) << "two notches away from the reader";
}

TEST_F(GtkGestureWindowTest, SecondaryAndDoubleClicksArriveWithTheirPoint) {
    // Button 3 is the secondary one, which arrives as a long press; the call below clicks button 1
    // twice.
    ASSERT_TRUE(driver->click(120, 200, 3));
    EXPECT_TRUE(arrives("long-press")) << ::testing::PrintToString(screen->got);
    EXPECT_NEAR(screen->lastPoint.x, 120, 30);
    ASSERT_TRUE(driver->click(150, 250, 1, 2));
    EXPECT_TRUE(arrives("double-tap")) << ::testing::PrintToString(screen->got);
    // Checked without waiting: the first click of the pair counts as a tap of its own, logged by
    // the time the double tap is.
    EXPECT_TRUE(screen->has("tap"));
    EXPECT_NEAR(screen->lastPoint.x, 150, 30);
}

TEST_F(GtkGestureWindowTest, AQuickSidewaysDragIsASwipeAndOneFromTheEdgeAnEdgePan) {
    // 220 to the left and 10 down, so the sideways part decides the direction.
    ASSERT_TRUE(driver->drag(320, 300, 100, 310));
    EXPECT_TRUE(arrives("swipe left")) << ::testing::PrintToString(screen->got);
    EXPECT_FALSE(screen->has("tap")) << "a drag is no tap";
    // Starts 2 from the left edge and moves 148 to the right; the same movement begun further in
    // would be a candidate for "swipe right".
    ASSERT_TRUE(driver->drag(2, 400, 150, 405));
    EXPECT_TRUE(arrives("edge-pan")) << ::testing::PrintToString(screen->got);
    EXPECT_FALSE(screen->has("swipe right")) << "a drag from the edge is no swipe";
}

TEST_F(GtkGestureWindowTest, TheWindowReportsItselfTheScreenShownAndEachGesture) {
    int ends[2];
    // Without blocking, a read from an empty pipe fails instead of hanging the test, and the
    // close-on-exec flag keeps both ends out of child processes.
    ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    // Set before the window is opened again, since the window SetUp made was shown while nothing
    // was listening; the identifier must be in place by then too.
    StatusReport::setDescriptor(ends[1]);
    screen->accessibilityIdentifier = "log screen";
    openWindow();
    ASSERT_TRUE(driver->key("alt+Right"));
    ASSERT_TRUE(arrives("swipe left"));
    StatusReport::setDescriptor(-1);
    std::string text(4096, '\0');
    const ssize_t count = read(ends[0], text.data(), text.size());
    // Both ends are closed before the count is checked, so a failed check leaves no descriptor
    // open.
    close(ends[0]);
    close(ends[1]);
    ASSERT_GT(count, 0);
    text.resize(static_cast<std::size_t>(count));

    std::vector<StatusReport::Line> lines;
    // Takes the text apart at its newlines; a last piece without one is not parsed.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        auto line = StatusReport::parseLine(text.substr(start, end - start));
        ASSERT_TRUE(line) << text;
        lines.push_back(*line);
    }
    auto find = [&lines](const std::string& event) {
        // Gives the first line of that event, or an empty optional when there is none.
        auto found = std::find_if(lines.begin(), lines.end(), [&event](const auto& line) { return line.event == event; });
        return found == lines.end() ? std::optional<StatusReport::Line>() : *found;
    };
    auto screenLine = find("screen");
    ASSERT_TRUE(screenLine) << text;
    EXPECT_EQ((*screenLine)["type"], "platform::(anonymous namespace)::GestureLog");
    EXPECT_EQ((*screenLine)["id"], "log screen");
    auto windowLine = find("window");
    ASSERT_TRUE(windowLine) << text;
    // The report writes the window's number in hexadecimal and the driver in decimal, so they are
    // compared as numbers.
    EXPECT_EQ(std::stoul((*windowLine)["xid"], nullptr, 16), std::stoul(driver->window()));
    EXPECT_EQ((*windowLine)["pid"], std::to_string(getpid()));
    auto gesture = find("gesture");
    ASSERT_TRUE(gesture) << text;
    // The gesture's line as written, then the time it was written (the window may tell later
    // that it hid its focus ring).
    const std::string fromGesture = text.substr(text.find("gesture"));
    // Spaces separate the fields, so the one inside the type's name is written as %20; parseLine
    // gave it back as a space above.
    static const std::regex written(R"(gesture name=swipe direction=left from=key handled=true )"
                                    R"(screen=platform::\(anonymous%20namespace\)::GestureLog ms=\d+\.\d{3}\n)");
    EXPECT_TRUE(std::regex_match(fromGesture.substr(0, fromGesture.find('\n') + 1), written)) << fromGesture;
}

/// Counts the reader's closings of a popover.
class ClosingCount : public PopoverPresentationDelegate {
public:
    int closed = 0;
    void popoverPresentationControllerDidDismissPopover(PopoverPresentationController&) override { ++closed; }
};

TEST_F(GtkGestureWindowTest, APopoverPointsAtItsRectangleAndEscapeClosesIt) {
    // Over a window with a control, as the app's are: GTK 4.8 fails an assertion of its own when a
    // popover without one (the panel) opens over a window where nothing can hold the keyboard.
    screen = std::make_shared<GestureLogWithControl>();
    openWindow();
    auto delegate = std::make_shared<ClosingCount>();
    auto panel = std::make_shared<Screen>();
    panel->navigationItem().title = u"Panel";
    panel->modalPresentationStyle = PresentationStyle::Popover;
    panel->preferredContentWidth = 300;
    panel->preferredContentHeight = 100;
    auto settings = panel->popoverPresentationController();
    settings->delegate = delegate;
    settings->sourceRect = Rect{40, 60, 20, 10};
    // An arrow pointing down puts the popover above its rectangle, hence GTK_POS_TOP below.
    settings->permittedArrowDirections = PopoverArrowDirectionDown;
    screen->present(panel, false);
    auto* popover = static_cast<GtkWidget*>(window->popoverWidget(*panel));
    ASSERT_NE(popover, nullptr);
    // Presenting creates the widget at once, but it is mapped later, while events are processed.
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([popover] { return gtk_widget_get_mapped(popover); }));
    GdkRectangle pointing{};
    ASSERT_TRUE(gtk_popover_get_pointing_to(GTK_POPOVER(popover), &pointing));
    EXPECT_EQ(pointing.x, 40);
    EXPECT_EQ(pointing.y, 60);
    EXPECT_EQ(gtk_popover_get_position(GTK_POPOVER(popover)), GTK_POS_TOP);

    ASSERT_TRUE(driver->key("Escape"));
    // The key comes back through the display server, so the closing is awaited; the model and the
    // window must then both have let go of the panel.
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&] { return delegate->closed == 1; }));
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    EXPECT_EQ(window->popoverWidget(*panel), nullptr);
    // Presented again, it shows again.
    screen->present(panel, false);
    // Asked for anew, because the window dropped the first popover when it closed and the old
    // pointer must not be used.
    auto* again = static_cast<GtkWidget*>(window->popoverWidget(*panel));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([again] { return gtk_widget_get_mapped(again); }));
    screen->dismiss(false);
    // Gives a late notice the chance to arrive, so that a count still at 1 means something.
    GtkScreenWindow::processEvents(20);
    EXPECT_EQ(delegate->closed, 1) << "the app's own dismissal is not the reader's";
}

}  // namespace
}  // namespace platform
