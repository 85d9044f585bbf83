// The GTK part of the selection told to assistive technology: a read-only text view, drawn
// invisible (a point, fully transparent, never targeted nor focused) but shown, so that it is in
// the accessible tree; its text is what was told last, wholly selected at each change, and the
// page's web view is described by the same words.

#include "reading/SpokenSelection.h"

#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <string>

namespace app {

namespace {

/// Selects the whole text: AT-SPI tells it as a text selection event.
void selectWholeText(GtkTextBuffer* buffer) {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_select_range(buffer, &start, &end);
}

}  // namespace

struct SpokenSelection::Native {
    GtkWidget* view = nullptr;
    /// The page described last (weakly).
    GWeakRef described;
    Native() { g_weak_ref_init(&described, nullptr); }
    ~Native() {
        g_weak_ref_clear(&described);
        if (view) g_object_unref(view);
    }
};

SpokenSelection::SpokenSelection() : mTold(words(u"", 0)) {}

SpokenSelection::~SpokenSelection() = default;

void* SpokenSelection::widget() {
    if (mNative) return mNative->view;
    mNative = std::make_unique<Native>();
    GtkWidget* view = gtk_text_view_new();
    g_object_ref_sink(view);
    gtk_widget_set_name(view, "spokenSelection");
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
    gtk_widget_set_focusable(view, FALSE);
    gtk_widget_set_can_target(view, FALSE);
    gtk_widget_set_opacity(view, 0);
    gtk_widget_set_size_request(view, 1, 1);
    gtk_widget_set_halign(view, GTK_ALIGN_START);
    gtk_widget_set_valign(view, GTK_ALIGN_START);
    platform::widgets::setAccessibleName(view, "Selected verses");
    // GTK tells assistive technology the events of an object whose accessible context it has
    // realized, and realizes one only when asked for it (a screen reader asks for the object with
    // the keyboard, never for this one) or when its platform state changes: made focusable and
    // unfocusable again at realize, the view tells each change of its text and selection.
    // Its selection is no selection of the reader's: the text view would offer it as the primary
    // selection once realized, and clear it as soon as another (the page) took that, so that a
    // change told could be gone before assistive technology read it. The view's own unrealize
    // takes away the primary clipboard it gave the buffer at realize: it is given back just
    // before, with nothing selected, so that it is taken from no one, and the text is selected
    // again at the next realize.
    g_signal_connect_after(view, "realize", G_CALLBACK(+[](GtkWidget* shown, gpointer) {
                               GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(shown));
                               gtk_text_buffer_remove_selection_clipboard(buffer, gtk_widget_get_primary_clipboard(shown));
                               gtk_widget_set_focusable(shown, TRUE);
                               gtk_widget_set_focusable(shown, FALSE);
                               selectWholeText(buffer);
                           }),
                           nullptr);
    g_signal_connect(view, "unrealize", G_CALLBACK(+[](GtkWidget* shown, gpointer) {
                         GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(shown));
                         GtkTextIter start;
                         gtk_text_buffer_get_start_iter(buffer, &start);
                         gtk_text_buffer_select_range(buffer, &start, &start);
                         gtk_text_buffer_add_selection_clipboard(buffer, gtk_widget_get_primary_clipboard(shown));
                     }),
                     nullptr);
    mNative->view = view;
    show(nullptr);
    return view;
}

void SpokenSelection::show(void* page) {
    if (!mNative) return;
    const std::string text = mTold.toUtf8();
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(mNative->view));
    gtk_text_buffer_set_text(buffer, text.c_str(), -1);
    selectWholeText(buffer);
    auto* before = static_cast<GtkWidget*>(g_weak_ref_get(&mNative->described));
    if (before && before != page) gtk_accessible_reset_property(GTK_ACCESSIBLE(before), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION);
    if (before) g_object_unref(before);
    g_weak_ref_set(&mNative->described, page);
    if (!page) return;
    const std::string description = pageDescription().toUtf8();
    if (description.empty()) {
        gtk_accessible_reset_property(GTK_ACCESSIBLE(page), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION);
    } else {
        gtk_accessible_update_property(GTK_ACCESSIBLE(page), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, description.c_str(), -1);
    }
}

}  // namespace app
