#pragma once
// A picture of a drawn window, rendered in the process with GTK's software renderer, saved as
// PNG when the run asks for pictures (KAV_SCREENSHOT_DIR names the folder).

#include "platform/ui/GtkScreenWindow.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace readerpages {

/// The window's picture as drawn now (GTK's software renderer); nullptr when nothing is drawn.
/// The caller unrefs it.
inline GdkTexture* renderWindowPicture(void* nativeWindow) {
    auto* widget = static_cast<GtkWidget*>(nativeWindow);
    if (!widget) return nullptr;
    const int width = gtk_widget_get_width(widget);
    const int height = gtk_widget_get_height(widget);
    if (width <= 0 || height <= 0) return nullptr;
    GdkPaintable* paintable = gtk_widget_paintable_new(widget);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    GdkTexture* texture = nullptr;
    if (node) {
        GskRenderer* renderer = gsk_cairo_renderer_new();
        if (gsk_renderer_realize(renderer, nullptr, nullptr)) {
            graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
            texture = gsk_renderer_render_texture(renderer, node, &bounds);
            gsk_renderer_unrealize(renderer);
        }
        g_object_unref(renderer);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
    return texture;
}

/// Runs the main loop until a picture of the window as drawn is one that `shows` accepts, at
/// most `timeoutMilliseconds` (a guard: the wait is for the frame). A window whose drawing is
/// queued has no picture until its next frame is drawn. The last picture taken (accepted or
/// not), or nullptr when none was drawn; the caller unrefs it.
inline GdkTexture* waitForWindowPicture(void* nativeWindow, const std::function<bool(GdkTexture*)>& shows,
                                        int timeoutMilliseconds = 20000) {
    GdkTexture* last = nullptr;
    platform::GtkScreenWindow::processEventsUntil([&] {
        GdkTexture* picture = renderWindowPicture(nativeWindow);
        if (!picture) return false;
        if (last) g_object_unref(last);
        last = picture;
        return shows(picture);
    }, timeoutMilliseconds);
    return last;
}

/// The first click gesture of the widget (the taps a page takes on it), or nullptr.
inline GtkGesture* clickGestureOf(GtkWidget* widget) {
    GListModel* controllers = gtk_widget_observe_controllers(widget);
    GtkGesture* click = nullptr;
    for (guint i = 0; i < g_list_model_get_n_items(controllers) && !click; ++i) {
        auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
        if (GTK_IS_GESTURE_CLICK(controller)) click = GTK_GESTURE(controller);
        g_object_unref(controller);
    }
    g_object_unref(controllers);
    return click;
}

/// The colour at (x, y) of a picture as 0xRRGGBB.
inline unsigned pictureColourAt(GdkTexture* texture, int x, int y) {
    const int width = gdk_texture_get_width(texture);
    const int height = gdk_texture_get_height(texture);
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    std::vector<guchar> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    gdk_texture_download(texture, pixels.data(), static_cast<gsize>(width) * 4);
    // Cairo's order: B, G, R, A in memory on little-endian machines.
    const guchar* pixel = pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return (unsigned{pixel[2]} << 16) | (unsigned{pixel[1]} << 8) | pixel[0];
}

/// Saves the window's picture as KAV_SCREENSHOT_DIR/name; false when no folder is asked for
/// or nothing could be drawn.
inline bool saveWindowPicture(void* nativeWindow, const std::string& name) {
    const char* folder = std::getenv("KAV_SCREENSHOT_DIR");
    if (!folder) return false;
    GdkTexture* texture = renderWindowPicture(nativeWindow);
    if (!texture) return false;
    std::filesystem::create_directories(folder);
    const bool saved = gdk_texture_save_to_png(texture, (std::filesystem::path(folder) / name).c_str());
    g_object_unref(texture);
    return saved;
}

}  // namespace readerpages
