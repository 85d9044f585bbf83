// A popover unrealized, and kept by a reference, while GTK's tooltip timer waits for the pointer
// that rests over one of its buttons: the timer must not ask the gone surface where the pointer is
// (two GTK criticals, which fail the test); and a native unrealized while a hidden tooltip's fade
// still runs must leave every source GTK keeps the id of in the loop until GTK removes it (a GLib
// critical otherwise). The pointer is moved through the display server (xdotool). Run under
// scripts/own-display; skips without a display or xdotool.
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

/// GTK's timers of its tooltip: the hover's, and the fade of browse mode after one was hidden.
constexpr const char* HoverTimer = "tooltip_popup_timeout";
constexpr const char* FadeTimer = "tooltip_browse_mode_expired";

/// GTK's tooltip timer named `name` among the sources made from `first` on, referenced; or null.
GSource* tooltipTimerSince(guint first, const char* name = HoverTimer) {
    const guint last = nextSourceId();
    for (guint id = first; id < last; ++id) {
        GSource* source = g_main_context_find_source_by_id(nullptr, id);
        const char* named = source ? g_source_get_name(source) : nullptr;
        if (named && std::strstr(named, name)) return g_source_ref(source);
    }
    return nullptr;
}

bool ended(GSource* source) { return g_source_is_destroyed(source) != FALSE; }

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
    // under the pointer that would tell GTK of another surface. Past the moment the hover timer
    // was due, nothing has asked the gone surface (GTK's criticals fail the test).
    const gint64 due = g_source_get_ready_time(timer);
    ASSERT_GT(due, 0) << "the hover timer is not due";
    gtk_window_destroy(GTK_WINDOW(window));
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([due] { return g_get_monotonic_time() > due; }, 10000));
    GtkScreenWindow::processEvents(2);

    // The pointer moves over another window: GTK replaces the stopped timer by its id, without a
    // critical.
    GtkWidget* next = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(next), 300, 200);
    GtkWidget* other = gtk_button_new_with_label("Hover over me too");
    gtk_widget_set_tooltip_text(other, "Another tooltip");
    gtk_window_set_child(GTK_WINDOW(next), other);
    gtk_window_present(GTK_WINDOW(next));
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([other] { return gtk_widget_get_mapped(other) && gtk_widget_get_width(other) > 0; }));
    auto nextDriver = driverOf(next);
    ASSERT_TRUE(nextDriver);
    ASSERT_TRUE(nextDriver->moveTo(gtk_widget_get_width(next) / 2, gtk_widget_get_height(next) / 2));
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([timer] { return ended(timer); }, 10000)) << "GTK kept the stopped timer";
    gtk_window_destroy(GTK_WINDOW(next));
    g_source_unref(timer);
    g_object_unref(popover);
}

/// Whether a tooltip window of GTK is mapped: set by an emission hook on widgets' map.
bool tooltipShown = false;

TEST(StaleTooltipWindowTest, ANativeUnrealizedAsAHiddenTooltipHoversAgainLeavesGtkEveryTimerItRemovesByItsId) {
    if (auto missing = testsupport::inputWindowTestUnavailable(testsupport::prepareWindowTestDisplay())) GTEST_SKIP() << *missing;
    // A button with a tooltip (low enough that GTK shows the tooltip under it, not at the pointer),
    // and another native, realized and never shown, that goes later.
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 300, 200);
    GtkWidget* button = gtk_button_new_with_label("Hover over me");
    gtk_widget_set_size_request(button, 160, 40);
    gtk_widget_set_valign(button, GTK_ALIGN_START);
    gtk_widget_set_tooltip_text(button, "A tooltip");
    gtk_window_set_child(GTK_WINDOW(window), button);
    gtk_window_present(GTK_WINDOW(window));
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([button] { return gtk_widget_get_mapped(button) && gtk_widget_get_width(button) > 0; }));
    GtkWidget* goes = gtk_window_new();
    gtk_widget_realize(goes);
    auto driver = driverOf(window);
    if (!driver) GTEST_SKIP() << "not an X11 display";

    // The pointer rests over the button until its tooltip shows.
    tooltipShown = false;
    const guint map = g_signal_lookup("map", GTK_TYPE_WIDGET);
    const gulong hook = g_signal_add_emission_hook(map, 0, +[](GSignalInvocationHint*, guint count, const GValue* values, gpointer) -> gboolean {
        GObject* shown = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
        if (shown && std::strcmp(G_OBJECT_TYPE_NAME(shown), "GtkTooltipWindow") == 0) tooltipShown = true;
        return TRUE;
    }, nullptr, nullptr);
    graphene_rect_t place;
    ASSERT_TRUE(gtk_widget_compute_bounds(button, window, &place));
    double shadowX = 0, shadowY = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(window), &shadowX, &shadowY);
    ASSERT_TRUE(driver->moveTo(int(shadowX + place.origin.x + place.size.width / 2), int(shadowY + place.origin.y + place.size.height / 2)));
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([] { return tooltipShown; }, 10000)) << "the tooltip never showed";
    g_signal_remove_emission_hook(map, hook);
    if (!tooltipShown) return;

    // The tooltip hides (its text is taken away): GTK's fade of browse mode starts, holding the
    // tooltip. With the text back and the pointer still there, GTK starts a short hover timer.
    const guint first = nextSourceId();
    gtk_widget_set_tooltip_text(button, nullptr);
    GSource* fade = tooltipTimerSince(first, FadeTimer);
    ASSERT_TRUE(fade) << "hiding the tooltip started no fade";
    gtk_widget_set_tooltip_text(button, "A tooltip again");
    GSource* hover = tooltipTimerSince(first);
    ASSERT_TRUE(hover) << "no hover timer of GTK's tooltip was started again";

    // The other native goes before either timer has run. Both end, the hover's removed by the
    // fade by its id, with no critical.
    gtk_window_destroy(GTK_WINDOW(goes));
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([fade, hover] { return ended(fade) && ended(hover); }, 10000));
    g_source_unref(hover);
    g_source_unref(fade);
    gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace
}  // namespace platform
