// A tapped link's popup: the tap's position and the link's content meet in the chapter page,
// in either order, each waiting half a second for the other; the popup points at the tapped
// spot, its arrow decided by where the spot lies in the page.
#include "../support/ChapterPageFixture.h"

#include "interfaces/WebPaneDelegate.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/library/Links.h"

namespace {

using common::String;
using std::chrono::milliseconds;

/// One popup the reading screen was asked to show.
struct AskedPopup {
    bool image = false;
    const platform::View* source = nullptr;
    platform::Rect rect;
    String html;
    String collectionId;
    String type;
    unsigned arrow = 0;
    /// The pane whose link asked.
    std::shared_ptr<app::WebPaneViewController> asking;
};

class PopupReader : public testsupport::RecordingReader {
public:
    void createAnnotationPopover(platform::View* source, const platform::Rect& rect,
                                 const std::shared_ptr<rizezivor::Links>&, const String& html, const String& bcId,
                                 const String& type, unsigned arrow, const rizezivor::Reference*,
                                 const std::shared_ptr<app::BookCollection>&,
                                 const std::shared_ptr<app::WebPaneViewController>& asking) override {
        popups.push_back({false, source, rect, html, bcId, type, arrow, asking});
    }
    void createImageAnnotationPopover(platform::View* source, const platform::Rect& rect, const String& html,
                                      const std::shared_ptr<app::WebPaneViewController>& asking) override {
        popups.push_back({true, source, rect, html, {}, {}, 0, asking});
    }
    std::vector<AskedPopup> popups;
};

class PageTapsTest : public testsupport::ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        popupReader = std::make_shared<PopupReader>();
        popupReader->bookNumber = bookIndex;
        reader = popupReader;
    }
    static std::shared_ptr<app::WebPaneViewController> pane(const std::weak_ptr<app::BasePaneViewController>& weak) {
        return std::dynamic_pointer_cast<app::WebPaneViewController>(weak.lock());
    }
    /// What the link dispatch does for a footnote: content, the link outstanding, the request.
    static void linkArrives(app::RizezivorPageViewController& page, const std::shared_ptr<app::WebPaneViewController>& from,
                            const String& segue) {
        page.setAnnotationInfo(u"<p>the note</p>", std::make_shared<rizezivor::Links>(), u"footnote", nullptr, nullptr);
        page.setWebLinkOutstanding(true);
        page.annotationSegueWhenReady(segue, from, from->bookCollection->getBCId());
    }
    /// What the page's script tells of Return on a footnote caller at (30, 500), 9 by 23.
    static void keyArrives(const std::shared_ptr<app::WebPaneViewController>& in) {
        fakeOf(in)->postMessage(u"linkKeyed", u"{\"code\":\"F-0\",\"x\":30,\"y\":500,\"width\":9,\"height\":23}");
    }
    static void tapArrives(app::RizezivorPageViewController& page, const std::shared_ptr<app::WebPaneViewController>& in,
                           double x, double y) {
        page.singleTapHandler({app::GestureState::Ended, x, y}, in, u"Annotation");
    }

    std::shared_ptr<PopupReader> popupReader;
};

// The two halves in either order and with either delay: only halves within half a second of
// each other open the popup, and a half that came too late never opens one at a later tap.
TEST_F(PageTapsTest, ThePopupOpensOnlyWhenTapAndLinkMeetWithinHalfASecond) {
    struct Case {
        const char* name;
        bool tapFirst;
        int gapMilliseconds;
        bool opens;
    };
    const Case cases[] = {
        {"tap, then its link", true, 100, true},
        {"link, then its tap", false, 100, true},
        {"link long after its tap", true, 600, false},
        {"tap long after the link", false, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = makePage(1);
        auto first = pane(page->webPaneView1);
        popupReader->popups.clear();
        if (c.tapFirst) tapArrives(*page, first, 50, 100);
        if (!c.tapFirst) linkArrives(*page, first, u"Annotation");
        queue().advance(milliseconds(c.gapMilliseconds));
        if (c.tapFirst) linkArrives(*page, first, u"Annotation");
        if (!c.tapFirst) tapArrives(*page, first, 50, 100);
        ASSERT_EQ(popupReader->popups.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(popupReader->popups[0].html, u"<p>the note</p>");
            EXPECT_EQ(popupReader->popups[0].collectionId, collection->getBCId());
            EXPECT_EQ(popupReader->popups[0].rect, (platform::Rect{50, 100, 3, 3}));
            EXPECT_FALSE(page->webLinkOutstanding);
            EXPECT_FALSE(page->pointOutstanding());
        }
        // A tap on plain text after the wait opens nothing: a late half is not kept for it.
        queue().advance(milliseconds(600));
        tapArrives(*page, first, 60, 60);
        EXPECT_EQ(popupReader->popups.size(), c.opens ? 1u : 0u);
    }
}

// Each tap waits its own half second: the wait of an earlier tap does not end a later one's.
TEST_F(PageTapsTest, ASecondTapWaitsItsWholeHalfSecond) {
    auto page = makePage(1);
    auto first = pane(page->webPaneView1);
    tapArrives(*page, first, 10, 10);
    queue().advance(milliseconds(300));
    tapArrives(*page, first, 80, 90);
    queue().advance(milliseconds(300));
    linkArrives(*page, first, u"Annotation");
    ASSERT_EQ(popupReader->popups.size(), 1u);
    EXPECT_EQ(popupReader->popups[0].rect, (platform::Rect{80, 90, 3, 3})) << "at the second tap";
}

// The arrow points up from a spot in the upper half of the page (the popup opens below it) and
// down from one in the lower half, decided in page coordinates: pane 2 lies in the lower half,
// so its upper part is the page's lower half. The popup points into the tapped pane's view.
TEST_F(PageTapsTest, TheArrowFollowsTheSpotInThePageAndThePopupPointsIntoTheTappedPane) {
    auto page = makeTwoPanePage(1);
    auto first = pane(page->webPaneView1);
    auto second = pane(page->webPaneView2);
    ASSERT_TRUE(first && second);
    first->view->frame = {0, 0, 400, 400};
    second->view->frame = {0, 400, 400, 400};
    struct Case {
        bool inPane2;
        double y;
        unsigned arrow;
    };
    const Case cases[] = {
        {false, 100, app::PopoverArrowUp},   {false, 400, app::PopoverArrowUp},  // exactly half way: up
        {false, 401, app::PopoverArrowDown}, {true, 50, app::PopoverArrowDown},
        {true, 0, app::PopoverArrowUp},      {true, 399, app::PopoverArrowDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inPane2 ? "pane 2 at " : "pane 1 at ") + std::to_string(c.y));
        popupReader->popups.clear();
        auto tapped = c.inPane2 ? second : first;
        tapArrives(*page, tapped, 20, c.y);
        linkArrives(*page, tapped, c.inPane2 ? u"AnnotationPane2" : u"Annotation");
        ASSERT_EQ(popupReader->popups.size(), 1u);
        EXPECT_EQ(popupReader->popups[0].arrow, c.arrow);
        EXPECT_EQ(popupReader->popups[0].source, tapped->view.get());
        EXPECT_EQ(popupReader->popups[0].rect, (platform::Rect{20, c.y, 3, 3})) << "in the pane's own coordinates";
    }
}

// Each pane's tap reaches the page with its own segue, and a footnote tapped in pane 2 of a
// page on fake web views opens its popup at the spot in pane 2.
TEST_F(PageTapsTest, APanesTapAndTappedLinkOpenThePopupInThatPane) {
    auto page = makeTwoPanePage(2);
    showChapter(2);
    auto second = pane(page->webPaneView2);
    ASSERT_TRUE(second);
    collection->updateCurrentBook(second->getBook());
    auto* view = fakeOf(second);
    view->finishLoad();
    second->single({app::GestureState::Ended, 30, 40});
    EXPECT_TRUE(page->pointOutstanding());
    const String address = view->currentUrl().isEmpty() ? String(u"file:///F-1") : view->currentUrl() + u"F-1";
    EXPECT_EQ(view->navigate({address, true, true, platform::NavigationType::LinkActivated}),
              platform::NavigationDecision::Cancel);
    ASSERT_EQ(popupReader->popups.size(), 1u);
    EXPECT_EQ(popupReader->popups[0].source, second->view.get());
    EXPECT_EQ(popupReader->popups[0].type, u"footnote");
    EXPECT_FALSE(popupReader->popups[0].html.isEmpty());
    EXPECT_EQ(page->annotationBookCollectionId, collection->getBCId());
}

TEST_F(PageTapsTest, AnIllustrationOpensAtOnceOverThePageAndLeavesTheWaitingHalves) {
    auto page = makePage(1);
    auto first = pane(page->webPaneView1);
    tapArrives(*page, first, 10, 10);
    page->setAnnotationInfo(u"<img src=\"a.png\">", nullptr, u"illustration", nullptr, nullptr);
    page->annotationSegueWhenReady(u"ImageAnnotationSegue", first, collection->getBCId());
    ASSERT_EQ(popupReader->popups.size(), 1u);
    EXPECT_TRUE(popupReader->popups[0].image);
    EXPECT_EQ(popupReader->popups[0].source, page->view.get());
    EXPECT_EQ(popupReader->popups[0].rect, (platform::Rect{0, 0, 400, 800}));
    EXPECT_EQ(popupReader->popups[0].html, u"<img src=\"a.png\">");
    EXPECT_TRUE(page->pointOutstanding()) << "the tap still waits";
    EXPECT_FALSE(page->webLinkOutstanding);
}

TEST_F(PageTapsTest, WithoutAReadingScreenNoPopupOpensAndBothHalvesAreUsedUp) {
    auto page = makePage(1);
    auto first = pane(page->webPaneView1);
    page->rizezivorPageDelegate.reset();
    tapArrives(*page, first, 10, 10);
    linkArrives(*page, first, u"Annotation");
    EXPECT_FALSE(page->pointOutstanding());
    EXPECT_FALSE(page->webLinkOutstanding);
    EXPECT_TRUE(popupReader->popups.empty());
    // Only an ended tap counts.
    page->singleTapHandler({app::GestureState::Began, 10, 10}, first, u"Annotation");
    EXPECT_FALSE(page->pointOutstanding());
}

// A link activated without a pointer (Return on it): no tap comes, the page tells the link's box
// instead. In either order with its content, within half a second, the popup opens pointing at
// the box, its arrow by the link's middle in the page; a tap that comes between them puts the
// popup at the tap. The popup is asked by the pane whose link it is.
TEST_F(PageTapsTest, AKeyedLinksBoxStandsForTheTapAndThePopupPointsAtIt) {
    struct Case {
        const char* name;
        bool keyFirst;
        int gapMilliseconds;
        bool tapBetween;
        bool opens;
        platform::Rect rect;
        unsigned arrow;
    };
    const Case cases[] = {
        {"the key's box, then the content", true, 100, false, true, {30, 500, 9, 23}, app::PopoverArrowDown},
        {"the content, then the key's box", false, 100, false, true, {30, 500, 9, 23}, app::PopoverArrowDown},
        {"the content long after the box", true, 600, false, false, {}, 0},
        {"a tap between the box and the content", true, 100, true, true, {60, 60, 3, 3}, app::PopoverArrowUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = makePage(1);
        auto first = pane(page->webPaneView1);
        popupReader->popups.clear();
        if (c.keyFirst) keyArrives(first);
        if (!c.keyFirst) linkArrives(*page, first, u"Annotation");
        queue().advance(milliseconds(c.gapMilliseconds));
        if (c.tapBetween) tapArrives(*page, first, 60, 60);
        if (c.keyFirst) linkArrives(*page, first, u"Annotation");
        if (!c.keyFirst) keyArrives(first);
        ASSERT_EQ(popupReader->popups.size(), c.opens ? 1u : 0u);
        if (!c.opens) continue;
        EXPECT_EQ(popupReader->popups[0].rect, c.rect);
        EXPECT_EQ(popupReader->popups[0].arrow, c.arrow);
        EXPECT_EQ(popupReader->popups[0].source, first->view.get());
        EXPECT_EQ(popupReader->popups[0].asking, first);
        EXPECT_FALSE(page->pointOutstanding());
    }
}

}  // namespace
