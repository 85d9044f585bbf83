// A chapter page whose chapter has a top illustration, in a real window: the picture is drawn
// whole across the area above the text, fitted to its width, pane 1 below it; a click on it is
// the illustration's single tap, a double click its double tap. The sample's chapters have no
// top illustration: Ruth 1 is given the sample's picture for the test. Skips without a display.
#include "../support/ReaderPagesFixture.h"
#include "../support/WidgetPicture.h"

#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace {

class ChapterTopImageWindowTest : public readerpages::WindowFixture<readerpages::ReaderPagesFixture> {
protected:
    void TearDown() override {
        if (chapter) chapter->setImageFilename(u"");
        WindowFixture::TearDown();
    }
    std::shared_ptr<rizezivor::Chapter> chapter;
};

TEST_F(ChapterTopImageWindowTest, TheIllustrationIsDrawnAboveTheTextAndTakesItsTaps) {
    auto ruth = bookOf(collection, u"RUT");
    chapter = ruth->getChapter(1);
    ASSERT_TRUE(chapter);
    chapter->setImageFilename(u"ruth-field.png");
    auto page = makeTwoCollectionPage(u"RUT", 1, false);
    ASSERT_TRUE(page->topImageView && page->topImageView->image) << "the sample's picture is loaded";

    platform::GtkScreenWindow window(page);
    gtk_window_set_default_size(GTK_WINDOW(window.nativeWindow()), 480, 800);
    window.show();
    // 240 by 160 across 480 points: 320 high, within 45% of the page's height.
    ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return page->paneFrames().image.height >= 300; }));
    const auto frames = page->paneFrames();
    EXPECT_NEAR(frames.image.height, frames.image.width * 160 / 240, 1);
    EXPECT_GE(frames.pane1.y, frames.image.y + frames.image.height) << "the text starts below the picture";
    GtkWidget* content = static_cast<GtkWidget*>(page->nativeContentWidget());
    graphene_point_t origin;
    const graphene_point_t corner = GRAPHENE_POINT_INIT(0, 0);
    ASSERT_TRUE(gtk_widget_compute_point(content, GTK_WIDGET(window.nativeWindow()), &corner, &origin));
    // The sample's picture, scaled to the area: where the picture is of one colour around a
    // point, the window shows that colour at the scaled point.
    const platform::Image& picture = *page->topImageView->image;
    const double scale = frames.image.width / picture.width();
    auto pixel = [&picture](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * picture.width() + x) * 4;
        return (unsigned{picture.rgba()[at]} << 16) | (unsigned{picture.rgba()[at + 1]} << 8) | picture.rgba()[at + 2];
    };
    int compared = 0;
    int matching = 0;
    auto compare = [&](GdkTexture* drawn) {
        compared = 0;
        matching = 0;
        for (int y = 2; y < picture.height() - 2; y += 9) {
            for (int x = 2; x < picture.width() - 2; x += 9) {
                bool flat = true;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) flat = flat && pixel(x + dx, y + dy) == pixel(x, y);
                }
                if (!flat) continue;
                const unsigned shown = readerpages::pictureColourAt(
                    drawn, static_cast<int>(origin.x + frames.image.x + (x + 0.5) * scale),
                    static_cast<int>(origin.y + frames.image.y + (y + 0.5) * scale));
                ++compared;
                if (shown == pixel(x, y)) ++matching;
            }
        }
        return compared > 100 && matching > compared * 9 / 10;
    };
    // The frame that shows the picture, not the first one taken: under load it may come later.
    GdkTexture* drawn = readerpages::waitForWindowPicture(window.nativeWindow(), compare);
    ASSERT_TRUE(drawn);
    g_object_unref(drawn);
    ASSERT_GT(compared, 100);
    EXPECT_GT(matching, compared * 9 / 10) << matching << " of " << compared;

    // Taps: a click waits out the double-click time; a double click is the double tap.
    GtkWidget* area = gtk_widget_get_first_child(content);
    GtkGesture* click = readerpages::clickGestureOf(area);
    ASSERT_TRUE(click);
    g_signal_emit_by_name(click, "pressed", 1, 20.0, 20.0);
    g_signal_emit_by_name(click, "released", 1, 20.0, 20.0);
    EXPECT_TRUE(reader->calls.empty());
    platform::GtkScreenWindow::processEventsUntil(
        [&] { return std::count(reader->calls.begin(), reader->calls.end(), "handleSingleTapImage") == 1; }, 2000);
    EXPECT_EQ(reader->calls, std::vector<std::string>{"handleSingleTapImage"});
    reader->calls.clear();
    g_signal_emit_by_name(click, "pressed", 1, 20.0, 20.0);
    g_signal_emit_by_name(click, "released", 1, 20.0, 20.0);
    g_signal_emit_by_name(click, "pressed", 2, 20.0, 20.0);
    platform::GtkScreenWindow::processEvents(700);
    EXPECT_EQ(reader->calls, std::vector<std::string>{"handleTap"}) << "no single tap within a double click";
    readerpages::saveWindowPicture(window.nativeWindow(), "chapter-top-image.png");
}

}  // namespace
