/*
 * Copies a picture's RGBA bytes into a GDK texture, which then no longer depends on the Image.
 */
#include "platform/ui/GtkImageTexture.h"

#include <gtk/gtk.h>

namespace platform {

GdkTexture* newTextureOf(const Image& image) {
    if (image.width() == 0 || image.height() == 0) return nullptr;
    GBytes* bytes = g_bytes_new(image.rgba().data(), image.rgba().size());
    // Rows follow each other without padding, four bytes a pixel: 100 pixels wide means a stride
    // of 400.
    GdkTexture* texture = gdk_memory_texture_new(image.width(), image.height(), GDK_MEMORY_R8G8B8A8, bytes,
                                                 static_cast<gsize>(image.width()) * 4);
    g_bytes_unref(bytes);
    return texture;
}

}  // namespace platform
