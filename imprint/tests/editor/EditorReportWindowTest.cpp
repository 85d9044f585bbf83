// The editor's status line in a real window (run under `xvfb-run -a`; skips without a display):
// the window tests click the places it gives, so they are those of the laid-out screen, also
// when the program was held up between a change and its next frame (a busy machine). The save
// chooser opened at the window's edge shows its rows only, inside the window, and the opacity
// slider starts at the opaque text's 1.
#include "imprint/config/IMRConfig.h"
#include "imprint/editor/IMRCustomizeViewController.h"

#include "platform/core/GLibMainQueue.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::StatusReport;

/// The widget below `top` that the editor's layout names so, or nullptr.
GtkWidget* namedInLayout(GtkWidget* top, const char* id) {
    if (GTK_IS_BUILDABLE(top)) {
        const char* own = gtk_buildable_get_buildable_id(GTK_BUILDABLE(top));
        if (own && std::string(own) == id) return top;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(top); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = namedInLayout(child, id)) return found;
    }
    return nullptr;
}

class EditorReportWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!platform::testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
        ASSERT_EQ(pipe2(mEnds, O_NONBLOCK | O_CLOEXEC), 0);
        StatusReport::setDescriptor(mEnds[1]);
        platform::setMainQueue(&mQueue);
        imprint::IMRConfig& config = imprint::IMRConfig::instance();
        config.text = u"In the beginning";
        config.reference = u"Genesis 1:1";
        config.fonts = {imprint::IMRFont(u"Serif", u"DejaVu Serif")};
    }
    void TearDown() override {
        window.reset();
        editor.reset();
        if (mEnds[0] < 0) return;
        StatusReport::setDescriptor(-1);
        close(mEnds[0]);
        close(mEnds[1]);
        imprint::IMRConfig& config = imprint::IMRConfig::instance();
        config.text = u"";
        config.reference = u"";
        config.fonts = {imprint::IMRFont(u"Helvetica", u"Helvetica")};
        platform::setMainQueue(nullptr);
    }

    /// The editor's next status line that matches, read while the window's loop runs.
    std::optional<StatusReport::Line> nextLine(const std::function<bool(const StatusReport::Line&)>& matches) {
        std::optional<StatusReport::Line> found;
        platform::GtkScreenWindow::processEventsUntil([&] {
            char chunk[4096];
            for (ssize_t count; (count = read(mEnds[0], chunk, sizeof chunk)) > 0;) mBuffer.append(chunk, std::size_t(count));
            for (std::size_t end; !found && (end = mBuffer.find('\n')) != std::string::npos;) {
                auto line = StatusReport::parseLine(mBuffer.substr(0, end));
                mBuffer.erase(0, end + 1);
                if (line && line->event == "imprint-editor" && matches(*line)) found = line;
            }
            return found.has_value();
        }, 45000);
        return found;
    }

    /// Shows the editor in a window of its own and waits for its first status line; the
    /// window's root widget, or nullptr when no line came.
    GtkWidget* showEditor() {
        editor = std::make_shared<imprint::IMRCustomizeViewController>();
        window = std::make_unique<platform::GtkScreenWindow>(platform::NavigationController::create(editor));
        window->show();
        if (!nextLine([](const StatusReport::Line& line) { return !line["toolcolour"].empty(); })) return nullptr;
        return static_cast<GtkWidget*>(window->nativeWindow());
    }

    std::shared_ptr<imprint::IMRCustomizeViewController> editor;
    std::unique_ptr<platform::GtkScreenWindow> window;
    platform::GLibMainQueue mQueue;
    int mEnds[2] = {-1, -1};
    std::string mBuffer;
};

TEST_F(EditorReportWindowTest, APanelShownJustBeforeTheProgramIsHeldUpIsReportedWhereItIsDrawn) {
    GtkWidget* root = showEditor();
    ASSERT_TRUE(root);
    GtkWidget* tool = namedInLayout(root, "toolColour");
    GtkWidget* pick = namedInLayout(root, "colourPick");
    ASSERT_TRUE(tool && pick);

    // The colour panel is opened, and the program is held up before its next frame: the
    // report's own wait and the frame's are both due when it goes on.
    g_signal_emit_by_name(tool, "clicked");
    g_usleep(300 * 1000);
    auto shown = nextLine([](const StatusReport::Line& line) { return line["top"] == "colour" && !line["colourpick"].empty(); });
    ASSERT_TRUE(shown);
    // Where the button is drawn once the window has drawn two more frames.
    bool drawn = false;
    platform::widgets::afterFrames(pick, 2, [&drawn] { drawn = true; });
    ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return drawn; }, 45000));
    EXPECT_EQ((*shown)["colourpick"], platform::widgets::windowPointText(pick)) << "the line was written before the layout";
}

/// The first popover set on `widget`, or nullptr.
GtkWidget* popoverOf(GtkWidget* widget) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GTK_IS_POPOVER(child)) return child;
    }
    return nullptr;
}

TEST_F(EditorReportWindowTest, TheSaveChooserHoldsItsTwoRowsOnlyAndStaysInsideTheWindow) {
    GtkWidget* root = showEditor();
    ASSERT_TRUE(root);
    GtkWidget* save = namedInLayout(root, "saveButton");
    ASSERT_TRUE(save);
    // The save button lies at the window's right edge; the chooser opens below it.
    editor->showShareTypeChooser(false);
    GtkWidget* popover = popoverOf(save);
    ASSERT_TRUE(popover);
    GtkWidget* box = gtk_popover_get_child(GTK_POPOVER(popover));
    ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil(
        [box] { return gtk_widget_get_mapped(box) && gtk_widget_get_height(box) > 0; }, 45000));
    bool drawn = false;
    platform::widgets::afterFrames(box, 2, [&drawn] { drawn = true; });
    ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return drawn; }, 45000));

    // Where the display placed the popover's surface, beside the window's: the box's span in
    // the window's coordinates.
    graphene_rect_t inPopover;
    ASSERT_TRUE(gtk_widget_compute_bounds(box, popover, &inPopover));
    double popoverShadow = 0, windowShadow = 0, unused = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(popover), &popoverShadow, &unused);
    gtk_native_get_surface_transform(GTK_NATIVE(root), &windowShadow, &unused);
    const double left = gdk_popup_get_position_x(GDK_POPUP(gtk_native_get_surface(GTK_NATIVE(popover)))) + popoverShadow -
                        windowShadow + inPopover.origin.x;
    EXPECT_GE(left, 0.0);
    EXPECT_LE(left + inPopover.size.width, gtk_widget_get_width(root)) << "the chooser runs past the window's right edge";
    // Its rows fill it: nothing below the last one.
    int rows = 0;
    float bottom = 0;
    for (GtkWidget* row = gtk_widget_get_first_child(box); row; row = gtk_widget_get_next_sibling(row), ++rows) {
        graphene_rect_t place;
        ASSERT_TRUE(gtk_widget_compute_bounds(row, box, &place));
        bottom = place.origin.y + place.size.height;
    }
    EXPECT_EQ(rows, 2);
    EXPECT_LE(static_cast<float>(gtk_widget_get_height(box)) - bottom, 1.f) << "an empty row under the two";
}

TEST_F(EditorReportWindowTest, TheOpacitySliderStartsAtTheOpaqueTextsOpacity) {
    GtkWidget* root = showEditor();
    ASSERT_TRUE(root);
    GtkWidget* opacity = namedInLayout(root, "opacityScale");
    ASSERT_TRUE(opacity);
    EXPECT_EQ(gtk_range_get_value(GTK_RANGE(opacity)), 1.0) << "the slider must not say 0.0 beside opaque text";
}

}  // namespace
