/*
 * Builds an editable text view that refuses copy, cut, paste, select all and the delete action
 * while typing still works. Each is blocked by switching its widget action off, and the clipboard
 * and select-all signals are also stopped before the view's own handlers run.
 */
#include "platform/ui/NoCopyTextWidget.h"

#include <gtk/gtk.h>

namespace platform {

namespace {

constexpr const char* kRefusedActions[] = {"clipboard.copy", "clipboard.cut", "clipboard.paste",
                                           "selection.select-all", "selection.delete"};
constexpr const char* kRefusedSignals[] = {"copy-clipboard", "cut-clipboard", "paste-clipboard"};

/// The view enables its clipboard actions again whenever the selection or the text changes,
/// so they are switched off after each change.
void disableActions(GtkWidget* view) {
    for (const char* action : kRefusedActions) gtk_widget_action_set_enabled(view, action, FALSE);
}

void onBufferChanged(GObject*, GParamSpec*, gpointer view) { disableActions(GTK_WIDGET(view)); }
void onBufferEdited(GtkTextBuffer*, gpointer view) { disableActions(GTK_WIDGET(view)); }
// Handlers connected this way run before the view's default one, so stopping the emission here
// means that one is never reached. The signal's name arrives as the data.
void stopSignal(GtkWidget* view, gpointer name) { g_signal_stop_emission_by_name(view, static_cast<const char*>(name)); }
// This signal carries an extra argument before the data, so it needs its own handler.
void onSelectAll(GtkWidget* view, gboolean, gpointer) { g_signal_stop_emission_by_name(view, "select-all"); }

}  // namespace

void* createNoCopyTextWidget() {
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), TRUE);
    for (const char* signal : kRefusedSignals) {
        g_signal_connect(view, signal, G_CALLBACK(stopSignal), const_cast<char*>(signal));
    }
    g_signal_connect(view, "select-all", G_CALLBACK(onSelectAll), nullptr);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    // Connected to the view's lifetime: if the buffer outlives the view, the handlers are gone.
    g_signal_connect_object(buffer, "notify::has-selection", G_CALLBACK(onBufferChanged), view, G_CONNECT_DEFAULT);
    g_signal_connect_object(buffer, "changed", G_CALLBACK(onBufferEdited), view, G_CONNECT_DEFAULT);
    g_signal_connect_object(buffer, "mark-set", G_CALLBACK(+[](GtkTextBuffer*, GtkTextIter*, GtkTextMark*, gpointer v) {
                                disableActions(GTK_WIDGET(v));
                            }),
                            view, G_CONNECT_DEFAULT);
    // The first switch-off, before any change of the buffer has triggered one.
    disableActions(view);
    return view;
}

}  // namespace platform
