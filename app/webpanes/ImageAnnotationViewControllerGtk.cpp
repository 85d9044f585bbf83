// The GTK part of the picture viewer: the page's web view inside the picture area, whose
// background and frame follow the model.
#include "webpanes/ImageAnnotationViewController.h"

#include <gtk/gtk.h>

#include <sstream>

namespace app {

struct ImageAnnotationViewController::Native {
    GtkWidget* root = nullptr;
    GtkCssProvider* css = nullptr;

    ~Native() {
        if (css) g_object_unref(css);
        if (root) g_object_unref(root);
    }
};

void* ImageAnnotationViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    loadViewIfNeeded();
    auto* web = static_cast<GtkWidget*>(mContent.nativeWidget());
    if (!web) return nullptr;
    mNative = std::make_shared<Native>();
    GtkWidget* area = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(area, "annotationView");
    gtk_widget_set_overflow(area, GTK_OVERFLOW_HIDDEN);
    gtk_widget_set_hexpand(web, TRUE);
    gtk_widget_set_vexpand(web, TRUE);
    gtk_widget_set_name(web, "annotationWebView");
    gtk_box_append(GTK_BOX(area), web);
    mNative->root = GTK_WIDGET(g_object_ref_sink(area));
    mNative->css = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(area), GTK_STYLE_PROVIDER(mNative->css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    applyNativeLook();
    return mNative->root;
}

void ImageAnnotationViewController::applyNativeLook() {
    if (!mNative || !mNative->root) return;
    std::ostringstream css;
    css << "#annotationView {";
    if (annotationView->backgroundColor) css << " background-color: " << annotationView->backgroundColor->toCss() << ";";
    if (annotationView->borderWidth > 0 && annotationView->borderColor) {
        css << " border: " << annotationView->borderWidth << "px solid " << annotationView->borderColor->toCss() << ";";
    }
    if (annotationView->cornerRadius > 0) css << " border-radius: " << annotationView->cornerRadius << "px;";
    css << " }";
    gtk_css_provider_load_from_data(mNative->css, css.str().c_str(), -1);
}

}  // namespace app
