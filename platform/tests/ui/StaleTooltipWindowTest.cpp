// A popover unrealized, and kept by a reference, while GTK's tooltip timer waits for the pointer
// that rests over one of its buttons: the timer must not ask the gone surface where the pointer is
// (two GTK criticals, which fail the test). The pointer is moved through the display server
// (xdotool). Run under scripts/own-display; skips without a display or xdotool.
#include "platform/testing/DisplayDriver.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>
#include <optional>
#include <string>

namespace platform {
namespace {

/// The id the main context would give the next source.
guint nextSourceId() {
    const guint id = g_idle_add(+[](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr);
    g_source_remove(id);
    return id + 1;
}

/// GTK's hover timer of the tooltip among the sources made from `first` on, referenced; or null.
GSource* tooltipTimerSince(guint first) {
    const guint last = nextSourceId();
    for (guint id = first; id < last; ++id) {
        GSource* source = g_main_context_find_source_by_id(nullptr, id);
        const char* name = source ? g_source_get_name(source) : nullptr;
        if (name && std::strstr(name, "tooltip_popup_timeout")) return g_source_ref(source);
    }
    return nullptr;
}

/// The display driver of a shown native's own X11 window, keeping this process answering.
std::optional<testsupport::DisplayDriver> driverOf(GtkWidget* native) {
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(native));
    if (!GDK_IS_X11_SURFACE(surface)) return std::nullopt;
    return testsupport::DisplayDriver(std::to_string(gdk_x11_surface_get_xid(surface)), [] { GtkScreenWindow::processEvents(2); });
}

TEST(StaleTooltipWindowTest, APopoverUnrealizedUnderTheRestingPointerLeavesNoTooltipTimerAskingItsSurface) {
    if (auto missing = testsupport::inputWindowTestUnavailable(testsupport::prepareWindowTestDisplay())) GTEST_SKIP() << *missing;
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 300, 200);
    GtkWidget* anchor = gtk_menu_button_new();
    gtk_window_set_child(GTK_WINDOW(window), anchor);
    gtk_window_present(GTK_WINDOW(window));
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([window] { return gtk_widget_get_mapped(window); }));
    // A popover whose button has a tooltip, kept by a reference of its own, as a screen keeps one.
    GtkWidget* popover = gtk_popover_new();
    g_object_ref(popover);
    // No grab of the display's input, which would outlast the test.
    gtk_popover_set_autohide(GTK_POPOVER(popover), FALSE);
    GtkWidget* button = gtk_button_new_with_label("Hover over me");
    gtk_widget_set_size_request(button, 160, 60);
    gtk_widget_set_tooltip_text(button, "A tooltip");
    gtk_popover_set_child(GTK_POPOVER(popover), button);
    gtk_menu_button_set_popover(GTK_MENU_BUTTON(anchor), popover);
    gtk_menu_button_popup(GTK_MENU_BUTTON(anchor));
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([button] { return gtk_widget_get_mapped(button) && gtk_widget_get_width(button) > 0; }));
    auto driver = driverOf(popover);
    if (!driver) GTEST_SKIP() << "not an X11 display";

    // The pointer comes to rest over the popover's button: GTK starts its hover timer.
    bool moved = false;
    GtkEventController* motions = gtk_event_controller_motion_new();
    g_signal_connect_swapped(motions, "motion", G_CALLBACK(+[](bool* seen) { *seen = true; }), &moved);
    gtk_widget_add_controller(button, motions);
    const guint first = nextSourceId();
    graphene_rect_t place;
    ASSERT_TRUE(gtk_widget_compute_bounds(button, popover, &place));
    double shadowX = 0, shadowY = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(popover), &shadowX, &shadowY);
    ASSERT_TRUE(driver->moveTo(int(shadowX + place.origin.x + place.size.width / 2), int(shadowY + place.origin.y + place.size.height / 2)));
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([&moved] { return moved; }));
    GSource* timer = tooltipTimerSince(first);
    ASSERT_TRUE(timer) << "no hover timer of GTK's tooltip was started";

    // The window goes, the popover with it, unrealized while its reference keeps it: nothing lies
    // under the pointer that would tell GTK of another surface. The timer ends, run or removed,
    // without a critical.
    gtk_window_destroy(GTK_WINDOW(window));
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([timer] { return g_source_is_destroyed(timer) != FALSE; }, 10000));
    g_source_unref(timer);
    g_object_unref(popover);
}

}  // namespace
}  // namespace platform
