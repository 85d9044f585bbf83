#include "platform/ui/PointerRepick.h"

#include <cmath>
#include <utility>

namespace platform {

PointerRepick::PointerRepick(GtkWidget* window) : mWindow(window) {
    // Capture phase on the window: every pointer motion of the window passes here first, and
    // goes on (the handler never stops one).
    mEvents = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(mEvents, GTK_PHASE_CAPTURE);
    g_signal_connect(mEvents, "event", G_CALLBACK(&PointerRepick::seen), this);
    gtk_widget_add_controller(mWindow, mEvents);
}

PointerRepick::~PointerRepick() {
    g_signal_handlers_disconnect_by_data(mEvents, this);
    if (mClock != nullptr) {
        g_signal_handler_disconnect(mClock, mDrawnHandler);
        g_object_unref(mClock);
    }
    if (mLastMotion != nullptr) gdk_event_unref(mLastMotion);
}

gboolean PointerRepick::seen(GtkEventControllerLegacy*, GdkEvent* event, gpointer data) {
    auto* self = static_cast<PointerRepick*>(data);
    if (gdk_event_get_event_type(event) == GDK_MOTION_NOTIFY && event != self->mLastMotion) {
        GdkEvent* earlier = self->mLastMotion;
        self->mLastMotion = gdk_event_ref(event);
        if (earlier != nullptr) gdk_event_unref(earlier);
    }
    return FALSE;
}

void PointerRepick::repickWhenDrawn(std::function<GtkWidget*()> drawnIn, int frames) {
    mDrawnIn = std::move(drawnIn);
    mFramesLeft = frames;
    mPending = true;
    if (mClock != nullptr) return;
    GdkFrameClock* clock = gtk_widget_get_frame_clock(mWindow);
    if (clock == nullptr) return;
    mClock = GDK_FRAME_CLOCK(g_object_ref(clock));
    // After the paint: the frame's layout is done and drawn, and no input has been handled since.
    mDrawnHandler = g_signal_connect(mClock, "after-paint", G_CALLBACK(&PointerRepick::drawn), this);
}

void PointerRepick::drawn(GdkFrameClock*, gpointer data) {
    auto* self = static_cast<PointerRepick*>(data);
    GtkWidget* area = self->mDrawnIn ? self->mDrawnIn() : nullptr;
    if (area == nullptr && --self->mFramesLeft > 0) return;
    if (area != nullptr) {
        self->mPending = false;
        self->repickOver(area);
    }
    self->stopWaiting();
}

void PointerRepick::stopWaiting() {
    mDrawnIn = nullptr;
    if (mClock == nullptr) return;
    g_signal_handler_disconnect(mClock, mDrawnHandler);
    mDrawnHandler = 0;
    g_object_unref(mClock);
    mClock = nullptr;
}

void PointerRepick::settled(GtkWidget* area) {
    if (!mPending) return;
    mPending = false;
    stopWaiting();
    repickOver(area);
}

bool PointerRepick::lastMotionOver(GtkWidget* widget) const {
    double x = 0;
    double y = 0;
    if (widget == nullptr || !gdk_event_get_position(mLastMotion, &x, &y)) return false;
    // The motion's place is the surface's; the window's own place in it is its shadow's offset.
    double offsetX = 0;
    double offsetY = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(mWindow), &offsetX, &offsetY);
    const graphene_point_t inWindow = GRAPHENE_POINT_INIT(static_cast<float>(x - offsetX), static_cast<float>(y - offsetY));
    graphene_point_t inWidget;
    return gtk_widget_compute_point(mWindow, widget, &inWindow, &inWidget) &&
           gtk_widget_contains(widget, inWidget.x, inWidget.y);
}

void PointerRepick::repickOver(GtkWidget* area) {
    if (mLastMotion == nullptr || !lastMotionOver(area) || !restsAtLastMotion()) return;
    // GTK takes its own reference and handles the motion as it came: a pick at its place. (GTK
    // 4.10 marks the call deprecated, with nothing in its place; it stays in GTK 4.)
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_display_put_event(gtk_widget_get_display(mWindow), mLastMotion);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

bool PointerRepick::restsAtLastMotion() const {
    // Asked of the display server: GTK's own account of the pointer may have left the window
    // when the widget it had picked was taken out.
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(mWindow));
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(mWindow));
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (surface == nullptr || pointer == nullptr || gdk_event_get_device(mLastMotion) != pointer) return false;
    double x = 0;
    double y = 0;
    GdkModifierType state{};
    if (!gdk_surface_get_device_position(surface, pointer, &x, &y, &state)) return false;
    constexpr auto buttons = GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK;
    double lastX = 0;
    double lastY = 0;
    return (state & buttons) == 0 && gdk_event_get_surface(mLastMotion) == surface &&
           gdk_event_get_position(mLastMotion, &lastX, &lastY) && std::abs(x - lastX) < 1.0 && std::abs(y - lastY) < 1.0;
}

}  // namespace platform
