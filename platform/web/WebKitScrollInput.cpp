/*
 * Turns GTK's scroll, press and key signals on one widget into ScrollInput reports for one
 * handler. Three controllers feed one shared Native state: touchpad scrolls and presses pass
 * through holdBegan(), speed() and holdEnded(), while wheel steps and scrolling keys go straight
 * to report() as nudges. A hold's end waits in an idle callback, so a speed that arrives after the
 * lift can still make it a fling. The destructor takes back that callback and the signal handlers,
 * which point to Native.
 */
#include "platform/web/WebKitScrollInput.h"

#include <gtk/gtk.h>

#include <cmath>
#include <vector>

namespace platform {

namespace {

// The cast drops the handler's type, so its parameters and return value must match the signal's
// exactly, with the data pointer last.
template <typename Handler>
GCallback scrollInputCallback(Handler handler) {
    return reinterpret_cast<GCallback>(+handler);
}

// Looks at the key alone, not at modifiers or focus: Shift+Space counts, and so does a space typed
// into a field.
bool scrollsThePage(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Up: case GDK_KEY_Down: case GDK_KEY_KP_Up: case GDK_KEY_KP_Down:
        case GDK_KEY_Page_Up: case GDK_KEY_Page_Down: case GDK_KEY_KP_Page_Up: case GDK_KEY_KP_Page_Down:
        case GDK_KEY_Home: case GDK_KEY_End: case GDK_KEY_KP_Home: case GDK_KEY_KP_End:
        case GDK_KEY_space:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct WebKitScrollInput::Native {
    // Borrowed without a reference: it must still exist when the destructor removes the
    // controllers from it.
    GtkWidget* widget = nullptr;
    WebView::ScrollInputHandler handler;
    // The widget owns these; the pointers are kept for the destructor.
    std::vector<GtkEventController*> controllers;
    /// A hold (finger, pointer or touchpad) is down.
    bool held = false;
    // True from scroll-begin to scroll-end, when scroll steps belong to a hold and are not nudges.
    bool touchpad = false;
    /// The lift's speed was high enough to fling.
    bool fling = false;
    guint pendingEnd = 0;

    void report(ScrollInput input) {
        // The handler may destroy this object, and the stored function with it, while it runs; the
        // copy outlives that.
        WebView::ScrollInputHandler copy = handler;
        if (copy) copy(input);
    }

    void holdBegan() {
        if (pendingEnd != 0) {
            // The previous hold's end is still waiting for its speed: it ends first.
            g_source_remove(pendingEnd);
            pendingEnd = 0;
            report(fling ? ScrollInput::FlingEnded : ScrollInput::HoldEnded);
        }
        if (held) return;
        held = true;
        fling = false;
        report(ScrollInput::HoldBegan);
    }

    void holdEnded() {
        // A second end for the same hold, such as a gesture's cancel and end both arriving, is
        // dropped here.
        if (!held || pendingEnd != 0) return;
        pendingEnd = g_idle_add(+[](gpointer data) -> gboolean {
            auto* self = static_cast<Native*>(data);
            // Cleared before the report, as this source is already running and goes by itself on
            // return. Nothing touches self after the report.
            self->pendingEnd = 0;
            self->held = false;
            self->report(self->fling ? ScrollInput::FlingEnded : ScrollInput::HoldEnded);
            return G_SOURCE_REMOVE;
        }, this);
    }

    void speed(double vx, double vy) {
        (void)vx;
        // Only vertical speed counts, in either direction: -250 flings, exactly 100 does not.
        if (std::fabs(vy) > FlingSpeed) fling = true;
    }

    void add(GtkEventController* controller) {
        gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
        gtk_widget_add_controller(widget, controller);
        controllers.push_back(controller);
    }

    void installScroll();
    void installPress();
    void installKeys();
};

void WebKitScrollInput::Native::installScroll() {
    // Without the kinetic flag GTK would not emit "decelerate", and no touchpad scroll could end
    // as a fling.
    GtkEventController* scroll = gtk_event_controller_scroll_new(
        static_cast<GtkEventControllerScrollFlags>(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL | GTK_EVENT_CONTROLLER_SCROLL_KINETIC));
    g_signal_connect(scroll, "scroll-begin", scrollInputCallback(+[](GtkEventControllerScroll*, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         self->touchpad = true;
                         self->holdBegan();
                     }), this);
    g_signal_connect(scroll, "scroll", scrollInputCallback(+[](GtkEventControllerScroll*, double, double, gpointer data) -> gboolean {
                         auto* self = static_cast<Native*>(data);
                         // Wheels and touchpads that give no begin and end scroll in steps.
                         if (!self->touchpad) self->report(ScrollInput::Nudge);
                         return FALSE;
                     }), this);
    g_signal_connect(scroll, "scroll-end", scrollInputCallback(+[](GtkEventControllerScroll*, gpointer data) {
                         auto* self = static_cast<Native*>(data);
                         self->touchpad = false;
                         self->holdEnded();
                     }), this);
    g_signal_connect(scroll, "decelerate", scrollInputCallback(+[](GtkEventControllerScroll*, double vx, double vy, gpointer data) {
                         static_cast<Native*>(data)->speed(vx, vy);
                     }), this);
    add(scroll);
}

void WebKitScrollInput::Native::installPress() {
    // A finger or the pointer's button held on the page (a touch drag, a scrollbar drag); the
    // lift's speed tells a fling.
    GtkGesture* swipe = gtk_gesture_swipe_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(swipe), GDK_BUTTON_PRIMARY);
    g_signal_connect(swipe, "begin", scrollInputCallback(+[](GtkGesture*, GdkEventSequence*, gpointer data) {
                         static_cast<Native*>(data)->holdBegan();
                     }), this);
    g_signal_connect(swipe, "swipe", scrollInputCallback(+[](GtkGestureSwipe* gesture, double vx, double vy, gpointer data) {
                         // Only a finger flings: the engine does not go on after a pointer's drag.
                         GdkDevice* device = gtk_gesture_get_device(GTK_GESTURE(gesture));
                         // A mouse drag released at speed therefore ends as HoldEnded.
                         if (device && gdk_device_get_source(device) == GDK_SOURCE_TOUCHSCREEN) {
                             static_cast<Native*>(data)->speed(vx, vy);
                         }
                     }), this);
    g_signal_connect(swipe, "end", scrollInputCallback(+[](GtkGesture*, GdkEventSequence*, gpointer data) {
                         static_cast<Native*>(data)->holdEnded();
                     }), this);
    // An interrupted press must end the hold too, or held would stay true.
    g_signal_connect(swipe, "cancel", scrollInputCallback(+[](GtkGesture*, GdkEventSequence*, gpointer data) {
                         static_cast<Native*>(data)->holdEnded();
                     }), this);
    add(GTK_EVENT_CONTROLLER(swipe));
}

void WebKitScrollInput::Native::installKeys() {
    GtkEventController* keys = gtk_event_controller_key_new();
    // A key held down repeats this signal, so it gives a row of nudges and no hold.
    g_signal_connect(keys, "key-pressed",
                     scrollInputCallback(+[](GtkEventControllerKey*, guint keyval, guint, GdkModifierType, gpointer data) -> gboolean {
                         if (scrollsThePage(keyval)) static_cast<Native*>(data)->report(ScrollInput::Nudge);
                         return FALSE;
                     }), this);
    add(keys);
}

WebKitScrollInput::WebKitScrollInput(void* widget, WebView::ScrollInputHandler handler)
    : mNative(std::make_unique<Native>()) {
    // Set before the install calls, because add() attaches each controller to this widget.
    mNative->widget = static_cast<GtkWidget*>(widget);
    mNative->handler = std::move(handler);
    mNative->installScroll();
    mNative->installPress();
    mNative->installKeys();
}

WebKitScrollInput::~WebKitScrollInput() {
    // A waiting end is dropped unreported; left queued, it would run on a freed Native.
    if (mNative->pendingEnd != 0) g_source_remove(mNative->pendingEnd);
    for (GtkEventController* controller : mNative->controllers) {
        // Disconnected before removal, so that a signal emitted while the controller goes cannot
        // queue a new idle callback.
        g_signal_handlers_disconnect_matched(controller, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, mNative.get());
        gtk_widget_remove_controller(mNative->widget, controller);
    }
}

}  // namespace platform
