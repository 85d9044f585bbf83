// The pre-drawn symbolic icons beside the icon theme's own SVG icons, drawn in a real GTK window:
// run under `xvfb-run -a`; skips without a display or when the build has no pre-drawn icons.
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/SymbolicIcons.h"

#include <adwaita.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

/// The pixels of a texture, as GDK gives them (premultiplied BGRA or RGBA bytes, 4 a pixel).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<guchar> bytes;
};

Pixels pixelsOf(GdkTexture* texture) {
    Pixels pixels{gdk_texture_get_width(texture), gdk_texture_get_height(texture), {}};
    pixels.bytes.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    gdk_texture_download(texture, pixels.bytes.data(), static_cast<gsize>(pixels.width) * 4);
    g_object_unref(texture);
    return pixels;
}

/// The largest difference of one byte between the two, or 256 when their sizes differ.
int largestDifference(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height) return 256;
    int largest = 0;
    for (std::size_t i = 0; i < a.bytes.size(); ++i) largest = std::max(largest, std::abs(a.bytes[i] - b.bytes[i]));
    return largest;
}

/// How much is drawn at all: the sum of the alpha bytes (an empty picture has none).
long coverage(const Pixels& pixels) {
    long sum = 0;
    for (std::size_t i = 3; i < pixels.bytes.size(); i += 4) sum += pixels.bytes[i];
    return sum;
}

class SymbolicIconsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sDisplay = testsupport::prepareWindowTestDisplay(); }
    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        if (!symbolicicons::has("open-menu-symbolic", 20, 1))
            GTEST_SKIP() << "built without pre-drawn icons (rsvg-convert or the icon theme missing)";
        window = gtk_window_new();
        g_object_ref_sink(window);
        box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_window_set_child(GTK_WINDOW(window), box);
        gtk_window_present(GTK_WINDOW(window));
        ASSERT_TRUE(GtkScreenWindow::processEventsUntil([this] { return gtk_widget_get_mapped(box); }));
    }
    void TearDown() override {
        if (window) {
            gtk_window_destroy(GTK_WINDOW(window));
            g_object_unref(window);
        }
        adw_style_manager_set_color_scheme(adw_style_manager_get_default(), ADW_COLOR_SCHEME_DEFAULT);
    }

    /// A new image in the window, with the CSS class when one is given.
    GtkWidget* addImage(const char* cssClass) {
        GtkWidget* image = gtk_image_new();
        if (cssClass) gtk_widget_add_css_class(image, cssClass);
        gtk_box_append(GTK_BOX(box), image);
        return image;
    }

    /// The image as drawn in its window, once it has its size.
    Pixels drawn(GtkWidget* image, int size) {
        EXPECT_TRUE(GtkScreenWindow::processEventsUntil([image, size] {
            return gtk_widget_get_mapped(image) && gtk_widget_get_width(image) == size;
        }));
        GdkPaintable* paintable = gtk_widget_paintable_new(image);
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gdk_paintable_snapshot(paintable, snapshot, size, size);
        g_object_unref(paintable);
        return render(gtk_snapshot_free_to_node(snapshot), size);
    }

    /// A paintable drawn as a symbolic icon in the colour, at the size and scale (device pixels:
    /// size × scale).
    Pixels drawnSymbolic(GdkPaintable* paintable, int size, int scale, const GdkRGBA& colour) {
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gtk_snapshot_scale(snapshot, static_cast<float>(scale), static_cast<float>(scale));
        const GdkRGBA colours[4] = {colour, colour, colour, colour};
        gtk_symbolic_paintable_snapshot_symbolic(GTK_SYMBOLIC_PAINTABLE(paintable), snapshot, size, size, colours, 4);
        g_object_unref(paintable);
        return render(gtk_snapshot_free_to_node(snapshot), size * scale);
    }

    Pixels render(GskRenderNode* node, int pixels) {
        GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(window));
        const graphene_rect_t area = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(pixels), static_cast<float>(pixels));
        GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &area);
        gsk_render_node_unref(node);
        return pixelsOf(texture);
    }

    static GdkPaintable* themeIcon(const char* name, int size, int scale) {
        GtkIconTheme* theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
        return GDK_PAINTABLE(gtk_icon_theme_lookup_icon(theme, name, nullptr, size, scale, GTK_TEXT_DIR_LTR,
                                                        static_cast<GtkIconLookupFlags>(0)));
    }

    static bool sDisplay;
    GtkWidget* window = nullptr;
    GtkWidget* box = nullptr;
};
bool SymbolicIconsTest::sDisplay = false;

TEST_F(SymbolicIconsTest, AnImageDrawsThePixelsOfTheThemesIconInEachStyleAndColour) {
    struct Case {
        const char* icon;
        int size;
        bool dark;
        const char* cssClass;  // a class that gives the image another colour
    };
    const Case cases[] = {
        {"open-menu-symbolic", 20, false, nullptr},     {"open-menu-symbolic", 20, true, nullptr},
        {"system-search-symbolic", 20, false, nullptr}, {"audio-volume-high-symbolic", 20, true, nullptr},
        {"view-more-symbolic", 22, false, "error"},     {"document-edit-symbolic", 22, true, "dim-label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " " + std::to_string(c.size) + (c.dark ? " dark" : " normal"));
        if (!symbolicicons::has(c.icon, c.size, 1)) continue;  // a theme without it: left to the theme
        adw_style_manager_set_color_scheme(adw_style_manager_get_default(),
                                           c.dark ? ADW_COLOR_SCHEME_FORCE_DARK : ADW_COLOR_SCHEME_FORCE_LIGHT);
        GtkWidget* theirs = addImage(c.cssClass);
        gtk_image_set_from_icon_name(GTK_IMAGE(theirs), c.icon);
        gtk_image_set_pixel_size(GTK_IMAGE(theirs), c.size);
        GtkWidget* ours = addImage(c.cssClass);
        symbolicicons::setImage(ours, c.icon, c.size);
        ASSERT_EQ(gtk_image_get_storage_type(GTK_IMAGE(ours)), GTK_IMAGE_PAINTABLE);
        const Pixels expected = drawn(theirs, c.size);
        const Pixels actual = drawn(ours, c.size);
        EXPECT_GT(coverage(expected), 0);
        EXPECT_LE(largestDifference(expected, actual), 1);
        gtk_box_remove(GTK_BOX(box), theirs);
        gtk_box_remove(GTK_BOX(box), ours);
    }
}

TEST_F(SymbolicIconsTest, TheTwiceSizedPicturesMatchTheThemeDrawnForTheDoubleScale) {
    const GdkRGBA colour = {0.2f, 0.4f, 0.9f, 1};
    for (const auto& [icon, size] : std::vector<std::pair<const char*, int>>{
             {"view-grid-symbolic", 20}, {"font-x-generic-symbolic", 20}, {"send-to-symbolic", 22}}) {
        for (int scale : {1, 2}) {
            SCOPED_TRACE(std::string(icon) + " @" + std::to_string(scale));
            if (!symbolicicons::has(icon, size, scale)) continue;
            auto* ours = static_cast<GdkPaintable*>(symbolicicons::newPaintable(icon, size, scale));
            ASSERT_NE(ours, nullptr);
            EXPECT_EQ(gdk_paintable_get_intrinsic_width(ours), size);
            const Pixels expected = drawnSymbolic(themeIcon(icon, size, scale), size, scale, colour);
            const Pixels actual = drawnSymbolic(ours, size, scale, colour);
            EXPECT_GT(coverage(expected), 0);
            EXPECT_LE(largestDifference(expected, actual), 1);
        }
    }
    EXPECT_EQ(symbolicicons::newPaintable("view-grid-symbolic", 20, 3), nullptr);
}

// That the spinners use it, and so load no SVG renderer, is checked by the program's start
// (ReaderWindowTest).
TEST_F(SymbolicIconsTest, TheSpinnersIconComesFromTheDrawnPicturesAtItsSizes) {
    const GdkRGBA colour = {0.1f, 0.1f, 0.1f, 1};
    for (int size : {16, 32}) {
        for (int scale : {1, 2}) {
            SCOPED_TRACE(std::to_string(size) + " @" + std::to_string(scale));
            GdkPaintable* ours = themeIcon("kav-process-working-symbolic", size, scale);
            GFile* file = gtk_icon_paintable_get_file(GTK_ICON_PAINTABLE(ours));
            ASSERT_NE(file, nullptr);
            char* uri = g_file_get_uri(file);
            g_object_unref(file);
            EXPECT_TRUE(g_str_has_prefix(uri, "resource:///org/kav/reader/icons/")) << uri;
            EXPECT_TRUE(g_str_has_suffix(uri, ".symbolic.png")) << uri;
            g_free(uri);
            const Pixels expected = drawnSymbolic(themeIcon("process-working-symbolic", size, scale), size, scale, colour);
            const Pixels actual = drawnSymbolic(ours, size, scale, colour);
            EXPECT_GT(coverage(expected), 0);
            EXPECT_LE(largestDifference(expected, actual), 1);
        }
    }
}

TEST_F(SymbolicIconsTest, WithoutADrawnPictureTheImageShowsTheThemesIconAndFollowsItsDirection) {
    struct Case {
        const char* icon;
        int size;
        bool rightToLeft;
        GtkImageType shows;
    };
    const Case cases[] = {
        {"open-menu-symbolic", 20, false, GTK_IMAGE_PAINTABLE},
        {"open-menu-symbolic", 16, false, GTK_IMAGE_ICON_NAME},   // a size not drawn
        {"kav-no-such-icon-symbolic", 20, false, GTK_IMAGE_ICON_NAME},
        {"view-more-symbolic", 22, true, GTK_IMAGE_ICON_NAME},    // the theme may turn it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " " + std::to_string(c.size));
        GtkWidget* image = addImage(nullptr);
        if (c.rightToLeft) gtk_widget_set_direction(image, GTK_TEXT_DIR_RTL);
        symbolicicons::setImage(image, c.icon, c.size);
        EXPECT_EQ(gtk_image_get_storage_type(GTK_IMAGE(image)), c.shows);
        EXPECT_EQ(gtk_image_get_pixel_size(GTK_IMAGE(image)), c.size);
        if (c.shows == GTK_IMAGE_ICON_NAME) { EXPECT_STREQ(gtk_image_get_icon_name(GTK_IMAGE(image)), c.icon); }
        gtk_box_remove(GTK_BOX(box), image);
    }
    // An image turned to right-to-left after it was set takes the theme's icon, and back.
    GtkWidget* image = addImage(nullptr);
    symbolicicons::setImage(image, "go-home-symbolic", 20);
    ASSERT_EQ(gtk_image_get_storage_type(GTK_IMAGE(image)), GTK_IMAGE_PAINTABLE);
    gtk_widget_set_direction(image, GTK_TEXT_DIR_RTL);
    EXPECT_EQ(gtk_image_get_storage_type(GTK_IMAGE(image)), GTK_IMAGE_ICON_NAME);
    EXPECT_STREQ(gtk_image_get_icon_name(GTK_IMAGE(image)), "go-home-symbolic");
    gtk_widget_set_direction(image, GTK_TEXT_DIR_LTR);
    EXPECT_EQ(gtk_image_get_storage_type(GTK_IMAGE(image)), GTK_IMAGE_PAINTABLE);
    EXPECT_EQ(gtk_image_get_pixel_size(GTK_IMAGE(image)), 20);
}

}  // namespace
}  // namespace platform
