// The GTK part of the start-date screen: a calendar showing the answer's day; OK takes its day.
#include "plans/PlanDateViewController.h"

#include "platform/ui/BarButtonItem.h"

#include <gtk/gtk.h>

namespace app {

// Owns one reference to the root; the calendar belongs to the root's tree and is only borrowed.
struct PlanDateViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* calendar = nullptr;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

// Builds the calendar once and returns the same root on later calls, or null while GTK is not
// initialised.
void* PlanDateViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    // Loading creates the OK item and finds the question, and both are used below.
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    mNative->calendar = gtk_calendar_new();
    gtk_widget_set_name(mNative->calendar, "planStartDate");
    const CalendarDay shown = initialDay();
    // Only the day counts; noon stays clear of midnight, which some time zones skip when their
    // clocks change.
    GDateTime* date = g_date_time_new_local(shown.year, shown.month, shown.day, 12, 0, 0);
    if (date) {
        gtk_calendar_select_day(GTK_CALENDAR(mNative->calendar), date);
        g_date_time_unref(date);
    }
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_margin_top(box, 24);
    gtk_widget_set_halign(mNative->calendar, GTK_ALIGN_CENTER);
    gtk_box_append(GTK_BOX(box), mNative->calendar);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    if (mOkItem) {
        // The screen owns the item and so this action, which therefore holds it weakly. The day is
        // read from the calendar only when OK is pressed.
        mOkItem->action = [weak] {
            auto screen = std::static_pointer_cast<PlanDateViewController>(weak.lock());
            if (!screen || !screen->mNative || !screen->mNative->calendar) return;
            GDateTime* picked = gtk_calendar_get_date(GTK_CALENDAR(screen->mNative->calendar));
            if (!picked) return;
            const CalendarDay day{g_date_time_get_year(picked), g_date_time_get_month(picked), g_date_time_get_day_of_month(picked)};
            g_date_time_unref(picked);
            screen->okButtonPressed(day);
        };
    }
    // Takes the reference that Native's destructor releases.
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

}  // namespace app
