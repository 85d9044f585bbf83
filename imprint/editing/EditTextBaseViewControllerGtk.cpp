// The GTK part of the text-editing screen: a word-wrapping text view in a 25-point font over
// the theme's background, and the 2-point divider line under it in the contrast colour.
#include "imprint/editing/EditTextBaseViewController.h"

#include "imprint/colour/HexColor.h"
#include "imprint/config/IMRConfig.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <string>

namespace imprint {

namespace {

// Gives a CSS colour value; the fallback serves only a colour absent from the theme.
std::string cssColour(const std::optional<platform::Color>& colour, const char* fallback) {
    return colour ? std::string("#").append(HexColor::toHex(*colour).toUtf8()) : std::string(fallback);
}

// Runs on each buffer change and hands over the whole text, not just the difference. The data is a
// bare screen pointer, valid only because Native disconnects this handler when it is destroyed.
void editTextChanged(GtkTextBuffer* buffer, gpointer data) {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // GTK returns a newly allocated string that the caller frees; FALSE leaves out invisible text.
    char* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    static_cast<EditTextBaseViewController*>(data)->setEditedText(common::String::fromUtf8(text));
    g_free(text);
}

}  // namespace

// Owns one reference each to the root, the style provider and the buffer. A zero handler id means
// that no signal is connected.
struct EditTextBaseViewController::Native {
    GtkWidget* root = nullptr;
    GtkCssProvider* style = nullptr;
    GtkTextBuffer* buffer = nullptr;
    gulong changed = 0;

    // The widgets may outlive the screen in a window: the buffer no longer reports to it.
    ~Native() {
        if (buffer && changed) g_signal_handler_disconnect(buffer, changed);
        if (buffer) g_object_unref(buffer);
        if (style) {
            // The provider was added to the whole display, which would otherwise go on applying
            // its rules after the screen is gone.
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(style));
            g_object_unref(style);
        }
        if (root) g_object_unref(root);
    }
};

void* EditTextBaseViewController::getTextView() {
    GtkWidget* view = gtk_text_view_new();
    // Lines break between words, and inside a word only when it does not fit on a line by itself.
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
    gtk_widget_set_margin_start(view, 20);
    gtk_widget_set_margin_end(view, 20);
    return view;
}

void* EditTextBaseViewController::nativeContentWidget() {
    // Later calls return the same widget tree, so getTextView runs once and the signal is
    // connected once.
    if (mNative && mNative->root) return mNative->root;
    // Nothing is stored when GTK is not initialised, so a later call can still build the widgets.
    if (!gtk_is_initialized()) return nullptr;
    // Loading comes first because viewDidLoad sets the title and edited text read below.
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    const IMRTheme& theme = IMRConfig::instance().theme;
    // The ids must match the widget names set below. Colours are read once here, so a later theme
    // change does not reach a built screen.
    const std::string css = "#imprintEditText { background: " + cssColour(theme.backgroundColor(), "#EEEEEE") +
                            "; }\n#imprintEditText textview, #imprintEditText textview text { font-size: 25pt; background: " +
                            cssColour(theme.backgroundColor(), "#EEEEEE") + "; color: " + cssColour(theme.textColor(), "black") +
                            "; }\n#imprintEditTextDivider { min-height: 2px; background: " +
                            cssColour(theme.contrastColor(), "#627D4D") + "; }\n";
    mNative->style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(mNative->style, css.c_str(), -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(mNative->style),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "imprintEditText");
    // An override of getTextView must also return a GtkTextView, as its buffer is taken below.
    GtkWidget* view = static_cast<GtkWidget*>(getTextView());
    // Read as the screen's title (the editor's own words for it), not as the widget's type.
    const std::string title = navigationItem().title.isNull() ? std::string() : navigationItem().title.toUtf8();
    platform::widgets::setAccessibleName(view, title.empty() ? "Text" : title);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    const std::string shown = editedText().toUtf8();
    // The length is in bytes, not characters. Filling the buffer before connecting the handler
    // keeps the initial text from being reported as an edit.
    gtk_text_buffer_set_text(buffer, shown.c_str(), static_cast<int>(shown.size()));
    // A reference of its own keeps the buffer valid for the disconnect, even if the view has
    // already gone.
    mNative->buffer = GTK_TEXT_BUFFER(g_object_ref(buffer));
    mNative->changed = g_signal_connect(buffer, "changed", G_CALLBACK(editTextChanged), this);
    GtkWidget* divider = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_name(divider, "imprintEditTextDivider");
    gtk_box_append(GTK_BOX(box), view);
    gtk_box_append(GTK_BOX(box), divider);
    // Sinking the floating reference makes it owned here, so the tree survives removal from a
    // window; callers receive a borrowed pointer.
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

}  // namespace imprint
