// Widgets named for view models: found while both live, forgotten when either goes; where one
// drawn widget lies in another. Needs a display (`xvfb-run -a`); skips without one.
#include "platform/ui/DrawnWidgets.h"

#include "platform/testing/WindowTestDisplay.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace platform {
namespace {

class DrawnWidgetsTest : public testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    }
};

TEST_F(DrawnWidgetsTest, AViewsWidgetIsFoundOnlyWhileBothLive) {
    auto view = std::make_shared<View>();
    GtkWidget* widget = g_object_ref_sink(gtk_label_new("pane"));
    setDrawnWidget(view, widget);
    EXPECT_EQ(drawnWidget(*view), widget);
    g_object_unref(widget);
    EXPECT_EQ(drawnWidget(*view), nullptr) << "the widget has gone";

    GtkWidget* other = g_object_ref_sink(gtk_label_new("other"));
    setDrawnWidget(view, other);
    EXPECT_EQ(drawnWidget(*view), other);
    setDrawnWidget(view, nullptr);
    EXPECT_EQ(drawnWidget(*view), nullptr) << "forgotten on request";
    g_object_unref(other);
}

TEST_F(DrawnWidgetsTest, BoundsAreGivenOnlyWithinOneWindow) {
    GtkWidget* window = gtk_window_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* top = gtk_label_new("top");
    GtkWidget* bottom = gtk_label_new("bottom");
    gtk_widget_set_size_request(top, 200, 100);
    gtk_widget_set_size_request(bottom, 200, 50);
    gtk_box_append(GTK_BOX(box), top);
    gtk_box_append(GTK_BOX(box), bottom);
    gtk_window_set_child(GTK_WINDOW(window), box);
    gtk_window_present(GTK_WINDOW(window));
    const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    while (gtk_widget_get_height(bottom) == 0 && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    auto bounds = widgetBounds(bottom, box);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->y, 100);
    EXPECT_EQ(bounds->height, 50);
    GtkWidget* loose = g_object_ref_sink(gtk_label_new("not shown"));
    EXPECT_FALSE(widgetBounds(loose, box));
    EXPECT_FALSE(widgetBounds(nullptr, box));
    g_object_unref(loose);
    gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace
}  // namespace platform
