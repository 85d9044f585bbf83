#include "../support/ChapterPageFixture.h"

#include "pages/RizezivorPageControllerDelegate.h"
#include "tabs/TabViewController.h"
#include "interfaces/WebPaneDelegate.h"
#include "platform/ui/NavigationController.h"

namespace {

using testsupport::ChapterPageFixture;

class PageEventsTest : public ChapterPageFixture {};

// A pager whose moving state the test sets directly; the page's isInTransition has to repeat it at
// the moment it is asked.
class FixedPager : public app::RizezivorPageControllerDelegate {
public:
    bool isInTransition() const override { return moving; }
    bool moving = false;
};

TEST_F(PageEventsTest, PaneEventsReachTheReadingScreenThroughTheInterface) {
    auto page = makePage(1);
    std::shared_ptr<app::WebPaneDelegate> events = page;
    // One double tap causes two calls on the reading screen, handleTap and then setFullscreen
    // false.
    events->doubleTapHandler();
    events->homeButtonPressed();
    events->gotoReference(rizezivor::Reference(u"GEN", 1, u"1"), true);
    events->onVerseLinkAnnotation(u"3:16");
    // Three requests but two recorded calls: the first two, with false as second argument, are
    // passed on as landscape and portrait, while the last one, with true, is not passed on.
    events->setOrientation(true, false);
    events->setOrientation(false, false);
    events->setOrientation(true, true);
    EXPECT_EQ(reader->calls, (std::vector<std::string>{"handleTap", "setFullscreen false", "homeButtonPressed",
                                                       "gotoReference true", "onVerseLinkAnnotation 3:16",
                                                       "setOrientation landscape 3 24 rotate",
                                                       "setOrientation portrait 1 2 rotate"}));
    // The answer is read from the reading screen each time and not kept by the page, so a change
    // there shows at once.
    reader->displayingContents = true;
    EXPECT_TRUE(events->isDisplayingContents());
}

TEST_F(PageEventsTest, AudioRequestsReachTheAudioManagerAndAssetNamesStayInTheirFolder) {
    auto page = makePage(1);
    std::shared_ptr<app::WebPaneDelegate> events = page;
    events->setAudioToVerse(u"4", nullptr);
    events->resetAudioIfNeeded();
    events->playAssetAudio(u"bell.mp3");
    // A name has to be a plain file name. Either kind of slash, ".." and an empty name are dropped
    // without a call, so "bell.mp3" stays the one recorded playback.
    for (const char16_t* bad : {u"../secret.mp3", u"sub/bell.mp3", u"..", u"", u"a\\b.mp3"}) events->playAssetAudio(bad);
    EXPECT_EQ(reader->audio.calls,
              (std::vector<std::string>{"setAudioToVerse 4", "resetAudioIfNeeded", "playAssetAudio bell.mp3"}));
}

TEST_F(PageEventsTest, WithoutAReadingScreenEventsAreSkipped) {
    auto page = makePage(1);
    // The page does not keep its reading screen alive: once the test lets go of it,
    // pageDelegateLoaded is false. Events that arrive after that are dropped, and questions get
    // false as their answer.
    reader.reset();
    std::shared_ptr<app::WebPaneDelegate> events = page;
    events->doubleTapHandler();
    events->homeButtonPressed();
    events->setOrientation(true, false);
    EXPECT_FALSE(events->isDisplayingContents());
    EXPECT_FALSE(page->pageDelegateLoaded());
}

TEST_F(PageEventsTest, PagesAnswerWithTheirTabAndPagerAndTellThemselvesApart) {
    auto page = makePage(1);
    auto other = makePage(2);
    auto pager = std::make_shared<FixedPager>();
    auto tabs = std::make_shared<app::TabViewController>();
    tabs->setSaveStorybookPage(u"p4");
    page->rizezivorPageControllerDelegate = pager;
    page->tabPageDelegate = tabs;
    EXPECT_FALSE(page->isInTransition());
    pager->moving = true;
    EXPECT_TRUE(page->isInTransition());
    EXPECT_EQ(page->getSaveStorybookPage(), u"p4");
    // The address is a label that starts with "page-" and differs from page to page; no raw
    // pointer text may show up in it.
    EXPECT_TRUE(page->getMemoryAddress().startsWith(u"page-"));
    EXPECT_NE(page->getMemoryAddress(), other->getMemoryAddress());
    EXPECT_FALSE(page->getMemoryAddress().contains(u"0x"));
    // A page counts as the main tab until isTab is set.
    page->isTab = true;
    EXPECT_FALSE(page->isMainTab());
}

TEST_F(PageEventsTest, PaneScrollMessagesDriveTheBottomBar) {
    auto page = makePage(1);
    auto* view = fakeOf(page->webPaneView1.lock());
    view->finishLoad();
    const auto& name = app::WebPaneViewController::ScrollMessageName;
    // The hold has to begin before the scroll report: the page counts as dragged while the hold
    // lasts, and stops when it ends.
    ASSERT_TRUE(view->scrollInput(platform::ScrollInput::HoldBegan));
    ASSERT_TRUE(view->postMessage(name, u"{\"phase\":\"scroll\",\"y\":120,\"contentHeight\":3000,\"viewportHeight\":800}"));
    EXPECT_TRUE(page->isDragging());
    view->scrollInput(platform::ScrollInput::HoldEnded);
    EXPECT_FALSE(page->isDragging());
    // The first report is not JSON at all; the second is, but its y is a text while the other
    // numbers are fine. Neither may change anything: the offset stays at 120 and the bottom bar
    // hears of one scroll only.
    view->postMessage(name, u"not json");
    view->postMessage(name, u"{\"phase\":\"scroll\",\"y\":\"x\",\"contentHeight\":3000,\"viewportHeight\":800}");
    EXPECT_EQ(reader->bottomBar, (std::vector<bool>{true}));
    EXPECT_EQ(page->getLastContentOffset(), 120) << "a bad report is dropped whole";
}

TEST_F(PageEventsTest, AnnotationPopoverNeedsALinkAndAFreshTap) {
    auto page = makePage(1);
    auto pane = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock());
    page->setAnnotationInfo(u"<p>note</p>", nullptr, u"F", nullptr, collection);
    EXPECT_EQ(page->annotationHtml(), u"<p>note</p>");
    // The popover needs two things, a tap point and an outstanding web link. Here just the point
    // is there, so it is kept for when the link arrives.
    page->singleTapHandler({app::GestureState::Ended, 10, 700}, pane, u"AnnotationSegue");
    EXPECT_TRUE(page->pointOutstanding()) << "no link outstanding: no popover";
    page->setWebLinkOutstanding(true);
    // With both in place the popover goes ahead and uses both up, so one tap cannot open it twice.
    // The collection id is kept on the page for the annotation.
    page->annotationSegueWhenReady(u"AnnotationSegue", pane, collection->getBCId());
    EXPECT_FALSE(page->pointOutstanding());
    EXPECT_FALSE(page->webLinkOutstanding);
    EXPECT_EQ(page->annotationBookCollectionId, collection->getBCId());
    // A tap point goes stale after half a second.
    page->singleTapHandler({app::GestureState::Ended, 10, 10}, pane, u"AnnotationSegue");
    EXPECT_TRUE(page->pointOutstanding());
    queue().advance(std::chrono::milliseconds(500));
    EXPECT_FALSE(page->pointOutstanding());
}

}  // namespace

namespace {

class PageLifetimeTest : public testsupport::ChapterPageFixture {};

// A tap leaves a delayed clear of its point in the queue, and the page is destroyed before it is
// due.
TEST_F(PageLifetimeTest, DelayedWorkForAPageThatIsGoneDoesNothing) {
    const int pagesBefore = app::BasePageViewController::liveCount();
    {
        auto page = makePage(1);
        auto pane = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock());
        page->singleTapHandler({app::GestureState::Ended, 5, 5}, pane, u"AnnotationSegue");
    }
    // Checked before the queue moves on: a task that owned the page would release it after
    // running, and the count would look right again.
    EXPECT_EQ(app::BasePageViewController::liveCount(), pagesBefore) << "the pending clear does not keep the page";
    // 600 ms is past the half second after which the tap point is cleared, so the task does come
    // due with its page gone.
    queue().advance(std::chrono::milliseconds(600));
    SUCCEED();
}

}  // namespace

namespace {

class PagePresentationTest : public testsupport::ChapterPageFixture {};

TEST_F(PagePresentationTest, PresentedScreensAdaptToTheSizeClasses) {
    using Page = app::BasePageViewController;
    using Size = Page::SizeClass;
    using Style = Page::AdaptiveStyle;
    auto page = makePage(1);
    struct Case {
        Size horizontal;
        Size vertical;
        Style style;
        bool compact;
    };
    for (const Case& c : {Case{Size::Regular, Size::Compact, Style::FullScreen, true},
                          Case{Size::Regular, Size::Regular, Style::None, false},
                          Case{Size::Compact, Size::Regular, Style::CurrentContext, true}}) {
        // A new page for each case, because the call also sets the compact mode of the page it is
        // asked about; a reused one could still carry the value of the case before.
        auto shown = std::make_shared<testsupport::TestPage>();
        EXPECT_EQ(page->adaptivePresentationStyle(*shown, c.horizontal, c.vertical), c.style);
        EXPECT_EQ(shown->compactMode(), c.compact);
    }
    // A screen that is not a page gets CurrentContext even where both sizes are regular, the case
    // in which a page gets None.
    platform::Screen plain;
    EXPECT_EQ(page->adaptivePresentationStyle(plain, Size::Regular, Size::Regular), Style::CurrentContext);

    // A navigation controller is handed back as it is, whereas any other screen is wrapped in a
    // new one and given a single left button with an action.
    auto navigation = platform::NavigationController::create(std::make_shared<platform::Screen>());
    EXPECT_EQ(page->presentationController(navigation), navigation) << "no Cancel button added";
    auto screen = std::make_shared<platform::Screen>();
    auto wrapped = std::dynamic_pointer_cast<platform::NavigationController>(page->presentationController(screen));
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->topViewController(), screen);
    ASSERT_EQ(screen->navigationItem().leftBarButtonItems.size(), 1u);
    EXPECT_TRUE(screen->navigationItem().leftBarButtonItems[0]->action);
}

}  // namespace
