// The storybook page in a real window: its moving picture drawn by the GTK widget on its frame
// clock, from the start rectangle to the end rectangle, with the caption over it and the pane's
// web view below; a click on the picture toggles full screen. Skips without a display.
#include "../support/ReaderPagesFixture.h"
#include "../support/WidgetPicture.h"

#include "pages/StorybookPageViewController.h"
#include "webpanes/KenBurnsTransition.h"
#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"
#include "books/Book.h"
#include "books/BookCollection.h"

namespace {

/// A reading screen in landscape.
class LandscapeReader : public readerpages::ReferenceReader {
public:
    bool portraitView() const override { return false; }
};

/// A 200 by 200 picture of four coloured quarters: red, green (top), blue, yellow (bottom).
std::shared_ptr<platform::Image> quarteredPicture() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool right = x >= 100, bottom = y >= 100;
            const std::uint8_t r = (!right && !bottom) || (right && bottom) ? 255 : 0;
            const std::uint8_t g = (right && !bottom) || (right && bottom) ? 255 : 0;
            const std::uint8_t b = !right && bottom ? 255 : 0;
            rgba.insert(rgba.end(), {r, g, b, 255});
        }
    }
    return std::make_shared<platform::Image>(200, 200, std::move(rgba));
}

/// Gives a chapter a picture while it lives, as a story page's chapter has one: the page lays
/// its picture area out from what its chapter shows.
class ChapterPicture {
public:
    ChapterPicture(std::shared_ptr<rizezivor::Chapter> chapter, const common::String& name)
        : mChapter(std::move(chapter)), mBefore(mChapter->getImageFilename()) {
        mChapter->setImageFilename(name);
    }
    ~ChapterPicture() { mChapter->setImageFilename(mBefore); }
    ChapterPicture(const ChapterPicture&) = delete;
    ChapterPicture& operator=(const ChapterPicture&) = delete;

private:
    std::shared_ptr<rizezivor::Chapter> mChapter;
    common::String mBefore;
};

using StorybookWindowTest = readerpages::WindowFixture<readerpages::ReaderPagesFixture>;

TEST_F(StorybookWindowTest, TheMovingPictureGlidesToItsEndRectangleUnderTheCaption) {
    auto book = collection->getBook_tab(static_cast<int>(bookIndex));
    ASSERT_TRUE(book && book->getLibBook() && book->getLibBook()->getChapter(1));
    const ChapterPicture picture(book->getLibBook()->getChapter(1), u"quarters.png");
    auto landscape = std::make_shared<LandscapeReader>();
    landscape->bookNumber = bookIndex;
    auto page = readerpages::makeStorybookPage(landscape, bookIndex);
    page->view->frame = {0, 0, 600, 500};
    page->topScrollView->frame = {0, 0, 600, 300};
    // From the whole picture's top half to its bottom-right quarter, in half a second.
    auto motion = std::make_shared<common::ImageMotion>(std::make_shared<common::ImageRect>(0, 0, 1, 1),
                                                        std::make_shared<common::ImageRect>(0.5f, 0.5f, 0.5f, 0.5f));
    page->imageMotion = std::make_shared<app::KenBurnsTransition>(page->topScrollView, quarteredPicture(), motion, 0.5);
    page->imageHeightConstraint.constant = 300;
    page->displaySubtitleText([] {
        auto timing = std::make_shared<rizezivor::Timing>();
        timing->setText(u"Naomi returned with Ruth the Moabitess");
        return timing;
    }());
    ASSERT_FALSE(page->subTitleTextView->hidden);

    platform::GtkScreenWindow window(page);
    GtkWindow* gtkWindow = GTK_WINDOW(window.nativeWindow());
    gtk_window_set_default_size(gtkWindow, 600, 500);
    window.show();
    auto* motionWidget = static_cast<GtkWidget*>(page->imageMotion->nativeWidget());
    ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return gtk_widget_get_width(motionWidget) >= 600; }));
    graphene_point_t origin;
    const graphene_point_t corner = GRAPHENE_POINT_INIT(0, 0);
    ASSERT_TRUE(gtk_widget_compute_point(motionWidget, GTK_WIDGET(gtkWindow), &corner, &origin));
    const int left = static_cast<int>(origin.x) + 20, top = static_cast<int>(origin.y) + 20;
    // Held at its start while the start frame is drawn: the motion runs by the clock, and on a
    // busy machine its first frame may come after the motion has moved on.
    page->imageMotion->startAnimation(false);
    page->imageMotion->pauseAnimation();
    // The start frame, once faded in: the picture's top-left quarter (red) at the area's top left.
    GdkTexture* start = readerpages::waitForWindowPicture(window.nativeWindow(), [&](GdkTexture* picture) {
        return (readerpages::pictureColourAt(picture, left, top) >> 16) > 0x80u;
    });
    ASSERT_TRUE(start) << "no frame was drawn";
    const unsigned red = readerpages::pictureColourAt(start, left, top);
    g_object_unref(start);
    EXPECT_GT(red >> 16, 0x80u) << std::hex << red;

    // After the motion the bottom-right quarter (yellow) fills the area, drawn on the frame clock.
    page->imageMotion->resumeAnimation();
    GdkTexture* end = readerpages::waitForWindowPicture(window.nativeWindow(), [&](GdkTexture* picture) {
        return page->imageMotion->progress() >= 1 && readerpages::pictureColourAt(picture, left, top) == 0xffff00u &&
               readerpages::pictureColourAt(picture, left + 560, top) == 0xffff00u;
    });
    ASSERT_TRUE(end) << "no frame was drawn";
    EXPECT_GE(page->imageMotion->progress(), 1);
    EXPECT_EQ(readerpages::pictureColourAt(end, left, top), 0xffff00u) << std::hex << readerpages::pictureColourAt(end, left, top);
    EXPECT_EQ(readerpages::pictureColourAt(end, left + 560, top), 0xffff00u);
    g_object_unref(end);
    readerpages::saveWindowPicture(window.nativeWindow(), "storybook-page.png");

    auto* caption = gtk_widget_get_next_sibling(motionWidget);
    ASSERT_TRUE(caption && GTK_IS_LABEL(caption));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(caption)), "Naomi returned with Ruth the Moabitess");
    EXPECT_TRUE(gtk_widget_get_mapped(caption));
    page->displaySubtitleText(nullptr);
    EXPECT_FALSE(gtk_widget_get_visible(caption));

    // A click on the picture is the illustration's tap: full screen toggles.
    GtkGesture* click = readerpages::clickGestureOf(gtk_widget_get_parent(motionWidget));
    ASSERT_TRUE(click);
    g_signal_emit_by_name(click, "released", 1, 20.0, 20.0);
    EXPECT_EQ(std::count(landscape->calls.begin(), landscape->calls.end(), "handleTap"), 1);
}

}  // namespace
