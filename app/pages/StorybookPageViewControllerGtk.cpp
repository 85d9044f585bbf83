// The storybook page's GTK content: the picture area (the moving picture or the still one) with
// the caption over it, and the pane's web view below.
#include "pages/StorybookPageViewController.h"

#include "webpanes/BasePaneViewController.h"
#include "webpanes/KenBurnsTransition.h"
#include "platform/ui/Image.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

namespace app {

namespace {

GtkWidget* storybookStillPicture(const platform::Image& image) {
    const gsize stride = static_cast<gsize>(image.width()) * 4;
    if (image.width() <= 0 || image.height() <= 0 || image.rgba().size() < stride * static_cast<gsize>(image.height())) {
        return nullptr;
    }
    GBytes* bytes = g_bytes_new(image.rgba().data(), stride * static_cast<gsize>(image.height()));
    GdkTexture* texture = gdk_memory_texture_new(image.width(), image.height(), GDK_MEMORY_R8G8B8A8, bytes, stride);
    g_bytes_unref(bytes);
    GtkWidget* picture = gtk_picture_new_for_paintable(GDK_PAINTABLE(texture));
    g_object_unref(texture);
    gtk_picture_set_content_fit(GTK_PICTURE(picture), GTK_CONTENT_FIT_COVER);
    return picture;
}

}  // namespace

void* StorybookPageViewController::nativeContentWidget() {
    if (mNativeBox) return mNativeBox;
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* top = gtk_overlay_new();
    GtkWidget* picture = nullptr;
    if (imageMotion) {
        picture = static_cast<GtkWidget*>(imageMotion->nativeWidget());
    } else if (topImageView && topImageView->image) {
        picture = storybookStillPicture(*topImageView->image);
    }
    if (picture) gtk_overlay_set_child(GTK_OVERLAY(top), picture);
    // A click on the picture is the tap of the top illustration.
    GtkGesture* click = gtk_gesture_click_new();
    auto* weak = new std::weak_ptr<StorybookPageViewController>(
        std::static_pointer_cast<StorybookPageViewController>(shared_from_this()));
    g_signal_connect_data(click, "released", G_CALLBACK(+[](GtkGestureClick*, int presses, double, double, gpointer data) {
                              auto page = static_cast<std::weak_ptr<StorybookPageViewController>*>(data)->lock();
                              if (page && presses == 1) page->handleTapTopImage();
                          }),
                          weak, [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<StorybookPageViewController>*>(data); },
                          GConnectFlags(0));
    gtk_widget_add_controller(top, GTK_EVENT_CONTROLLER(click));
    if (imageHeightConstraint.constant > 0) {
        gtk_widget_set_size_request(top, -1, static_cast<int>(imageHeightConstraint.constant));
    }
    GtkWidget* caption = gtk_label_new("");
    gtk_label_set_wrap(GTK_LABEL(caption), TRUE);
    gtk_label_set_justify(GTK_LABEL(caption), GTK_JUSTIFY_CENTER);
    gtk_widget_set_halign(caption, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(caption, GTK_ALIGN_END);
    gtk_widget_set_name(caption, "StorybookCaption");
    gtk_overlay_add_overlay(GTK_OVERLAY(top), caption);
    gtk_box_append(GTK_BOX(box), top);
    if (auto pane = webPaneView1.lock()) {
        if (auto* widget = static_cast<GtkWidget*>(pane->nativeContentWidget())) {
            gtk_widget_set_hexpand(widget, TRUE);
            gtk_widget_set_vexpand(widget, TRUE);
            gtk_widget_set_visible(widget, !pane->view->hidden);
            gtk_box_append(GTK_BOX(box), widget);
        }
    } else {
        gtk_widget_set_vexpand(top, TRUE);
    }
    mNativeBox = g_object_ref_sink(box);
    mCaptionWidget = caption;
    syncCaptionWidget();
    return mNativeBox;
}

void StorybookPageViewController::syncCaptionWidget() {
    if (!mCaptionWidget) return;
    auto* caption = static_cast<GtkWidget*>(mCaptionWidget);
    gtk_label_set_text(GTK_LABEL(caption), subTitleTextView->text.isNull() ? "" : subTitleTextView->text.toUtf8().c_str());
    // The caption's font and colour, as its attributed text has them.
    PangoAttrList* attributes = pango_attr_list_new();
    if (subTitleTextView->font) {
        PangoFontDescription* font = pango_font_description_from_string(subTitleTextView->font->description().c_str());
        pango_font_description_set_absolute_size(font, subTitleTextView->font->size * PANGO_SCALE);
        pango_attr_list_insert(attributes, pango_attr_font_desc_new(font));
        pango_font_description_free(font);
    }
    if (const auto& colour = subTitleTextView->tintColor) {
        auto channel = [](double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535); };
        pango_attr_list_insert(attributes,
                               pango_attr_foreground_new(channel(colour->red), channel(colour->green), channel(colour->blue)));
    }
    gtk_label_set_attributes(GTK_LABEL(caption), attributes);
    pango_attr_list_unref(attributes);
    if (subTitleWidthConstraint.constant > 0) {
        gtk_widget_set_size_request(caption, static_cast<int>(subTitleWidthConstraint.constant), -1);
    }
    gtk_widget_set_visible(caption, !subTitleTextView->hidden);
}

void StorybookPageViewController::releaseNativeContent() {
    mCaptionWidget = nullptr;
    if (mNativeBox) g_object_unref(mNativeBox);
    mNativeBox = nullptr;
}

}  // namespace app
