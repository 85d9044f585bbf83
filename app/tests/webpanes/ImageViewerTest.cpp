// The picture viewer over a fake web view: one load for a page set before the view loads,
// later pages in the same view, the Close button of an illustration, the bar that a tap or the
// full-screen button hides and shows for an image button's picture, the frame of the dark
// theme, a closed page and the pinch's zoom range.
#include "../support/PresentedFixture.h"

#include "webpanes/ImageAnnotationViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"

namespace presentedtest {
namespace {

using platform::NavigationDecision;
using platform::NavigationType;

class ImageViewerTest : public PresentedFixture {
protected:
    /// Opens a viewer of the page in a navigation controller over the reading screen.
    std::shared_ptr<app::ImageAnnotationViewController> open(bool contentImage) {
        auto viewer = std::make_shared<app::ImageAnnotationViewController>();
        // The page and the kind of picture are set before presenting, because presenting loads the
        // view: a test can call pageOf() straight after open().
        viewer->html = u"<img src=\"a.png\">";
        viewer->contentImage = contentImage;
        screen->present(platform::NavigationController::create(viewer), false);
        return viewer;
    }
    // content() is read through a const viewer, and the cast lets a test send navigations to the
    // fake. The pointer is dereferenced unchecked, so the view must have loaded first: until then
    // webView() is null.
    static platform::FakeWebView& pageOf(const app::ImageAnnotationViewController& viewer) {
        return *const_cast<platform::FakeWebView*>(dynamic_cast<const platform::FakeWebView*>(viewer.content().webView()));
    }
};

TEST_F(ImageViewerTest, APageSetBeforeTheViewLoadsOnceAndALaterOneReplacesItInTheSameView) {
    auto viewer = std::make_shared<app::ImageAnnotationViewController>();
    viewer->setHtml(u"<p>first</p>");
    EXPECT_EQ(viewer->content().webView(), nullptr) << "nothing loads before the view";
    viewer->loadViewIfNeeded();
    auto& page = pageOf(*viewer);
    ASSERT_EQ(page.loads().size(), 1u);
    EXPECT_EQ(page.loads()[0].content, u"<p>first</p>");
    viewer->setHtml(u"<p>second</p>");
    // The addresses are compared, so a new web view for the second page would fail here. The load
    // list of the one view therefore holds both pages, the first at index 0 and the second at
    // index 1.
    EXPECT_EQ(&pageOf(*viewer), &page);
    ASSERT_EQ(page.loads().size(), 2u);
    EXPECT_EQ(page.loads()[1].content, u"<p>second</p>");
}

TEST_F(ImageViewerTest, AnIllustrationClosesAndAnImageButtonsPictureTogglesTheBar) {
    auto illustration = open(false);
    auto close = illustration->navigationItem().rightBarButtonItem;
    ASSERT_TRUE(close);
    EXPECT_EQ(close->title, u"Close");
    EXPECT_FALSE(illustration->didTap({5, 5})) << "no tap toggles the bar here";
    // The illustration has to be gone before the next part, which presents the second viewer over
    // the same screen.
    close->action();
    EXPECT_FALSE(screen->presentedScreen()) << "the presenter dismissed it";

    auto picture = open(true);
    auto navigation = picture->navigationController();
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(picture->customBackButton);
    auto fullscreen = picture->navigationItem().rightBarButtonItem;
    ASSERT_TRUE(fullscreen);
    EXPECT_EQ(fullscreen->accessibilityIdentifier, "Full Screen");
    // didTap() tells whether the viewer took the tap, so it is true here and false for the
    // illustration. Two taps hide the bar and show it again, which leaves it visible for the
    // full-screen button to hide.
    EXPECT_TRUE(picture->didTap({5, 5}));
    EXPECT_TRUE(navigation->navigationBar().hidden);
    EXPECT_TRUE(picture->didTap({5, 5}));
    EXPECT_FALSE(navigation->navigationBar().hidden);
    fullscreen->action();
    EXPECT_TRUE(navigation->navigationBar().hidden) << "the full-screen button does the same";
    EXPECT_TRUE(picture->isFullscreen());
}

TEST_F(ImageViewerTest, TheDarkThemeFramesThePictureOutsideCompactMode) {
    // The test changes the theme in the context's configuration, so the value found is kept and
    // put back at the end. The only assertion that can return early stands before the first
    // change, and a failed expectation in the loop still reaches the restore.
    const common::String theme = context().getConfig().getCurrentColorTheme();
    ASSERT_TRUE(context().isDarkThemeAvailable());
    struct Case {
        const char16_t* theme;
        bool compact;
        bool framed;
    };
    for (const Case& c : {Case{u"Dark", false, true}, Case{u"Dark", true, false}, Case{u"Normal", false, false}}) {
        SCOPED_TRACE(common::String(c.theme).toUtf8() + (c.compact ? " compact" : ""));
        context().getConfig().setCurrentColorTheme(c.theme);
        auto viewer = std::make_shared<app::ImageAnnotationViewController>();
        // Theme and compact mode are both in place before the view loads, and the border is read
        // straight after loading.
        viewer->setCompactMode(c.compact);
        viewer->loadViewIfNeeded();
        EXPECT_EQ(viewer->annotationView->borderWidth, c.framed ? 2 : 0);
        EXPECT_EQ(viewer->annotationView->cornerRadius, c.framed ? 10 : 0);
    }
    context().getConfig().setCurrentColorTheme(theme);
}

TEST_F(ImageViewerTest, ThePageStaysAndAPinchZoomsFromOneToFiveTimes) {
    auto viewer = open(true);
    auto& page = pageOf(*viewer);
    for (const char16_t* address : {u"https://example.org/", u"file:///etc/passwd", u"I-3"}) {
        EXPECT_EQ(page.navigate({address, true, true, NavigationType::LinkActivated}), NavigationDecision::Cancel);
    }
    // The expected zoom is the pinch's scale held between 1 and 5: 2 stays 2, 10 becomes 5 and 0.1
    // becomes 1. The last step shows that an ordinary pinch works again after both limits.
    const struct {
        double scale;
        double zoom;
    } steps[] = {{2, 2}, {10, 5}, {0.1, 1}, {3, 3}};
    for (const auto& step : steps) {
        viewer->pinchBegan(1);
        viewer->pinchChanged(step.scale);
        viewer->pinchEnded(step.scale);
        EXPECT_EQ(viewer->zoomLevel(), step.zoom) << step.scale;
        EXPECT_EQ(page.zoomLevel, step.zoom);
        // The reset makes every step start from zoom 1, so no step's result depends on the one
        // before.
        viewer->pinchReset();
    }
    EXPECT_EQ(page.zoomLevel, 1) << "Ctrl+0 gives the page its size";
}

}  // namespace
}  // namespace presentedtest
