/*
 * Turns raw GTK events on one window into gestures for a GestureRouter and writes a status line
 * for each one routed. Handlers on the window's event controllers all receive the same Native
 * object, which keeps what must last between events: the press point, the running drag, the pinch
 * scale and the wheel timer. Helpers such as PointerDrag, ScrollSwipe and WheelPinch decide what a
 * movement means, the router finds a screen for it, and its answer often decides whether GTK
 * passes the event on. The constructor hooks everything up, and the destructor must unhook it
 * before Native is freed.
 */
#include "platform/ui/GtkGestureInput.h"

#include "platform/ui/GestureRouter.h"
#include "platform/ui/KeyGestureMap.h"
#include "platform/ui/LostKeyboardFocus.h"
#include "platform/ui/PointerDrag.h"
#include "platform/ui/ReturnedKeyPress.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollSwipe.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WheelPinch.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <optional>
#include <string>

namespace platform {

namespace {

/// The scale of one Ctrl+plus or Ctrl+minus: one wheel notch.
const double KeyZoomInScale = WheelPinch::scaleForNotches(-1);
// GTK gives scrolling up a negative dy, so minus one notch zooms in and plus one zooms out, for
// the keys as for the wheel.
const double KeyZoomOutScale = WheelPinch::scaleForNotches(1);
/// How often a Ctrl+wheel pinch looks whether the wheel has rested.
constexpr guint WheelCheckMilliseconds = 50;

/// Functions rather than GLib's macros, so that handlers may hold braced lists.
template <typename Handler>
GCallback asCallback(Handler handler) {
    // The unary plus turns a lambda into a plain function pointer, which works only without
    // captures, so state must come through the data argument. The cast hides the signature from
    // the compiler: the handler's parameters have to match the signal's exactly.
    return reinterpret_cast<GCallback>(+handler);
}

// The data pointer is also the mark by which the destructor finds these handlers again, so
// handlers of Native must be connected with Native itself as data.
void connectSignal(gpointer instance, const char* signal, GCallback handler, gpointer data) {
    g_signal_connect_data(instance, signal, handler, data, nullptr, G_CONNECT_DEFAULT);
}

// GLib's monotonic clock counts microseconds and does not jump when the system time is set, so
// differences stay usable: 1,234,567 becomes 1234.
std::int64_t nowMilliseconds() { return g_get_monotonic_time() / 1000; }

// Folds the keypad's keys into the main ones. The keypad's arrows and page keys arrive under these
// names with Num Lock off; its zero arrives as KP_0 with Num Lock on.
KeyGestureMap::Key keyOf(guint keyval) {
    using Key = KeyGestureMap::Key;
    switch (keyval) {
        case GDK_KEY_Left: case GDK_KEY_KP_Left: return Key::Left;
        case GDK_KEY_Right: case GDK_KEY_KP_Right: return Key::Right;
        case GDK_KEY_Page_Up: case GDK_KEY_KP_Page_Up: return Key::PageUp;
        case GDK_KEY_Page_Down: case GDK_KEY_KP_Page_Down: return Key::PageDown;
        // The equal sign counts as plus because on many layouts both share a key, so Ctrl and that
        // key zoom in without Shift.
        case GDK_KEY_plus: case GDK_KEY_equal: case GDK_KEY_KP_Add: return Key::Plus;
        case GDK_KEY_minus: case GDK_KEY_KP_Subtract: return Key::Minus;
        case GDK_KEY_0: case GDK_KEY_KP_0: return Key::Zero;
        case GDK_KEY_F9: return Key::F9;
        case GDK_KEY_F10: return Key::F10;
        case GDK_KEY_Menu: return Key::Menu;
        case GDK_KEY_Escape: return Key::Escape;
        default: return Key::Other;
    }
}

// Four significant digits keep the status lines short: 1.23456 gives "1.235" and 640.25 gives
// "640.2". Large values change to exponent form, so 12346 gives "1.235e+04".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

}  // namespace

// The handlers hold this object's address, so it must not move while they are connected; the owner
// keeps it on the heap for that.
struct GtkGestureInput::Native {
    GtkWidget* window = nullptr;
    GestureRouter router;
    std::function<void*(const Screen&)> contentWidget;
    WheelPinch wheel;
    // The GLib source id of the running wheel timer, 0 when there is none. It keeps a second timer
    // from starting and lets the destructor stop the first.
    guint wheelCheck = 0;
    ScrollSwipe scrollSwipe;
    // Set from drag-begin to drag-end only; the update and end handlers do nothing without it.
    std::optional<PointerDrag> drag;
    double dragStartX = 0;
    double dragStartY = 0;
    // The last pointer position in window coordinates, empty once the pointer has left the window.
    std::optional<Point> pointer;
    // Where the primary button went down, kept because the release signal tells only where it came
    // up.
    Point pressed;
    // The latest scale of a touch pinch. GTK's end signal carries no scale, so the final one is
    // taken from here.
    double zoomScale = 1;
    // Whether a screen took the current touch pinch. If none did, its later changes and its end
    // are neither routed nor reported.
    bool zoomOwned = false;

    Native(GtkWidget* w, std::shared_ptr<Screen> root, std::function<void*(const Screen&)> content)
        : window(w), router(std::move(root)), contentWidget(std::move(content)) {}

    // Puts the name first, then the gesture's own fields, then handled and screen. The screen's
    // name is read from the router here, so the gesture must be routed before this runs; a router
    // call written as an argument has finished by then. An unhandled gesture gets an empty screen.
    void report(const std::string& name, bool handled, StatusReport::Fields fields = {}) {
        fields.emplace_back("handled", handled ? "true" : "false");
        fields.emplace_back("screen", handled ? router.lastScreenName() : std::string());
        fields.insert(fields.begin(), {"name", name});
        StatusReport::report("gesture", fields);
    }

    /// A point in window coordinates as `screen` sees it: in its drawn content when there is one.
    GestureRouter::PointIn pointIn(double x, double y) {
        // The conversion waits until a screen is known, as each screen may have its own widget.
        // The point is captured by value but Native by pointer, so the function must not outlive
        // Native.
        return [this, x, y](const Screen& screen) {
            auto* target = static_cast<GtkWidget*>(contentWidget(screen));
            graphene_point_t from = GRAPHENE_POINT_INIT(static_cast<float>(x), static_cast<float>(y));
            graphene_point_t to;
            // Points can be converted only between widgets of the same window. A screen with no
            // widget, or one whose widget is not in this window, gets window coordinates. With
            // content placed at (40, 60) and not scaled, the window point (100, 200) becomes (60,
            // 140).
            if (target && gtk_widget_get_root(target) == GTK_ROOT(window) &&
                gtk_widget_compute_point(window, target, &from, &to)) {
                return Point{to.x, to.y};
            }
            return Point{x, y};
        };
    }

    /// Where a long press from the keyboard lands: the pointer when it is over the window, else
    /// the middle of the window.
    Point keyboardPoint() const {
        if (pointer) return *pointer;
        // Dividing by 2.0 keeps the half of an odd size: a window of 801 by 600 gives (400.5,
        // 300).
        return Point{gtk_widget_get_width(window) / 2.0, gtk_widget_get_height(window) / 2.0};
    }

    // An entry's keyboard focus sits on the text widget inside it, which is itself editable, so
    // entries count here too. With no focus at all the answer is false.
    bool focusIsText() const {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
        return focus && (GTK_IS_EDITABLE(focus) || GTK_IS_TEXT_VIEW(focus));
    }

    /// The keyboard is in a search field that holds text: its Escape clears the text first
    /// (GNOME's search fields), and only Escape in an empty field goes back.
    bool focusInSearchWithText() const {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
        // The focus is on the text part inside the search entry, so the entry has to be looked for
        // among its ancestors.
        GtkWidget* search = focus ? gtk_widget_get_ancestor(focus, GTK_TYPE_SEARCH_ENTRY) : nullptr;
        const char* text = search ? gtk_editable_get_text(GTK_EDITABLE(search)) : nullptr;
        return text && *text;
    }

    /// The keyboard is in a popover a widget opened itself, not one showing a presented screen.
    bool focusInOwnPopover() const {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
        // The nearest native is the popover when the focus is inside one, else the window, which
        // fails the popover test below.
        GtkNative* native = focus ? gtk_widget_get_native(focus) : nullptr;
        return native && GTK_IS_POPOVER(native) &&
               std::string(gtk_widget_get_name(GTK_WIDGET(native))) != GtkGestureInput::ScreenPopoverName;
    }

    bool key(guint keyval, GdkModifierType state);
    bool scroll(GtkEventControllerScroll* controller, double dx, double dy);
    void endWheelPinchIfIdle();
    void install();
    void installClicks();
    void installDrag();
    void installZoom();
};

// True stops the press in the capture phase, before the focused widget gets it; false lets it
// travel on. A press that makes no gesture, or that is left to a text field or popover, returns
// early without a status line. One that is routed but that no screen takes is reported as
// unhandled and still travels on.
bool GtkGestureInput::Native::key(guint keyval, GdkModifierType state) {
    using Kind = KeyGestureMap::Kind;
    // A press a web view hands back was this handler's on its way in. A Tab handed back after
    // the view moved the keyboard out of itself has done its work: the window's own Tab would
    // move the keyboard a second step.
    if (ReturnedKeyPress::handlingNow()) {
        // Shift+Tab usually arrives as ISO_Left_Tab, so it is tested beside the plain and keypad
        // Tab. Other returned keys give false and go on to the window's own handling without being
        // routed a second time.
        const bool focusKey = keyval == GDK_KEY_Tab || keyval == GDK_KEY_ISO_Left_Tab || keyval == GDK_KEY_KP_Tab;
        return focusKey && ReturnedKeyPress::keyboardMovedSince();
    }
    // Only these three bits are passed on, so Caps Lock, Num Lock and held mouse buttons do not
    // change which gesture a key makes.
    KeyGestureMap::Modifiers modifiers;
    modifiers.control = (state & GDK_CONTROL_MASK) != 0;
    modifiers.alt = (state & GDK_ALT_MASK) != 0;
    modifiers.shift = (state & GDK_SHIFT_MASK) != 0;
    const auto gesture = KeyGestureMap::translate(keyOf(keyval), modifiers);
    bool handled = false;
    switch (gesture.kind) {
        case Kind::None: return false;
        case Kind::Swipe:
            handled = router.swipe(gesture.swipe, false);
            report("swipe", handled, {{"direction", swipeDirectionName(gesture.swipe)}, {"from", "key"}});
            break;
        case Kind::PageKey:
            // The arrows and page keys stay with a text field that has the keyboard.
            if (focusIsText()) return false;
            handled = router.pageKey(gesture.pageKey);
            report("page-key", handled, {{"key", pageKeyName(gesture.pageKey)}});
            break;
        case Kind::EdgePan:
            handled = router.edgePan();
            report("edge-pan", handled, {{"from", "key"}});
            break;
        case Kind::LongPress: {
            // The status line gives the point in window coordinates, while the screen receives it
            // converted through pointIn.
            const Point at = keyboardPoint();
            handled = router.longPress(pointIn(at.x, at.y));
            report("long-press", handled, {{"x", number(at.x)}, {"y", number(at.y)}, {"from", "key"}});
            break;
        }
        case Kind::ZoomIn:
        case Kind::ZoomOut: {
            const double scale = gesture.kind == Kind::ZoomIn ? KeyZoomInScale : KeyZoomOutScale;
            // A key press has no duration, so the zoom goes out as one complete step instead of
            // the began, changed and ended calls of the wheel and touch pinches.
            handled = router.pinchStep(scale);
            report("pinch-step", handled, {{"scale", number(scale)}});
            break;
        }
        case Kind::ZoomReset:
            handled = router.pinchReset();
            report("pinch-reset", handled);
            break;
        case Kind::Back:
            // Escape in a popover that is no screen's (a drop-down's list, a menu) closes that one.
            if (focusInOwnPopover() || focusInSearchWithText()) return false;
            handled = router.back();
            report("back", handled, {{"from", "key"}});
            break;
        case Kind::LineSpacingUp:
        case Kind::LineSpacingDown: {
            const bool wider = gesture.kind == Kind::LineSpacingUp;
            handled = router.lineSpacingStep(wider);
            report("line-spacing-step", handled, {{"direction", wider ? "wider" : "narrower"}});
            break;
        }
    }
    return handled;
}

// Without Ctrl the scroll may be a touchpad swipe, and with Ctrl it is a pinch. True keeps the
// event from the content.
bool GtkGestureInput::Native::scroll(GtkEventControllerScroll* controller, double dx, double dy) {
    const auto state = gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(controller));
    // The content still scrolls here even when a screen took the swipe, as this branch returns
    // false in either case.
    if ((state & GDK_CONTROL_MASK) == 0) {
        if (auto direction = scrollSwipe.scroll(dx, dy)) {
            const bool handled = router.swipe(*direction, true);
            report("swipe", handled, {{"direction", swipeDirectionName(*direction)}, {"from", "touchpad"}});
        }
        return false;
    }
    // Touchpads usually report surface pixels and wheels report notches; the flag lets WheelPinch
    // bring both to notches.
    const bool pixels = gtk_event_controller_scroll_get_unit(controller) == GDK_SCROLL_UNIT_SURFACE;
    auto step = wheel.scroll(WheelPinch::notches(dy, pixels), nowMilliseconds());
    // Without a step there is nothing to route yet, but the event is still swallowed so that the
    // page does not zoom.
    if (!step) return true;
    // The first step of a pinch must announce its beginning at scale 1 before its first change, so
    // one event can give two status lines.
    if (step->began) report("pinch-began", router.pinchBegan(), {{"scale", "1"}, {"from", "wheel"}});
    report("pinch-changed", router.pinchChanged(step->scale), {{"scale", number(step->scale)}});
    // A wheel has no release event, so a timer looks for the end of the pinch. One timer serves
    // the whole pinch, however many steps follow.
    if (wheelCheck == 0) {
        wheelCheck = g_timeout_add(WheelCheckMilliseconds, +[](gpointer data) -> gboolean {
            auto* self = static_cast<Native*>(data);
            self->endWheelPinchIfIdle();
            if (self->wheel.active()) return G_SOURCE_CONTINUE;
            // The id is cleared as the timer removes itself. Otherwise the next pinch would start
            // no timer, and the destructor would try to remove a source that is gone.
            self->wheelCheck = 0;
            return G_SOURCE_REMOVE;
        }, this);
    }
    // The page never zooms itself on Ctrl+wheel: the pinch is the screen's.
    return true;
}

// endIfIdle gives the final scale once the wheel has rested and nothing before that, so the timer
// can call this at every tick.
void GtkGestureInput::Native::endWheelPinchIfIdle() {
    if (auto scale = wheel.endIfIdle(nowMilliseconds())) {
        report("pinch-ended", router.pinchEnded(*scale), {{"scale", number(*scale)}});
    }
}

// Each controller is set up and then handed to the window, which takes ownership, so no reference
// is kept here.
void GtkGestureInput::Native::install() {
    ReturnedKeyPress::watch();
    LostKeyboardFocus::watch();
    GtkEventController* keys = gtk_event_controller_key_new();
    // In the capture phase events go from the window down to the focused widget, so this handler
    // sees a key before a web view can use it.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    connectSignal(keys, "key-pressed",
                     asCallback(+[](GtkEventControllerKey*, guint keyval, guint, GdkModifierType state, gpointer data) {
                         return static_cast<Native*>(data)->key(keyval, state) ? TRUE : FALSE;
                     }),
                     this);
    gtk_widget_add_controller(window, keys);

    // Both axes are needed: the swipe detection takes dx and dy, the wheel pinch uses dy.
    GtkEventController* scroller = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
    gtk_event_controller_set_propagation_phase(scroller, GTK_PHASE_CAPTURE);
    connectSignal(scroller, "scroll",
                     asCallback(+[](GtkEventControllerScroll* controller, double dx, double dy, gpointer data) {
                         return static_cast<Native*>(data)->scroll(controller, dx, dy) ? TRUE : FALSE;
                     }),
                     this);
    // Only touchpads mark where a scroll gesture begins and ends: wheels never swipe.
    connectSignal(scroller, "scroll-begin", asCallback(+[](GtkEventControllerScroll*, gpointer data) {
                         static_cast<Native*>(data)->scrollSwipe.begin();
                     }),
                     this);
    connectSignal(scroller, "scroll-end", asCallback(+[](GtkEventControllerScroll*, gpointer data) {
                         static_cast<Native*>(data)->scrollSwipe.end();
                     }),
                     this);
    gtk_widget_add_controller(window, scroller);

    GtkEventController* motion = gtk_event_controller_motion_new();
    connectSignal(motion, "motion", asCallback(+[](GtkEventControllerMotion*, double x, double y, gpointer data) {
                         static_cast<Native*>(data)->pointer = Point{x, y};
                     }),
                     this);
    connectSignal(motion, "leave", asCallback(+[](GtkEventControllerMotion*, gpointer data) {
                         // Once the pointer is gone, a long press from the keyboard falls back to
                         // the middle of the window.
                         static_cast<Native*>(data)->pointer.reset();
                     }),
                     this);
    gtk_event_controller_set_propagation_phase(motion, GTK_PHASE_CAPTURE);
    gtk_widget_add_controller(window, motion);

    // Each move of the keyboard to another widget of the window, for the tests that tab through
    // the window: every Tab is answered by a line (inside a page, the page's own lines answer),
    // with the widget's name (a grid's cell by the name of the button it holds) and whether the
    // window draws its focus ring.
    if (StatusReport::enabled()) {
        // The handler does not use its data, but this is passed so that the destructor's search by
        // data disconnects it too. Whether these lines come at all is settled once, at
        // construction.
        connectSignal(window, "notify::focus-widget", asCallback(+[](GtkWindow* shown, GParamSpec*, gpointer) {
                          GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(shown));
                          // The focus is null while no widget holds it, and such a change gives no
                          // line.
                          if (!focus) return;
                          GtkWidget* named = focus;
                          if (GTK_IS_FLOW_BOX_CHILD(focus) && gtk_flow_box_child_get_child(GTK_FLOW_BOX_CHILD(focus))) {
                              named = gtk_flow_box_child_get_child(GTK_FLOW_BOX_CHILD(focus));
                          }
                          StatusReport::report("focus", {{"widget", G_OBJECT_TYPE_NAME(focus)},
                                                         {"name", gtk_widget_get_name(named)},
                                                         {"ring", gtk_window_get_focus_visible(shown) ? "shown" : "hidden"}});
                      }),
                      this);
        // And each time the window shows or hides its focus ring (GTK hides it once no key has
        // come for a few seconds).
        connectSignal(window, "notify::focus-visible", asCallback(+[](GtkWindow* shown, GParamSpec*, gpointer) {
                          StatusReport::report("focus-ring", {{"ring", gtk_window_get_focus_visible(shown) ? "shown" : "hidden"}});
                      }),
                      this);
    }

    installClicks();
    installDrag();
    installZoom();
}

void GtkGestureInput::Native::installClicks() {
    // The secondary click is a long press; handled, it is claimed, so the content (a web page's
    // context menu) never sees it.
    GtkGesture* secondary = gtk_gesture_click_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(secondary), GDK_BUTTON_SECONDARY);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(secondary), GTK_PHASE_CAPTURE);
    connectSignal(secondary, "pressed", asCallback(+[](GtkGestureClick* gesture, int, double x, double y, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         const bool handled = self->router.longPress(self->pointIn(x, y));
                         self->report("long-press", handled, {{"x", number(x)}, {"y", number(y)}, {"from", "pointer"}});
                         // Claiming takes the click away from the widgets below. When no screen
                         // handles it, it stays unclaimed and the content can show its own menu.
                         if (handled) gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
                     }),
                     this);
    gtk_widget_add_controller(window, GTK_EVENT_CONTROLLER(secondary));

    // Taps share the clicks with the content, as on the phone. A press that moved (a drag,
    // a swipe) is no tap.
    GtkGesture* primary = gtk_gesture_click_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(primary), GDK_BUTTON_PRIMARY);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(primary), GTK_PHASE_CAPTURE);
    // Every press overwrites the point, so the second click of a double click is measured from its
    // own press.
    connectSignal(primary, "pressed", asCallback(+[](GtkGestureClick*, int, double x, double y, gpointer data) {
                      static_cast<Native*>(data)->pressed = Point{x, y};
                  }),
                  this);
    connectSignal(primary, "released", asCallback(+[](GtkGestureClick*, int presses, double x, double y, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         // GTK counts quick clicks in a row. A double click therefore gives a tap
                         // at the first release and a double tap at the second; a third click is
                         // ignored.
                         if (presses != 1 && presses != 2) return;
                         // Only the distance between press and release counts: pressed at (100,
                         // 100) and released at (103, 98) is tested as (3, -2).
                         if (!PointerDrag::staysATap(x - self->pressed.x, y - self->pressed.y)) return;
                         const bool twice = presses == 2;
                         const bool handled = twice ? self->router.doubleTap(self->pointIn(x, y))
                                                    : self->router.tap(self->pointIn(x, y));
                         self->report(twice ? "double-tap" : "tap", handled, {{"x", number(x)}, {"y", number(y)}});
                     }),
                     this);
    gtk_widget_add_controller(window, GTK_EVENT_CONTROLLER(primary));
}

// Watches primary drags without claiming them, so the content can select text or scroll with the
// same movement.
void GtkGestureInput::Native::installDrag() {
    GtkGesture* drag = gtk_gesture_drag_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), GDK_BUTTON_PRIMARY);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(drag), GTK_PHASE_CAPTURE);
    connectSignal(drag, "drag-begin", asCallback(+[](GtkGestureDrag*, double x, double y, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         const bool rightToLeft = gtk_widget_get_direction(self->window) == GTK_TEXT_DIR_RTL;
                         // The width and reading direction are read afresh for every drag, as the
                         // window may have been resized or its direction changed since the last
                         // one.
                         self->drag.emplace(gtk_widget_get_width(self->window), rightToLeft);
                         self->drag->begin(Point{x, y}, nowMilliseconds());
                     }),
                     this);
    connectSignal(drag, "drag-update", asCallback(+[](GtkGestureDrag*, double dx, double dy, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         // GTK gives the offset from the drag's start, not from the last event.
                         // The edge pan goes out while the button is still down, when update says
                         // so.
                         if (self->drag && self->drag->update(dx, dy)) {
                             self->report("edge-pan", self->router.edgePan(), {{"from", "pointer"}});
                         }
                     }),
                     this);
    connectSignal(drag, "drag-end", asCallback(+[](GtkGestureDrag*, double dx, double dy, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         if (!self->drag) return;
                         auto direction = self->drag->end(dx, dy, nowMilliseconds());
                         // The drag is dropped before the swipe is routed, so nothing of it is
                         // left when a screen acts on the swipe.
                         self->drag.reset();
                         if (!direction) return;
                         const bool handled = self->router.swipe(*direction, true);
                         self->report("swipe", handled, {{"direction", swipeDirectionName(*direction)}, {"from", "pointer"}});
                     }),
                     this);
    gtk_widget_add_controller(window, GTK_EVENT_CONTROLLER(drag));
}

void GtkGestureInput::Native::installZoom() {
    // Two fingers on a touchscreen or touchpad. A pinch a screen takes is claimed, so the page
    // does not zoom itself as well.
    GtkGesture* zoom = gtk_gesture_zoom_new();
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(zoom), GTK_PHASE_CAPTURE);
    connectSignal(zoom, "begin", asCallback(+[](GtkGesture* gesture, GdkEventSequence*, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         // GTK measures the scale against the finger distance at the start, so
                         // every pinch starts again from 1. If the fingers lift without a change,
                         // the pinch ends with this value.
                         self->zoomScale = 1;
                         self->zoomOwned = self->router.pinchBegan();
                         self->report("pinch-began", self->zoomOwned, {{"scale", "1"}, {"from", "touch"}});
                         // A pinch no screen wants stays unclaimed and remains with the content.
                         if (self->zoomOwned) gtk_gesture_set_state(gesture, GTK_EVENT_SEQUENCE_CLAIMED);
                     }),
                     this);
    connectSignal(zoom, "scale-changed", asCallback(+[](GtkGestureZoom*, double scale, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         if (!self->zoomOwned) return;
                         self->zoomScale = scale;
                         self->report("pinch-changed", self->router.pinchChanged(scale), {{"scale", number(scale)}});
                     }),
                     this);
    connectSignal(zoom, "end", asCallback(+[](GtkGesture*, GdkEventSequence*, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         if (!self->zoomOwned) return;
                         // Ownership is given up before the router is told, so one pinch can end
                         // only once.
                         self->zoomOwned = false;
                         self->report("pinch-ended", self->router.pinchEnded(self->zoomScale),
                                      {{"scale", number(self->zoomScale)}});
                     }),
                     this);
    gtk_widget_add_controller(window, GTK_EVENT_CONTROLLER(zoom));
}

GtkGestureInput::GtkGestureInput(void* window, std::shared_ptr<Screen> root,
                                 std::function<void*(const Screen&)> contentWidget)
    : mNative(std::make_unique<Native>(static_cast<GtkWidget*>(window), std::move(root), std::move(contentWidget))) {
    // Installing waits until Native exists, because every handler is connected with its address.
    mNative->install();
}

// The window must still exist here, since Native holds only a plain pointer to it. The timer goes
// first, as its callback uses Native too.
GtkGestureInput::~GtkGestureInput() {
    if (mNative->wheelCheck != 0) g_source_remove(mNative->wheelCheck);
    // The controllers call into Native: they go with it.
    g_signal_handlers_disconnect_matched(mNative->window, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, mNative.get());
    // The controllers stay on the window, which owns them, but lose their handlers. Both the list
    // and each item fetched from it come with a reference that must be released. Counting down to
    // 1 and reading at i - 1 keeps the unsigned index from wrapping below zero.
    GListModel* controllers = gtk_widget_observe_controllers(mNative->window);
    for (guint i = g_list_model_get_n_items(controllers); i > 0; --i) {
        auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i - 1));
        g_signal_handlers_disconnect_matched(controller, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, mNative.get());
        g_object_unref(controller);
    }
    g_object_unref(controllers);
}

}  // namespace platform
