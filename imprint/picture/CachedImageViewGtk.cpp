// The GTK part of a picture view: a GtkPicture that shows the view's picture, or a missing
// picture's icon with the reason as its tooltip when the fetch failed.
#include "imprint/picture/CachedImageView.h"

#include <gtk/gtk.h>

namespace imprint {

namespace {

// The caller owns the returned reference. g_bytes_new copies the pixels, so the texture does not
// depend on the picture's lifetime; the rows are packed, so 100 pixels make a stride of 400 bytes.
GdkTexture* textureOf(const platform::Image& picture) {
    GBytes* bytes = g_bytes_new(picture.rgba().data(), picture.rgba().size());
    GdkTexture* texture = gdk_memory_texture_new(picture.width(), picture.height(), GDK_MEMORY_R8G8B8A8, bytes,
                                                 static_cast<gsize>(picture.width()) * 4);
    g_bytes_unref(bytes);
    return texture;
}

}  // namespace

CachedImageView::~CachedImageView() {
    if (mWidget) g_object_unref(mWidget);
}

void* CachedImageView::nativeWidget() {
    // Before GTK is initialised nothing is remembered, so a later call can still make the widget.
    if (mWidget || !gtk_is_initialized()) return mWidget;
    GtkWidget* picture = gtk_picture_new();
    gtk_picture_set_can_shrink(GTK_PICTURE(picture), TRUE);
    gtk_picture_set_content_fit(GTK_PICTURE(picture), GTK_CONTENT_FIT_CONTAIN);
    // Sinking the floating reference makes the view an owner, so the widget outlives its removal
    // from a parent until the destructor lets go.
    mWidget = g_object_ref_sink(picture);
    // Changes made before the widget existed were skipped, so the current state is applied now.
    changed();
    return mWidget;
}

void CachedImageView::changed() {
    if (!mWidget) return;
    GtkPicture* picture = GTK_PICTURE(mWidget);
    if (mImage && mImage->width() > 0 && mImage->height() > 0) {
        GdkTexture* texture = textureOf(*mImage);
        gtk_picture_set_paintable(picture, GDK_PAINTABLE(texture));
        // The GtkPicture holds its own reference.
        g_object_unref(texture);
        // Removes the reason left by an earlier failed fetch.
        gtk_widget_set_tooltip_text(GTK_WIDGET(picture), nullptr);
    } else if (!mFailure.empty()) {
        GtkIconTheme* theme = gtk_icon_theme_get_for_display(gtk_widget_get_display(GTK_WIDGET(picture)));
        GtkIconPaintable* icon = gtk_icon_theme_lookup_icon(theme, "image-missing", nullptr, 48, 1, GTK_TEXT_DIR_NONE,
                                                            GtkIconLookupFlags(0));
        gtk_picture_set_paintable(picture, GDK_PAINTABLE(icon));
        g_object_unref(icon);
        gtk_widget_set_tooltip_text(GTK_WIDGET(picture), ("The picture could not be shown: " + mFailure).c_str());
    } else {
        gtk_picture_set_paintable(picture, nullptr);
    }
}

}  // namespace imprint
