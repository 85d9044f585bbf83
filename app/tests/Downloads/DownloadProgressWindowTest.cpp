// The download progress popover: its percentage arithmetic, and its widgets in a real window:
// a bar with the fraction while the length is known, a moving bar without labels while it is
// not. Pictures go to KAV_SCREENSHOT_DIR when asked for (committed in screenshots/).
#include "../support/WidgetPicture.h"
#include "../support/WiredContext.h"
#include "Downloads/DownloadProgressViewController.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

/// The screens' base needs an application context.
class DownloadProgressTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    // A fatal assertion inside wireUp() only returns from wireUp() itself. The wrapper ends
    // SetUp() as well, so wireContext() does not run on a half-built context.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        wireContext();
    }
    // GoogleTest calls TearDown() even after a failed or skipped SetUp(), so unwire() is also
    // reached when wireUp() never ran.
    void TearDown() override { unwire(); }
};

TEST_F(DownloadProgressTest, PercentagesCutTowardZeroAndUnknownLengthsShowNone) {
    app::DownloadProgressViewController panel;
    struct Case {
        std::optional<double> fraction;
        std::string percent;
        std::string part;
    };
    // NaN compares false with every number, so a plain test for below zero or above one does not
    // catch it. It has to come out as unknown, like -1.0 and nullopt.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Plain truncation would fail here: 0.29 * 100 is 28.999999999999996 in double, and 0.29f
    // widened to double gives about 28.9999992, yet both must show 29. At the same time 0.999
    // gives 99.9 and must stay 99, so rounding to nearest is wrong too. Values above one are
    // capped at 100.
    for (const Case& c : {Case{0.0, "0%", "0/100"}, Case{0.29, "29%", "29/100"}, Case{static_cast<double>(0.29f), "29%", "29/100"}, Case{0.999, "99%", "99/100"},
                          Case{1.0, "100%", "100/100"}, Case{1.7, "100%", "100/100"}, Case{-1.0, "", ""},
                          Case{nan, "", ""}, Case{std::nullopt, "", ""}}) {
        panel.setProgress(c.fraction);
        EXPECT_EQ(panel.percentageText().toUtf8(), c.percent);
        EXPECT_EQ(panel.partOfTotalText().toUtf8(), c.part);
    }
    // This relies on nullopt being the last case in the table above.
    EXPECT_FALSE(panel.progress().has_value());
}

class DownloadProgressWindowTest : public DownloadProgressTest {
protected:
    // The display is checked before the context is wired, because GTEST_SKIP returns from this
    // function at once and the test body is then not run.
    void SetUp() override {
        if (!platform::testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
        DownloadProgressTest::SetUp();
    }
};

TEST_F(DownloadProgressWindowTest, TheBarFollowsKnownAndUnknownLengths) {
    auto panel = std::make_shared<app::DownloadProgressViewController>();
    panel->progressTitle = u"Downloading Jonah 2";
    auto* content = static_cast<GtkWidget*>(panel->nativeContentWidget());
    ASSERT_NE(content, nullptr);
    GtkWidget* window = gtk_window_new();
    gtk_window_set_child(GTK_WINDOW(window), content);
    gtk_window_present(GTK_WINDOW(window));
    // Looks at the children and grandchildren of the content only. A widget nested deeper is not
    // found, and the assertion on bar and percent then stops the test.
    const auto find = [content](const char* name) {
        for (GtkWidget* w = gtk_widget_get_first_child(content); w; w = gtk_widget_get_next_sibling(w)) {
            if (g_strcmp0(gtk_widget_get_name(w), name) == 0) return w;
            for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c)) {
                if (g_strcmp0(gtk_widget_get_name(c), name) == 0) return c;
            }
        }
        // The cast gives this return the same type as the others, which a lambda without a
        // declared return type requires.
        return static_cast<GtkWidget*>(nullptr);
    };
    GtkWidget* bar = find("downloadProgressBar");
    GtkWidget* percent = find("downloadProgressPercent");
    ASSERT_TRUE(bar && percent);
    panel->setProgress(0.42);
    EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(bar)), 0.42);
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(percent)), "42%");
    // The predicate accepts the first picture that arrives. The caller owns the returned texture
    // and must release it.
    GdkTexture* known = readerpages::waitForWindowPicture(window, [](GdkTexture*) { return true; });
    if (known) g_object_unref(known);
    readerpages::saveWindowPicture(window, "download-popover.png");
    // Unknown length: the bar pulses (its fraction moves on its own) and the labels are empty.
    panel->setProgress(std::nullopt);
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(percent)), "");
    // Copies the texture at four bytes per pixel with no padding between rows: 200 by 50 pixels
    // need 40000 bytes and a stride of 800.
    const auto pixels = [](GdkTexture* texture) {
        std::vector<guchar> bytes(static_cast<std::size_t>(gdk_texture_get_width(texture)) *
                                  static_cast<std::size_t>(gdk_texture_get_height(texture)) * 4);
        gdk_texture_download(texture, bytes.data(), static_cast<gsize>(gdk_texture_get_width(texture)) * 4);
        return bytes;
    };
    GdkTexture* first = readerpages::waitForWindowPicture(window, [](GdkTexture*) { return true; });
    ASSERT_NE(first, nullptr);
    const auto firstPixels = pixels(first);
    g_object_unref(first);
    // Each new picture is compared byte for byte with the first one. Nothing calls setProgress()
    // in between, so the difference has to come from the bar's own movement.
    GdkTexture* moved = readerpages::waitForWindowPicture(
        window, [&](GdkTexture* picture) { return pixels(picture) != firstPixels; }, 5000);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(pixels(moved), firstPixels) << "an indeterminate bar moves by itself";
    g_object_unref(moved);
    readerpages::saveWindowPicture(window, "download-popover-unknown-length.png");
    // Going from unknown back to a known length must fill the emptied label again.
    panel->setProgress(1.0);
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(percent)), "100%");
    gtk_window_destroy(GTK_WINDOW(window));
    panel.reset();
}

}  // namespace
