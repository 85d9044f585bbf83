// The GTK side of the picture motion: one widget that draws the picture where the motion has
// it on every frame of the widget's frame clock. The picture becomes a texture once.
#include "webpanes/KenBurnsTransition.h"

#include "platform/ui/Image.h"

#include <gtk/gtk.h>

#include <memory>

// Outside the anonymous namespace: the widget's instance struct, which has external linkage,
// holds a pointer to it.
struct KavMotionViewData {
    // Held weakly because the transition owns a reference to the widget; a strong pointer here
    // would keep both alive for good.
    std::weak_ptr<app::KenBurnsTransition> transition;
    GdkTexture* texture = nullptr;
    // Id of the running tick callback; 0 means that none is installed.
    guint tick = 0;
};

namespace {

// Gives null for a picture of no size or a pixel buffer that is too short. With four bytes to a
// pixel, a 100 by 50 picture needs 400 * 50 = 20000 bytes; fewer would let the copy below read
// past the end.
GdkTexture* motionTextureOf(const platform::Image& image) {
    if (image.width() <= 0 || image.height() <= 0) return nullptr;
    const auto& pixels = image.rgba();
    const gsize stride = static_cast<gsize>(image.width()) * 4;
    if (pixels.size() < stride * static_cast<gsize>(image.height())) return nullptr;
    GBytes* bytes = g_bytes_new(pixels.data(), stride * static_cast<gsize>(image.height()));
    GdkTexture* texture =
        gdk_memory_texture_new(image.width(), image.height(), GDK_MEMORY_R8G8B8A8, bytes, stride);
    // The texture keeps its own reference to the bytes, so this one is given back.
    g_bytes_unref(bytes);
    return texture;
}

}  // namespace

G_BEGIN_DECLS
#define KAV_TYPE_MOTION_VIEW (kav_motion_view_get_type())
G_DECLARE_FINAL_TYPE(KavMotionView, kav_motion_view, KAV, MOTION_VIEW, GtkWidget)
G_END_DECLS

struct _KavMotionView {
    GtkWidget parent_instance;
    KavMotionViewData* data;
};

G_DEFINE_TYPE(KavMotionView, kav_motion_view, GTK_TYPE_WIDGET)

static void kav_motion_view_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
    KavMotionView* self = KAV_MOTION_VIEW(widget);
    auto transition = self->data->transition.lock();
    if (!transition || !self->data->texture) return;
    auto placed = transition->placement();
    if (!placed) return;
    const double width = gtk_widget_get_width(widget);
    const double height = gtk_widget_get_height(widget);
    // The placement is in points of the container it was put up for. One made for a width of 400
    // and drawn in a widget 600 wide is scaled by 1.5 on both axes, which keeps the picture's
    // shape.
    const double scale = placed->containerWidth > 0 ? width / placed->containerWidth : 1;
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    gtk_snapshot_push_clip(snapshot, &bounds);
    gtk_snapshot_push_opacity(snapshot, placed->opacity);
    graphene_rect_t picture = GRAPHENE_RECT_INIT(
        static_cast<float>(placed->picture.x * scale), static_cast<float>(placed->picture.y * scale),
        static_cast<float>(placed->picture.width * scale), static_cast<float>(placed->picture.height * scale));
    gtk_snapshot_append_texture(snapshot, self->data->texture, &picture);
    // Two pops, one for the opacity and one for the clip; each push needs its own.
    gtk_snapshot_pop(snapshot);
    gtk_snapshot_pop(snapshot);
}

static gboolean kav_motion_view_tick(GtkWidget* widget, GdkFrameClock*, gpointer) {
    KavMotionView* self = KAV_MOTION_VIEW(widget);
    auto transition = self->data->transition.lock();
    gtk_widget_queue_draw(widget);
    // The frame clock runs only while the picture changes; the last state is drawn once more.
    if (!transition || !transition->needsFrames()) {
        // Returning G_SOURCE_REMOVE ends this callback, so its id is forgotten: a later start can
        // then install a new one, and dispose does not remove one that is gone.
        self->data->tick = 0;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

static void kav_motion_view_start_frames(KavMotionView* self) {
    // The data is null after dispose, and a set tick means frames are already running, so repeated
    // calls never add a second callback.
    if (!self->data || self->data->tick) return;
    self->data->tick = gtk_widget_add_tick_callback(GTK_WIDGET(self), kav_motion_view_tick, nullptr, nullptr);
}

// GObject may run dispose more than once, so the data is freed once and then set to null. The tick
// callback goes first, since it reads the data.
static void kav_motion_view_dispose(GObject* object) {
    KavMotionView* self = KAV_MOTION_VIEW(object);
    if (self->data) {
        if (self->data->tick) gtk_widget_remove_tick_callback(GTK_WIDGET(object), self->data->tick);
        if (self->data->texture) g_object_unref(self->data->texture);
        delete self->data;
        self->data = nullptr;
    }
    G_OBJECT_CLASS(kav_motion_view_parent_class)->dispose(object);
}

static void kav_motion_view_class_init(KavMotionViewClass* klass) {
    GTK_WIDGET_CLASS(klass)->snapshot = kav_motion_view_snapshot;
    G_OBJECT_CLASS(klass)->dispose = kav_motion_view_dispose;
}

static void kav_motion_view_init(KavMotionView* self) {
    self->data = new KavMotionViewData();
    gtk_widget_set_overflow(GTK_WIDGET(self), GTK_OVERFLOW_HIDDEN);
}

namespace app {

void* KenBurnsTransition::nativeWidget() {
    if (mNativeWidget) return mNativeWidget;
    // Nothing is stored here, so a later call can still make the widget once GTK is initialized.
    if (!gtk_is_initialized()) return nullptr;
    auto* view = KAV_MOTION_VIEW(g_object_new(KAV_TYPE_MOTION_VIEW, nullptr));
    view->data->transition = weak_from_this();
    // Decoded once: every frame draws the same texture.
    if (mImage) view->data->texture = motionTextureOf(*mImage);
    gtk_widget_set_hexpand(GTK_WIDGET(view), TRUE);
    gtk_widget_set_vexpand(GTK_WIDGET(view), TRUE);
    kav_motion_view_start_frames(view);
    // Turns the new widget's floating reference into one the transition owns;
    // releaseNativeWidget() gives it back.
    mNativeWidget = g_object_ref_sink(view);
    // Captures the bare pointer, which stays valid because releaseNativeWidget() clears the
    // handler before it drops the reference. This replaces a handler set earlier.
    setFramesNeededHandler([view] { kav_motion_view_start_frames(view); });
    return mNativeWidget;
}

void KenBurnsTransition::releaseNativeWidget() {
    mFramesNeeded = nullptr;
    if (mNativeWidget) g_object_unref(mNativeWidget);
    mNativeWidget = nullptr;
}

}  // namespace app
