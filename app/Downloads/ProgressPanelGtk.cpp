/*
 * Builds the panel's widgets once and then only changes their contents. Each show sets the labels
 * and puts the bar in one of two modes: a fixed fraction, or a repeating timer that moves it while
 * the fraction is unknown. The timer's id is the only record of the mode.
 */
#include "Downloads/ProgressPanel.h"

#include "Downloads/DownloadPercentage.h"

#include <gtk/gtk.h>

namespace app {

// Only root carries a reference of the panel's own; the other pointers are borrowed and stay valid
// as long as the box keeps its children.
struct ProgressPanel::Widgets {
    GtkWidget* root = nullptr;
    GtkWidget* title = nullptr;
    GtkWidget* bar = nullptr;
    GtkWidget* percent = nullptr;
    GtkWidget* part = nullptr;
    // The id of the running timer; 0 means that none runs.
    guint pulse = 0;
};

namespace {

GtkWidget* namedLabel(const std::string& name) {
    GtkWidget* label = gtk_label_new("");
    gtk_widget_set_name(label, name.c_str());
    return label;
}

gboolean pulseBar(gpointer bar) {
    gtk_progress_bar_pulse(GTK_PROGRESS_BAR(bar));
    // Keeps the timer going until its source is removed by id.
    return G_SOURCE_CONTINUE;
}

}  // namespace

ProgressPanel::ProgressPanel(const std::string& name) : mWidgets(std::make_unique<Widgets>()) {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_widget_set_name(box, name.c_str());
    gtk_widget_set_margin_start(box, 16);
    gtk_widget_set_margin_end(box, 16);
    gtk_widget_set_margin_top(box, 12);
    gtk_widget_set_margin_bottom(box, 12);
    // The width is at least 260; -1 leaves the height to the contents.
    gtk_widget_set_size_request(box, 260, -1);
    mWidgets->title = namedLabel(name + "Title");
    gtk_label_set_wrap(GTK_LABEL(mWidgets->title), TRUE);
    mWidgets->bar = gtk_progress_bar_new();
    gtk_widget_set_name(mWidgets->bar, (name + "Bar").c_str());
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    mWidgets->percent = namedLabel(name + "Percent");
    // Takes the spare width of the row, which pushes the "n/100" label to the far end.
    gtk_widget_set_hexpand(mWidgets->percent, TRUE);
    gtk_widget_set_halign(mWidgets->percent, GTK_ALIGN_START);
    mWidgets->part = namedLabel(name + "Part");
    gtk_box_append(GTK_BOX(row), mWidgets->percent);
    gtk_box_append(GTK_BOX(row), mWidgets->part);
    gtk_box_append(GTK_BOX(box), mWidgets->title);
    gtk_box_append(GTK_BOX(box), mWidgets->bar);
    gtk_box_append(GTK_BOX(box), row);
    // A new widget's reference is floating; sinking it makes it the panel's, so the box outlives
    // its removal from a parent.
    mWidgets->root = GTK_WIDGET(g_object_ref_sink(box));
}

ProgressPanel::~ProgressPanel() {
    // The timer holds a bare pointer to the bar, so it must stop before the widgets can go.
    if (mWidgets->pulse != 0) g_source_remove(mWidgets->pulse);
    g_object_unref(mWidgets->root);
}

void* ProgressPanel::root() const { return mWidgets->root; }

void ProgressPanel::show(const common::String& title, std::optional<double> fraction) {
    gtk_label_set_text(GTK_LABEL(mWidgets->title), title.isNull() ? "" : title.toUtf8().c_str());
    gtk_label_set_text(GTK_LABEL(mWidgets->percent), DownloadPercentage::percentText(fraction).toUtf8().c_str());
    gtk_label_set_text(GTK_LABEL(mWidgets->part), DownloadPercentage::partOfTotalText(fraction).toUtf8().c_str());
    if (fraction) {
        // Otherwise the next tick would put the bar back into its moving mode.
        if (mWidgets->pulse != 0) g_source_remove(mWidgets->pulse);
        mWidgets->pulse = 0;
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(mWidgets->bar), *fraction);
    } else if (mWidgets->pulse == 0) {
        // Moves the bar at once instead of after the first 100 ms. Further unknown fractions leave
        // the running timer alone, so timers do not pile up.
        gtk_progress_bar_pulse(GTK_PROGRESS_BAR(mWidgets->bar));
        mWidgets->pulse = g_timeout_add(100, &pulseBar, mWidgets->bar);
    }
}

}  // namespace app
