// The GTK part of the floating-label field: a caption label above a GtkEntry and a one-pixel
// bottom line, in a vertical box named after the field. The text lives in the entry only.
#include "accountscreens/FloatingLabelTextField.h"

#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

namespace app {

struct FloatingLabelTextField::Native {
    GtkWidget* root = nullptr;
    GtkWidget* caption = nullptr;
    GtkWidget* entry = nullptr;
    GtkWidget* line = nullptr;
    GtkEventController* focus = nullptr;
    gpointer owner = nullptr;
    ~Native() {
        // The widget may outlive the field (still in its screen's column): it calls back no more.
        if (entry) g_signal_handlers_disconnect_by_data(entry, owner);
        if (focus) g_signal_handlers_disconnect_by_data(focus, owner);
        if (line) gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(line), nullptr, nullptr, nullptr);
        if (root) g_object_unref(root);
    }
};

namespace {

PangoAttrList* colored(const platform::Color& color) {
    PangoAttrList* list = pango_attr_list_new();
    auto channel = [](double value) { return static_cast<guint16>(value * 65535); };
    pango_attr_list_insert(list, pango_attr_foreground_new(channel(color.red), channel(color.green), channel(color.blue)));
    pango_attr_list_insert(list, pango_attr_size_new(static_cast<int>(FloatingLabelTextField::FloatingLabelHeight * 0.8 * PANGO_SCALE)));
    return list;
}

void drawLine(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer data) {
    auto* field = static_cast<FloatingLabelTextField*>(data);
    if (!field->hasBottomBorder()) return;
    const platform::Color color = field->bottomLineColor();
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
}

}  // namespace

FloatingLabelTextField::~FloatingLabelTextField() = default;

common::String FloatingLabelTextField::text() const {
    if (mNative && mNative->entry) return common::String::fromUtf8(gtk_editable_get_text(GTK_EDITABLE(mNative->entry)));
    return mText;
}

void FloatingLabelTextField::setText(const common::String& text) {
    if (mNative && mNative->entry) {
        gtk_editable_set_text(GTK_EDITABLE(mNative->entry), text.toUtf8().c_str());
    } else {
        mText = text;
    }
}

void* FloatingLabelTextField::entryWidget() const { return mNative ? mNative->entry : nullptr; }

void FloatingLabelTextField::focus() {
    if (mNative && mNative->entry) gtk_widget_grab_focus(mNative->entry);
}

void* FloatingLabelTextField::widget() {
    if (mNative) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    mNative = std::make_shared<Native>();
    mNative->owner = this;
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    gtk_widget_set_name(box, (mName + "Box").c_str());
    mNative->caption = gtk_label_new("");
    gtk_widget_set_size_request(mNative->caption, -1, static_cast<int>(FloatingLabelHeight));
    mNative->entry = gtk_entry_new();
    gtk_widget_set_name(mNative->entry, mName.c_str());
    gtk_entry_set_has_frame(GTK_ENTRY(mNative->entry), FALSE);
    gtk_editable_set_text(GTK_EDITABLE(mNative->entry), mText.toUtf8().c_str());
    // From now on the text lives in the entry only.
    mText = common::String(u"");
    mNative->line = gtk_drawing_area_new();
    gtk_widget_set_size_request(mNative->line, -1, 1);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(mNative->line), drawLine, this, nullptr);
    gtk_box_append(GTK_BOX(box), mNative->caption);
    gtk_box_append(GTK_BOX(box), mNative->entry);
    gtk_box_append(GTK_BOX(box), mNative->line);

    GtkEventController* focus = gtk_event_controller_focus_new();
    g_signal_connect(focus, "enter", G_CALLBACK(+[](GtkEventControllerFocus*, gpointer data) {
        static_cast<FloatingLabelTextField*>(data)->addFloatingLabel();
    }), this);
    g_signal_connect(focus, "leave", G_CALLBACK(+[](GtkEventControllerFocus*, gpointer data) {
        static_cast<FloatingLabelTextField*>(data)->removeFloatingLabel();
    }), this);
    gtk_widget_add_controller(mNative->entry, focus);
    mNative->focus = focus;
    g_signal_connect(mNative->entry, "activate", G_CALLBACK(+[](GtkEntry*, gpointer data) {
        auto* field = static_cast<FloatingLabelTextField*>(data);
        if (field->onActivate) field->onActivate();
    }), this);
    g_signal_connect(mNative->entry, "icon-press", G_CALLBACK(+[](GtkEntry*, GtkEntryIconPosition, gpointer data) {
        static_cast<FloatingLabelTextField*>(data)->togglePasswordView();
    }), this);
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    refresh();
    return mNative->root;
}

void FloatingLabelTextField::refresh() {
    if (!mNative || !mNative->root) return;
    const GtkTextDirection direction = mRtl ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR;
    gtk_widget_set_direction(mNative->root, direction);
    gtk_widget_set_direction(mNative->entry, direction);
    gtk_widget_set_direction(mNative->caption, direction);
    gtk_label_set_xalign(GTK_LABEL(mNative->caption), mRtl ? 1.0f : 0.0f);
    gtk_editable_set_alignment(GTK_EDITABLE(mNative->entry), mRtl ? 1.0f : 0.0f);

    const bool captionShown = mCaption != Caption::Absent;
    gtk_label_set_text(GTK_LABEL(mNative->caption), captionShown && mPlaceholder ? mPlaceholder->toUtf8().c_str() : "");
    PangoAttrList* attributes = colored(captionColor());
    gtk_label_set_attributes(GTK_LABEL(mNative->caption), attributes);
    pango_attr_list_unref(attributes);
    gtk_entry_set_placeholder_text(GTK_ENTRY(mNative->entry), shownPlaceholder().toUtf8().c_str());
    // The caption is drawn apart from the entry and empty while not shown: the entry carries
    // the field's name itself, also while it holds text.
    platform::widgets::setAccessibleName(mNative->entry, mPlaceholder ? mPlaceholder->toUtf8() : std::string());

    gtk_entry_set_visibility(GTK_ENTRY(mNative->entry), !mSecure);
    if (mToggle) {
        gtk_entry_set_input_purpose(GTK_ENTRY(mNative->entry), GTK_INPUT_PURPOSE_PASSWORD);
        gtk_entry_set_icon_from_icon_name(GTK_ENTRY(mNative->entry), GTK_ENTRY_ICON_SECONDARY,
                                          mSecure ? "view-reveal-symbolic" : "view-conceal-symbolic");
        gtk_entry_set_icon_activatable(GTK_ENTRY(mNative->entry), GTK_ENTRY_ICON_SECONDARY, TRUE);
    }
    gtk_widget_queue_draw(mNative->line);
}

}  // namespace app
