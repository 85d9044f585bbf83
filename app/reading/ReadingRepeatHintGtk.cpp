// The GTK part of the repeat mode's hint: a label over the page area's bottom edge, in the hint's
// colours and font.

#include "reading/ReadingRepeatHint.h"

#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>

namespace app {

struct ReadingRepeatHint::Native {
    GtkWidget* hint = nullptr;
    GtkCssProvider* hintCss = nullptr;

    ~Native() {
        if (hint) g_object_unref(hint);
        if (hintCss) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(hintCss));
            g_object_unref(hintCss);
        }
    }
};

ReadingRepeatHint::ReadingRepeatHint(std::function<void(bool shown)> shownChanged)
    : mShownChanged(std::move(shownChanged)) {}

ReadingRepeatHint::~ReadingRepeatHint() = default;

void* ReadingRepeatHint::widget() {
    if (mNative) return mNative->hint;
    mNative = std::make_unique<Native>();
    Native& native = *mNative;
    native.hint = gtk_label_new("");
    g_object_ref_sink(native.hint);
    gtk_widget_set_name(native.hint, "audioRepeatHint");
    gtk_widget_set_halign(native.hint, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(native.hint, GTK_ALIGN_END);
    gtk_widget_set_margin_bottom(native.hint, 24);
    gtk_widget_set_can_target(native.hint, FALSE);
    native.hintCss = gtk_css_provider_new();
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native.hintCss),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    updateView();
    return native.hint;
}

void ReadingRepeatHint::updateView() {
    if (!mNative || !mNative->hint) return;
    Native& native = *mNative;
    gtk_label_set_text(GTK_LABEL(native.hint), mShown.text.toUtf8().c_str());
    const std::string css = "#audioRepeatHint { padding: 6px 12px; border-radius: 6px; " +
                            platform::widgets::cssColor("background-color", mShown.background) + " " +
                            platform::widgets::cssColor("color", mShown.textColour) + " " +
                            platform::widgets::cssFont(mShown.font) + " }\n";
    gtk_css_provider_load_from_data(native.hintCss, css.c_str(), -1);
    gtk_widget_set_visible(native.hint, mShown.shown);
}

}  // namespace app
