// A text view in scrolledText, changed in the frames that draw it, as keys change a long note: the
// scrollbar is drawn before the text (whose drawing lays out the lines changed, changing the
// scrollbar's length) and placed after it, so that it always has a place when it is drawn. Drawn
// after the text, or placed before it, GTK warned that the scrollbar had no place and left it out
// (a GTK warning fails the test).
// Needs a display (`xvfb-run -a`); skips without one.
#include "platform/testing/MainContextLoop.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/WidgetSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

namespace platform {
namespace {

using namespace std::chrono_literals;

struct Typing {
    GtkTextView* view = nullptr;
    int frames = 0;
};

TEST(ScrolledTextWindowTest, ALongTextChangedInTheFramesThatDrawItLeavesTheScrollbarAPlace) {
    if (!testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    GtkWindow* window = GTK_WINDOW(gtk_window_new());
    gtk_window_set_default_size(window, 300, 240);
    GtkWidget* text = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(text), GTK_WRAP_WORD_CHAR);
    gtk_window_set_child(window, static_cast<GtkWidget*>(widgets::scrolledText(text)));
    std::string lines;
    for (int line = 1; line <= 40; ++line) lines += "Line " + std::to_string(line) + " of a long note.\n";
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(text)), lines.c_str(), -1);
    gtk_window_present(window);
    // Each frame, before it is laid out and drawn, a line more at the cursor (the text's end),
    // which the view follows, as Return typed at a long note's end.
    Typing typing{GTK_TEXT_VIEW(text), 0};
    gtk_widget_add_tick_callback(
        text,
        +[](GtkWidget*, GdkFrameClock*, gpointer data) -> gboolean {
            auto* typing = static_cast<Typing*>(data);
            GtkTextBuffer* buffer = gtk_text_view_get_buffer(typing->view);
            GtkTextIter end;
            gtk_text_buffer_get_end_iter(buffer, &end);
            gtk_text_buffer_place_cursor(buffer, &end);
            gtk_text_buffer_insert_at_cursor(buffer, "A line typed in the frame that draws it.\n", -1);
            gtk_text_view_scroll_mark_onscreen(typing->view, gtk_text_buffer_get_insert(buffer));
            return ++typing->frames < 60 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        },
        &typing, nullptr);
    EXPECT_TRUE(testsupport::runLoopUntil([&typing] { return typing.frames >= 60; }, 60s)) << typing.frames << " frames";
    gtk_window_destroy(window);
}

}  // namespace
}  // namespace platform
