// The GTK part of the reminder-time screen: two wrapping spin buttons, hour (0-23) and minute
// (0-59), showing the answer's time; OK takes them.
#include "plans/PlanTimeViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

namespace app {

struct PlanTimeViewController::Native {
    // root carries the one reference this struct owns; hour and minute are borrowed from the row
    // that contains them and are not released separately.
    GtkWidget* root = nullptr;
    GtkWidget* hour = nullptr;
    GtkWidget* minute = nullptr;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

namespace {

GtkWidget* wrappingSpin(int maximum, int value, const char* name, const char* spoken) {
    GtkWidget* spin = gtk_spin_button_new_with_range(0, maximum, 1);
    gtk_widget_set_name(spin, name);
    // Read as what it sets, not as its identifier.
    platform::widgets::setAccessibleName(spin, spoken);
    // The maximum is inclusive and wrapping joins the ends: one step up from hour 23 gives 0.
    gtk_spin_button_set_wrap(GTK_SPIN_BUTTON(spin), TRUE);
    gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(spin), TRUE);
    gtk_spin_button_set_digits(GTK_SPIN_BUTTON(spin), 0);
    gtk_orientable_set_orientation(GTK_ORIENTABLE(spin), GTK_ORIENTATION_VERTICAL);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), value);
    // Two digits always: 07, not 7.
    g_signal_connect(spin, "output", G_CALLBACK(+[](GtkSpinButton* button, gpointer) {
        char text[4];
        // Both ranges end below 100, so two digits and the terminator fit the buffer.
        g_snprintf(text, sizeof text, "%02d", gtk_spin_button_get_value_as_int(button));
        gtk_editable_set_text(GTK_EDITABLE(button), text);
        // TRUE tells GTK that the text is set, so its own formatting does not replace it.
        return TRUE;
    }), nullptr);
    return spin;
}

}  // namespace

void* PlanTimeViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    // Nothing is cached on this path, so a later call can still build the widgets once GTK is
    // initialized.
    if (!gtk_is_initialized()) return nullptr;
    // Must come before the widgets are built: viewDidLoad finds the question that initialTime
    // reads and makes the OK item that gets its action below.
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    const common::TimeOfDay shown = initialTime();
    mNative->hour = wrappingSpin(23, shown.getHour(), "planReminderHour", "Hour");
    mNative->minute = wrappingSpin(59, shown.getMinute(), "planReminderMinute", "Minute");
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_set_halign(row, GTK_ALIGN_CENTER);
    gtk_widget_set_margin_top(row, 24);
    gtk_box_append(GTK_BOX(row), mNative->hour);
    gtk_box_append(GTK_BOX(row), gtk_label_new(":"));
    gtk_box_append(GTK_BOX(row), mNative->minute);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    if (mOkItem) {
        // The screen owns the item, so the action holds the screen weakly. The spin buttons are
        // read at the moment of the tap.
        mOkItem->action = [weak] {
            auto screen = std::static_pointer_cast<PlanTimeViewController>(weak.lock());
            if (!screen || !screen->mNative || !screen->mNative->hour) return;
            screen->okButtonPressed(gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(screen->mNative->hour)),
                                    gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(screen->mNative->minute)));
        };
    }
    // A new widget's reference is floating; sinking it gives Native a reference of its own, so the
    // row survives being taken out of a parent.
    mNative->root = GTK_WIDGET(g_object_ref_sink(row));
    return mNative->root;
}

}  // namespace app
