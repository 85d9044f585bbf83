#pragma once
// A picture of a drawn window, rendered in the process with GTK's software renderer, saved as
// PNG when the run asks for pictures (KAV_SCREENSHOT_DIR names the folder).

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace readerpages {

/// Saves the window's picture as KAV_SCREENSHOT_DIR/name; false when no folder is asked for
/// or nothing could be drawn.
inline bool saveWindowPicture(void* nativeWindow, const std::string& name) {
    const char* folder = std::getenv("KAV_SCREENSHOT_DIR");
    auto* widget = static_cast<GtkWidget*>(nativeWindow);
    if (!folder || !widget) return false;
    const int width = gtk_widget_get_width(widget);
    const int height = gtk_widget_get_height(widget);
    if (width <= 0 || height <= 0) return false;
    GdkPaintable* paintable = gtk_widget_paintable_new(widget);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    bool saved = false;
    if (node) {
        GskRenderer* renderer = gsk_cairo_renderer_new();
        if (gsk_renderer_realize(renderer, nullptr, nullptr)) {
            graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
            GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &bounds);
            std::filesystem::create_directories(folder);
            saved = gdk_texture_save_to_png(texture, (std::filesystem::path(folder) / name).c_str());
            g_object_unref(texture);
            gsk_renderer_unrealize(renderer);
        }
        g_object_unref(renderer);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
    return saved;
}

}  // namespace readerpages
