/*
 * Shows icons from pictures built into the program when one fits, and from the icon theme
 * otherwise. setImage stores the wanted icon on the GtkImage, and apply picks the source from it,
 * both then and when the widget's scale or direction changes. A drawn picture goes from has
 * through the texture cache to a new paintable. These lookups register the resource themselves at
 * first use, while install adds the theme folder and the spinner rule.
 */
#include "platform/ui/SymbolicIcons.h"

#include "common/lang/Log.h"
#include "platform/icons/symbolicIconResource.h"
#include "platform/ui/SymbolicIconPaintable.h"

#include <gtk/gtk.h>

#include <cstring>
#include <map>
#include <mutex>

namespace platform::symbolicicons {

namespace {

constexpr const char* kSizedFolder = "/org/kav/reader/sized/";
constexpr const char* kThemeFolder = "/org/kav/reader/icons";
constexpr const char* kImageKey = "kav-symbolic-icon";

// The path must match the resource's layout exactly: "icon" at 16 pixels and scale 2 gives
// "/org/kav/reader/sized/16x16@2/icon.symbolic.png".
std::string sizedPath(const std::string& iconName, int pixelSize, int scale) {
    const std::string size = std::to_string(pixelSize);
    return kSizedFolder + size + "x" + size + "@" + std::to_string(scale) + "/" + iconName + ".symbolic.png";
}

bool registered() {
    // Runs once, at the first call from any of the functions here; a failure is remembered as well
    // and not tried again.
    static const bool done = [] {
        const std::string_view bytes = platform::icons::symbolicIconResource();
        if (bytes.empty()) return false;
        // The bytes are not copied, so they must stay in place for the rest of the process. The
        // resource holds its own reference to data, which is why data can be released at once.
        GBytes* data = g_bytes_new_static(bytes.data(), bytes.size());
        GError* error = nullptr;
        GResource* resource = g_resource_new_from_data(data, &error);
        g_bytes_unref(data);
        if (!resource) {
            KAV_LOG_ERROR(std::string("SymbolicIcons: the pre-drawn icons cannot be read: ") +
                          (error ? error->message : "unknown error"));
            g_clear_error(&error);
            return false;
        }
        g_resources_register(resource);
        g_resource_unref(resource);
        return true;
    }();
    return done;
}

/// Whether the display's icon theme is the one the icons were drawn from.
bool themeMatches(GtkWidget* widget) {
    GtkIconTheme* theme = gtk_icon_theme_get_for_display(gtk_widget_get_display(widget));
    char* name = gtk_icon_theme_get_theme_name(theme);
    const bool same = name && std::strcmp(name, platform::icons::symbolicIconTheme) == 0;
    g_free(name);
    return same;
}

/// The texture of a pre-drawn picture, loaded once (by GDK's own PNG reader) and kept.
GdkTexture* texture(const std::string& path) {
    // The map keeps its reference to a texture for good, so the pointer handed out is borrowed and
    // callers must not release it.
    static std::mutex lock;
    static std::map<std::string, GdkTexture*> loaded;
    std::lock_guard<std::mutex> hold(lock);
    auto found = loaded.find(path);
    if (found != loaded.end()) return found->second;
    GdkTexture* made = gdk_texture_new_from_resource(path.c_str());
    if (!made) KAV_LOG_ERROR("SymbolicIcons: " + path + " cannot be drawn");
    loaded.emplace(path, made);
    return made;
}

// What setImage last asked of an image, kept as data on the image itself and deleted with it.
struct Shown {
    std::string iconName;
    int pixelSize = 0;
    std::string source;  // what the image shows now: the picture's path, or the theme's name
};

void apply(GtkImage* image) {
    auto* shown = static_cast<Shown*>(g_object_get_data(G_OBJECT(image), kImageKey));
    GtkWidget* widget = GTK_WIDGET(image);
    const int scale = gtk_widget_get_scale_factor(widget);
    // The picture is stored for left-to-right use, so a right-to-left widget gets the theme's
    // icon. The theme is compared last, after the cheaper checks.
    const bool drawn = gtk_widget_get_direction(widget) != GTK_TEXT_DIR_RTL &&
                       has(shown->iconName, shown->pixelSize, scale) && themeMatches(widget);
    const std::string source =
        drawn ? sizedPath(shown->iconName, shown->pixelSize, scale) : "theme:" + shown->iconName;
    // The image is set again only when its source differs: going from scale 1 to 2 changes
    // "16x16@1" to "16x16@2" in the path, while a repeated signal changes nothing. The "theme:"
    // prefix keeps an icon name from being taken for a path.
    if (source != shown->source) {
        shown->source = source;
        auto* paintable = drawn ? static_cast<GdkPaintable*>(newPaintable(shown->iconName, shown->pixelSize, scale))
                                : nullptr;
        if (paintable) {
            gtk_image_set_from_paintable(image, paintable);
            g_object_unref(paintable);
        } else {
            gtk_image_set_from_icon_name(image, shown->iconName.c_str());
        }
    }
    gtk_image_set_pixel_size(image, shown->pixelSize);
}

// Both handlers ignore what the signal passes, as apply reads the scale and direction from the
// widget again.
void onScaleChanged(GObject* image, gpointer /* the property */, gpointer) { apply(GTK_IMAGE(image)); }

void onDirectionChanged(GtkWidget* image, GtkTextDirection, gpointer) { apply(GTK_IMAGE(image)); }

}  // namespace

void install() {
    // The result is kept whatever it is: a call made before the display is open uses up the one
    // attempt.
    static const bool done = [] {
        if (!registered()) return false;
        GdkDisplay* display = gdk_display_get_default();
        if (!display) return false;
        GtkIconTheme* theme = gtk_icon_theme_get_for_display(display);
        gtk_icon_theme_add_resource_path(theme, kThemeFolder);
        char* name = gtk_icon_theme_get_theme_name(theme);
        const bool same = name && std::strcmp(name, platform::icons::symbolicIconTheme) == 0;
        g_free(name);
        if (same && gtk_icon_theme_has_icon(theme, "kav-process-working-symbolic")) {
            // The theme's own rule with the pre-drawn picture of the same icon; just above the theme.
            GtkCssProvider* css = gtk_css_provider_new();
            gtk_css_provider_load_from_data(
                css, "spinner { -gtk-icon-source: -gtk-icontheme(\"kav-process-working-symbolic\"); }", -1);
            gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(css),
                                                       GTK_STYLE_PROVIDER_PRIORITY_THEME + 1);
            // The display keeps its own reference to the provider, so the rule outlives this one.
            g_object_unref(css);
        }
        return true;
    }();
    (void)done;
}

bool has(const std::string& iconName, int pixelSize, int scale) {
    if (!registered()) return false;
    return g_resources_get_info(sizedPath(iconName, pixelSize, scale).c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr,
                                nullptr, nullptr);
}

void* newPaintable(const std::string& iconName, int pixelSize, int scale) {
    if (!has(iconName, pixelSize, scale)) return nullptr;
    GdkTexture* picture = texture(sizedPath(iconName, pixelSize, scale));
    return picture ? newSymbolicIconPaintable(picture, pixelSize) : nullptr;
}

void setImage(void* image, const std::string& iconName, int pixelSize) {
    GObject* object = G_OBJECT(image);
    auto* shown = static_cast<Shown*>(g_object_get_data(object, kImageKey));
    if (!shown) {
        shown = new Shown;
        // Runs with the signal connections at the first call for an image, so later calls do not
        // connect the handlers twice.
        g_object_set_data_full(object, kImageKey, shown, [](gpointer data) { delete static_cast<Shown*>(data); });
        g_signal_connect(object, "notify::scale-factor", G_CALLBACK(&onScaleChanged), nullptr);
        g_signal_connect(object, "direction-changed", G_CALLBACK(&onDirectionChanged), nullptr);
    }
    // A "theme:" source does not hold the size, so a new size alone would look unchanged; an empty
    // source matches nothing and makes apply set the image again.
    if (shown->iconName != iconName || shown->pixelSize != pixelSize) shown->source.clear();
    shown->iconName = iconName;
    shown->pixelSize = pixelSize;
    apply(GTK_IMAGE(image));
}

}  // namespace platform::symbolicicons
