// The GTK part of the download progress popover: the title, a bar (pulsing while the length is
// unknown) and the two percentage labels.
#include "Downloads/DownloadProgressViewController.h"

#include <gtk/gtk.h>

namespace app {

struct DownloadProgressViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* title = nullptr;
    GtkWidget* bar = nullptr;
    GtkWidget* percent = nullptr;
    GtkWidget* part = nullptr;
    guint pulse = 0;
    ~Native() {
        if (pulse != 0) g_source_remove(pulse);
        if (root) g_object_unref(root);
    }
};

DownloadProgressViewController::~DownloadProgressViewController() = default;

namespace {

gboolean pulseDownloadBar(gpointer bar) {
    gtk_progress_bar_pulse(GTK_PROGRESS_BAR(bar));
    return G_SOURCE_CONTINUE;
}

}  // namespace

void* DownloadProgressViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_widget_set_name(box, "downloadProgress");
    gtk_widget_set_margin_start(box, 16);
    gtk_widget_set_margin_end(box, 16);
    gtk_widget_set_margin_top(box, 12);
    gtk_widget_set_margin_bottom(box, 12);
    gtk_widget_set_size_request(box, 260, -1);
    mNative->title = gtk_label_new("");
    gtk_widget_set_name(mNative->title, "downloadProgressTitle");
    gtk_label_set_wrap(GTK_LABEL(mNative->title), TRUE);
    mNative->bar = gtk_progress_bar_new();
    gtk_widget_set_name(mNative->bar, "downloadProgressBar");
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    mNative->percent = gtk_label_new("");
    gtk_widget_set_name(mNative->percent, "downloadProgressPercent");
    gtk_widget_set_hexpand(mNative->percent, TRUE);
    gtk_widget_set_halign(mNative->percent, GTK_ALIGN_START);
    mNative->part = gtk_label_new("");
    gtk_widget_set_name(mNative->part, "downloadProgressPart");
    gtk_box_append(GTK_BOX(row), mNative->percent);
    gtk_box_append(GTK_BOX(row), mNative->part);
    gtk_box_append(GTK_BOX(box), mNative->title);
    gtk_box_append(GTK_BOX(box), mNative->bar);
    gtk_box_append(GTK_BOX(box), row);
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    loadViewIfNeeded();
    updateUI();
    return mNative->root;
}

void DownloadProgressViewController::updateUI() {
    if (!mViewLoaded || !mNative || !mNative->root) return;
    // Labels hold plain text: a download message never becomes markup.
    gtk_label_set_text(GTK_LABEL(mNative->title), progressTitle.toUtf8().c_str());
    gtk_label_set_text(GTK_LABEL(mNative->percent), percentageText().toUtf8().c_str());
    gtk_label_set_text(GTK_LABEL(mNative->part), partOfTotalText().toUtf8().c_str());
    if (mProgress) {
        if (mNative->pulse != 0) g_source_remove(mNative->pulse);
        mNative->pulse = 0;
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(mNative->bar), *mProgress);
    } else if (mNative->pulse == 0) {
        gtk_progress_bar_pulse(GTK_PROGRESS_BAR(mNative->bar));
        mNative->pulse = g_timeout_add(100, &pulseDownloadBar, mNative->bar);
    }
}

}  // namespace app
