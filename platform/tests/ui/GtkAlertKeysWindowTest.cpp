// An alert in a real GTK window, answered with keys sent through the display server: Enter
// takes the default action (the download prompt's Yes), Escape the cancelling one (its No,
// which also drops what waited for the answer). Run under `xvfb-run -a`; skips without a
// display or xdotool.
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace platform {
namespace {

/// Saves the window as drawn to KAV_SCREENSHOT_DIR/name when the run asks for pictures.
void savePicture(GtkWidget* window, const std::string& name) {
    const char* folder = std::getenv("KAV_SCREENSHOT_DIR");
    const int width = gtk_widget_get_width(window);
    const int height = gtk_widget_get_height(window);
    if (!folder || width <= 0 || height <= 0) return;
    GdkPaintable* paintable = gtk_widget_paintable_new(window);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), width, height);
    if (GskRenderNode* node = gtk_snapshot_free_to_node(snapshot)) {
        GskRenderer* renderer = gsk_cairo_renderer_new();
        if (gsk_renderer_realize(renderer, nullptr, nullptr)) {
            graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
            GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &bounds);
            std::filesystem::create_directories(folder);
            gdk_texture_save_to_png(texture, (std::filesystem::path(folder) / name).c_str());
            g_object_unref(texture);
            gsk_renderer_unrealize(renderer);
        }
        g_object_unref(renderer);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
}

class GtkAlertKeysWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sDisplay = testsupport::prepareWindowTestDisplay(); }
    void SetUp() override {
        if (auto missing = testsupport::inputWindowTestUnavailable(sDisplay)) GTEST_SKIP() << *missing;
        setMainQueue(&queue);
        host = std::make_shared<Screen>();
        window = std::make_unique<GtkScreenWindow>(host);
        window->show();
        std::string why;
        if (!testsupport::ownWindowDriver(*window, why)) GTEST_SKIP() << why;
    }
    void TearDown() override {
        window.reset();
        setMainQueue(nullptr);
    }

    /// Shows a Yes/No alert and answers it with the key; the index of the action chosen.
    int answerWith(const std::string& key) {
        auto alert = std::make_shared<AlertController>();
        alert->title = u"Download audio?";
        alert->message = u"The audio of this chapter is not on this computer. Download it now?\n\n1,234 KB";
        alert->toggle = AlertController::Switch{u"Download automatically", false};
        int chosen = -1;
        alert->actions = {{u"No", AlertController::ActionStyle::Cancel, [&] { chosen = 0; }},
                          {u"Yes", AlertController::ActionStyle::Default, [&] { chosen = 1; }}};
        host->present(alert, true);
        GtkWidget* dialog = nullptr;
        GtkScreenWindow::processEventsUntil([&] {
            GList* toplevels = gtk_window_list_toplevels();
            for (GList* item = toplevels; item; item = item->next) {
                if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
                    dialog = GTK_WIDGET(item->data);
                }
            }
            g_list_free(toplevels);
            return dialog != nullptr;
        });
        if (!dialog) return -2;
#ifdef GDK_WINDOWING_X11
        GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(dialog));
        if (!GDK_IS_X11_SURFACE(surface)) return -3;
        testsupport::DisplayDriver driver(std::to_string(gdk_x11_surface_get_xid(surface)),
                                          [] { GtkScreenWindow::processEvents(2); });
        if (!driver.focus()) return -4;
        GtkScreenWindow::processEvents(20);
        savePicture(dialog, "download-prompt.png");
        GtkScreenWindow::processEventsUntil([dialog] { return gtk_window_is_active(GTK_WINDOW(dialog)); });
        if (!driver.key(key)) return -5;
        GtkScreenWindow::processEventsUntil([&] { return chosen >= 0 || host->presentedScreen() == nullptr; });
        GtkScreenWindow::processEventsUntil([&] { return chosen >= 0; });
#endif
        return chosen;
    }

    static bool sDisplay;
    ManualMainQueue queue;
    std::shared_ptr<Screen> host;
    std::unique_ptr<GtkScreenWindow> window;
};
bool GtkAlertKeysWindowTest::sDisplay = false;

TEST_F(GtkAlertKeysWindowTest, EnterIsTheDefaultActionAndEscapeTheCancellingOne) {
    EXPECT_EQ(answerWith("Return"), 1);
    EXPECT_EQ(answerWith("Escape"), 0);
}

}  // namespace
}  // namespace platform
