/*
 * Defines a GObject type that draws one texture through a colour matrix, so that a single picture
 * can take whatever colours the widget has. GTK reaches the drawing through two interfaces: the
 * symbolic one passes the widget's colours, the plain one calls the same function with a fixed
 * grey. newSymbolicIconPaintable fills in the texture and size right after creation, and the
 * drawing needs both.
 */
#include "platform/ui/SymbolicIconPaintable.h"

#include <gtk/gtk.h>

// A GObject type of its own: GtkImage recolours a paintable only when it is a
// GtkSymbolicPaintable, and the paintables GTK 4.8 makes from a file are not symbolic.
struct KavSymbolicIcon {
    // Must stay the first member: the casts between this struct and GObject rely on it.
    GObject parent;
    GdkTexture* texture;
    int size;
};

struct KavSymbolicIconClass {
    GObjectClass parent;
};

namespace {

void symbolicIconSnapshot(GtkSymbolicPaintable* paintable, GdkSnapshot* snapshot, double width, double height,
                      const GdkRGBA* colors, gsize count) {
    auto* self = reinterpret_cast<KavSymbolicIcon*>(paintable);
    // The colours' order is GTK's: foreground, error, warning, success.
    const GdkRGBA& fg = colors[0];
    // A colour that was not passed falls back to the foreground, which makes its matrix row zero.
    // At least one colour must be passed.
    const GdkRGBA& error = count > 1 ? colors[1] : fg;
    const GdkRGBA& warning = count > 2 ? colors[2] : fg;
    const GdkRGBA& success = count > 3 ? colors[3] : fg;
    graphene_matrix_t matrix;
    // Each of the first three rows is what one channel adds to the foreground held in the offset.
    // A pixel with red 1 and no green or blue gives fg + (success - fg) = success, red 0.5 lands
    // halfway, and black stays foreground. The last row multiplies the picture's alpha by the
    // foreground's.
    const float values[16] = {success.red - fg.red, success.green - fg.green, success.blue - fg.blue, 0,
                              warning.red - fg.red, warning.green - fg.green, warning.blue - fg.blue, 0,
                              error.red - fg.red,   error.green - fg.green,   error.blue - fg.blue,   0,
                              0,                    0,                        0,                      fg.alpha};
    graphene_matrix_init_from_float(&matrix, values);
    graphene_vec4_t offset;
    graphene_vec4_init(&offset, fg.red, fg.green, fg.blue, 0);
    GtkSnapshot* gtkSnapshot = GTK_SNAPSHOT(snapshot);
    gtk_snapshot_push_color_matrix(gtkSnapshot, &matrix, &offset);
    const graphene_rect_t place = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    gtk_snapshot_append_texture(gtkSnapshot, self->texture, &place);
    gtk_snapshot_pop(gtkSnapshot);
}

void symbolicIconSnapshotPlain(GdkPaintable* paintable, GdkSnapshot* snapshot, double width, double height) {
    // Outside a widget: GTK's default foreground for symbolic icons.
    const GdkRGBA fg = {0.745f, 0.745f, 0.745f, 1};
    symbolicIconSnapshot(GTK_SYMBOLIC_PAINTABLE(paintable), snapshot, width, height, &fg, 1);
}

int symbolicIconSize(GdkPaintable* paintable) { return reinterpret_cast<KavSymbolicIcon*>(paintable)->size; }

GdkPaintableFlags symbolicIconFlags(GdkPaintable*) {
    // Promises GTK that size and picture stay the same, so neither field may change once the
    // paintable is in use.
    return static_cast<GdkPaintableFlags>(GDK_PAINTABLE_STATIC_SIZE | GDK_PAINTABLE_STATIC_CONTENTS);
}

void symbolicIconPaintableInit(GdkPaintableInterface* iface) {
    iface->snapshot = symbolicIconSnapshotPlain;
    iface->get_intrinsic_width = symbolicIconSize;
    iface->get_intrinsic_height = symbolicIconSize;
    iface->get_flags = symbolicIconFlags;
}

void symbolicIconSymbolicInit(GtkSymbolicPaintableInterface* iface) { iface->snapshot_symbolic = symbolicIconSnapshot; }

}  // namespace

// GdkPaintable comes first because GtkSymbolicPaintable requires it of a type that implements it.
G_DEFINE_TYPE_WITH_CODE(KavSymbolicIcon, kav_symbolic_icon, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GDK_TYPE_PAINTABLE, symbolicIconPaintableInit)
                            G_IMPLEMENT_INTERFACE(GTK_TYPE_SYMBOLIC_PAINTABLE, symbolicIconSymbolicInit))

static void kav_symbolic_icon_finalize(GObject* object) {
    g_clear_object(&reinterpret_cast<KavSymbolicIcon*>(object)->texture);
    G_OBJECT_CLASS(kav_symbolic_icon_parent_class)->finalize(object);
}

static void kav_symbolic_icon_class_init(KavSymbolicIconClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = kav_symbolic_icon_finalize;
}

static void kav_symbolic_icon_init(KavSymbolicIcon*) {}

namespace platform {

void* newSymbolicIconPaintable(void* texture, int size) {
    auto* icon = static_cast<KavSymbolicIcon*>(g_object_new(kav_symbolic_icon_get_type(), nullptr));
    // Takes a reference of its own, which finalize drops; the caller's reference to the texture is
    // left alone.
    icon->texture = GDK_TEXTURE(g_object_ref(texture));
    icon->size = size;
    return icon;
}

}  // namespace platform
