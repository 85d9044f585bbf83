/*
 * Exercises the helpers that replace a pager's pages, find the content or topmost screen, map
 * orientations and prepare images. The pager tests share a fixture whose manual main queue holds
 * posted work until runPending(), so a test can look at the state between the first page change
 * and the second. Their pager logs each change and then lets the real class carry it out. The
 * remaining tests build small screen trees or dictionaries, and those that install an orientation
 * policy or a resource folder take it away again at the end.
 */
#include "ApplicationCommon/Extensions/ViewControllerExtensions.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using platform::PageViewController;
using platform::Screen;
using Direction = PageViewController::Direction;

namespace {

/// A pager that records every change of pages.
class RecordingPager : public PageViewController, public PageViewController::DataSource {
public:
    struct Step {
        std::shared_ptr<Screen> first;
        Direction direction;
        bool animated;
    };
    using PageViewController::PageViewController;

    // The base class still makes the change, so viewControllers() and the completion behave as in
    // a plain pager.
    void setViewControllers(Pages pages, Direction direction, bool animated, Completion completion) override {
        // An empty list has no front(), so it is logged as a null page. The entry must be made
        // before the pages are moved into the base call.
        steps.push_back({pages.empty() ? nullptr : pages.front(), direction, animated});
        PageViewController::setViewControllers(std::move(pages), direction, animated, std::move(completion));
    }
    // Answers for the target page alone: a helper that asked for the neighbour of the page now
    // shown would get null and fail the step checks.
    std::shared_ptr<Screen> pageBefore(PageViewController&, const std::shared_ptr<Screen>& page) override {
        return page == target ? before : nullptr;
    }
    std::shared_ptr<Screen> pageAfter(PageViewController&, const std::shared_ptr<Screen>& page) override {
        return page == target ? after : nullptr;
    }

    std::vector<Step> steps;
    // The page whose neighbours are known; a null before or after means there is none on that
    // side.
    std::shared_ptr<Screen> target;
    std::shared_ptr<Screen> before;
    std::shared_ptr<Screen> after;
};

class PagerReplaceTest : public ::testing::Test {
protected:
    // The queue belongs to the fixture, so TearDown has to unhook it before the fixture is
    // destroyed, or a dangling pointer would stay behind.
    void SetUp() override { platform::setMainQueue(&queue); }
    void TearDown() override { platform::setMainQueue(nullptr); }

    // Gives a pager that already shows a page and has an empty log, so the steps a test counts are
    // those of its own call.
    std::shared_ptr<RecordingPager> makePager(PageViewController::TransitionStyle style) {
        auto pager = std::make_shared<RecordingPager>(style);
        // The pager is its own data source through a plain pointer, which adds no owner; the
        // expiry check further down depends on that.
        pager->dataSource = pager.get();
        pager->target = wanted;
        pager->before = neighbourBefore;
        pager->after = neighbourAfter;
        pager->setViewControllers({shown}, Direction::Forward, false, {});
        // Runs whatever the first change queued, so it cannot mix with the work a test queues
        // later.
        queue.runPending();
        pager->steps.clear();
        return pager;
    }

    platform::ManualMainQueue queue;
    std::shared_ptr<Screen> shown = std::make_shared<Screen>();
    std::shared_ptr<Screen> wanted = std::make_shared<Screen>();
    std::shared_ptr<Screen> neighbourBefore = std::make_shared<Screen>();
    std::shared_ptr<Screen> neighbourAfter = std::make_shared<Screen>();
    std::vector<bool> finished;
    // Each call adds one entry, so comparing with {true} checks both the flag and that the
    // completion ran exactly once. The callback points into the fixture and must not outlive it.
    PageViewController::Completion record() {
        return [this](bool flag) { finished.push_back(flag); };
    }
};

}  // namespace

TEST_F(PagerReplaceTest, EmptyListCallsCompletionWithFalseAndKeepsThePages) {
    // An empty list has to give the same result whether or not the cache is to be invalidated.
    for (bool invalidate : {false, true}) {
        auto pager = makePager(PageViewController::TransitionStyle::Scroll);
        finished.clear();
        app::setViewControllers(pager, {}, Direction::Forward, invalidate, true, record());
        queue.runPending();
        EXPECT_EQ(finished, std::vector<bool>{false}) << "invalidateCache " << invalidate;
        EXPECT_TRUE(pager->steps.empty());
        ASSERT_EQ(pager->viewControllers().size(), 1u);
        EXPECT_EQ(pager->viewControllers().front(), shown);
    }
}

TEST_F(PagerReplaceTest, ScrollPagerStepsThroughTheNeighbourThenAnimatesOnce) {
    struct Case {
        Direction direction;
        std::shared_ptr<Screen> neighbour;
    };
    // The stopover lies on the side the move comes from: going forward the pager first jumps to
    // the page before the wanted one, so the animated step still runs forward. In reverse it is
    // the page after.
    for (const Case& c : {Case{Direction::Forward, neighbourBefore}, Case{Direction::Reverse, neighbourAfter}}) {
        auto pager = makePager(PageViewController::TransitionStyle::Scroll);
        finished.clear();
        app::setViewControllers(pager, {wanted}, c.direction, true, true, record());
        // Checked before the queue runs: the jump to the neighbour happens within the call, and
        // the animated step is still waiting.
        ASSERT_EQ(pager->steps.size(), 1u);
        EXPECT_EQ(pager->steps[0].first, c.neighbour);
        EXPECT_FALSE(pager->steps[0].animated);
        EXPECT_TRUE(finished.empty()) << "the completion waits for the second step";
        queue.runPending();
        ASSERT_EQ(pager->steps.size(), 2u);
        EXPECT_EQ(pager->steps[1].first, wanted);
        EXPECT_EQ(pager->steps[1].direction, c.direction);
        EXPECT_TRUE(pager->steps[1].animated);
        EXPECT_EQ(finished, std::vector<bool>{true});
        EXPECT_EQ(pager->viewControllers().front(), wanted);
    }
}

TEST_F(PagerReplaceTest, WithoutNeighbourThePagesComeWithoutAnimation) {
    auto pager = makePager(PageViewController::TransitionStyle::Scroll);
    // With no page to stop over at, a single step is made, and it is not animated although
    // animation was asked for.
    pager->before = nullptr;
    app::setViewControllers(pager, {wanted}, Direction::Forward, true, true, record());
    queue.runPending();
    ASSERT_EQ(pager->steps.size(), 1u);
    EXPECT_EQ(pager->steps[0].first, wanted);
    EXPECT_FALSE(pager->steps[0].animated);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(PagerReplaceTest, WithoutDataSourceThereIsNoNeighbour) {
    auto pager = makePager(PageViewController::TransitionStyle::Scroll);
    // The neighbours are still set, but nobody can be asked for them, so this ends like a missing
    // neighbour.
    pager->dataSource = nullptr;
    app::setViewControllers(pager, {wanted}, Direction::Forward, true, true, record());
    queue.runPending();
    ASSERT_EQ(pager->steps.size(), 1u);
    EXPECT_FALSE(pager->steps[0].animated);
}

TEST_F(PagerReplaceTest, PageCurlOrNoInvalidateSetsThePagesOnceAsAsked) {
    struct Case {
        PageViewController::TransitionStyle style;
        bool invalidate;
    };
    // The two-step way needs both a scroll pager and invalidateCache; each case here lacks one of
    // the two.
    for (const Case& c : {Case{PageViewController::TransitionStyle::PageCurl, true},
                          Case{PageViewController::TransitionStyle::Scroll, false}}) {
        auto pager = makePager(c.style);
        finished.clear();
        app::setViewControllers(pager, {wanted}, Direction::Reverse, c.invalidate, true, record());
        queue.runPending();
        ASSERT_EQ(pager->steps.size(), 1u);
        EXPECT_EQ(pager->steps[0].first, wanted);
        EXPECT_EQ(pager->steps[0].direction, Direction::Reverse);
        EXPECT_TRUE(pager->steps[0].animated);
        EXPECT_EQ(finished, std::vector<bool>{true});
    }
}

TEST_F(PagerReplaceTest, APagerGoneBeforeTheSecondStepNeverCallsTheCompletion) {
    auto pager = makePager(PageViewController::TransitionStyle::Scroll);
    std::weak_ptr<RecordingPager> weak = pager;
    app::setViewControllers(pager, {wanted}, Direction::Forward, true, true, record());
    // The first step is done and the second is queued. Dropping this last owner must destroy the
    // pager at once.
    pager.reset();
    EXPECT_TRUE(weak.expired()) << "the continuation must not keep the pager alive";
    // The queued step still runs, finds its pager gone and ends without reporting.
    queue.runPending();
    EXPECT_TRUE(finished.empty());
}

TEST(ScreenLookupTest, ContentViewController) {
    auto plain = std::make_shared<Screen>();
    EXPECT_EQ(app::contentViewController(plain), plain);

    auto top = std::make_shared<Screen>();
    // Root and top are different screens, so answering with the root would fail.
    auto navigation = platform::NavigationController::create(std::make_shared<Screen>());
    navigation->pushViewController(top, false);
    EXPECT_EQ(app::contentViewController(navigation), top);

    // An empty stack has no content yet: the controller answers itself instead of failing.
    auto empty = platform::NavigationController::create();
    EXPECT_EQ(app::contentViewController(empty), empty);
    EXPECT_EQ(app::contentViewController(nullptr), nullptr);
}

TEST(ScreenLookupTest, TopMostFollowsPresentedNavigationAndTabs) {
    auto plain = std::make_shared<Screen>();
    EXPECT_EQ(app::topMostViewController(plain), plain);

    // A tab bar whose selected tab is a navigation controller presenting an alert.
    auto reading = std::make_shared<Screen>();
    auto navigation = platform::NavigationController::create(reading);
    auto alert = std::make_shared<platform::AlertController>();
    // The way down is tabs, navigation, reading, alert: containment first, then the presentation
    // by the innermost screen.
    reading->present(alert, false);
    auto tabs = std::make_shared<platform::TabBarController>();
    tabs->setViewControllers({std::make_shared<Screen>(), navigation});
    tabs->setSelectedIndex(1);
    EXPECT_EQ(app::topMostViewController(tabs), alert);

    // With no selected tab to enter, the search stops at the tab bar itself, as it does at an
    // empty navigation stack.
    tabs->setSelectedIndex(-1);
    EXPECT_EQ(app::topMostViewController(tabs), tabs);
    auto empty = platform::NavigationController::create();
    EXPECT_EQ(app::topMostViewController(empty), empty);

    // Presentation wins over containment, and is followed to its end.
    auto sheet = std::make_shared<Screen>();
    auto over = std::make_shared<Screen>();
    tabs->present(sheet, false);
    sheet->present(over, false);
    EXPECT_EQ(app::topMostViewController(tabs), over);
}

TEST(OrientationTest, MasksAndDescriptions) {
    struct Case {
        int value;
        unsigned mask;
        const char16_t* text;
    };
    // The masks are bit sets: 2 is bit 1, and 24 is 8 + 16, bits 3 and 4. Upside down shares the
    // portrait mask, and values outside 1 to 4 get the landscape mask with the text "unknown".
    const Case cases[] = {
        {0, 24, u"unknown"},         {1, 2, u"portrait"},      {2, 2, u"portraitUpsideDown"},
        {3, 24, u"landscapeRight"}, {4, 24, u"landscapeLeft"}, {5, 24, u"unknown"},
        {-1, 24, u"unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::orientationToMask(c.value), c.mask) << c.value;
        EXPECT_EQ(app::orientationDescription(c.value), common::String(c.text)) << c.value;
    }
}

TEST(OrientationTest, AlertsKeepTheStatusBarOrientation) {
    int statusBar = 1;
    // The policy holds a reference to the local statusBar, so it must be removed before this test
    // returns.
    app::installAlertOrientationPolicy([&statusBar] { return statusBar; });
    platform::AlertController alert;
    EXPECT_FALSE(alert.shouldAutorotate());
    EXPECT_EQ(alert.supportedInterfaceOrientations(), 2u);
    statusBar = 3;  // asked afresh each time
    EXPECT_EQ(alert.supportedInterfaceOrientations(), 24u);
    // Empty functions bring back the default, under which an alert may rotate.
    platform::AlertController::setOrientationPolicy({}, {});
    EXPECT_TRUE(alert.shouldAutorotate());
}

TEST(ImageExtensionsTest, SetImageColorMakesATemplateAndTints) {
    platform::ImageView view;
    view.image = std::make_shared<platform::Image>(2, 2);
    app::setImageColor(view, platform::Color::white());
    ASSERT_TRUE(view.image);
    EXPECT_EQ(view.image->renderingMode(), platform::Image::RenderingMode::Template);
    EXPECT_EQ(view.tintColor, platform::Color::white());

    // Without an image the tint is still set, and no image is created.
    platform::ImageView empty;
    app::setImageColor(empty, platform::Color::black());
    EXPECT_FALSE(empty.image);
    EXPECT_EQ(empty.tintColor, platform::Color::black());
}

TEST(ImageExtensionsTest, AppIconTakesTheLastNameOfTheIconList) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("kav-icons-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A 1x1 PNG.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
        0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The unnamed stream closes at the end of this statement, so the file is complete before an
    // icon is loaded from it.
    std::ofstream(folder / "AppIcon60x60.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    platform::Image::setResourceFolder(folder);

    using platform::Value;
    using platform::ValueDictionary;
    using platform::ValueList;
    // Takes any value as the file list, so a case can also pass something that is not a list.
    auto info = [](Value files) {
        return ValueDictionary{
            {u"CFBundleIcons", Value(ValueDictionary{{u"CFBundlePrimaryIcon",
                                                      Value(ValueDictionary{{u"CFBundleIconFiles", files}})}})}};
    };
    // Only the 60x60 file exists, so this succeeds by the last name; the next case swaps the roles
    // and shows that an earlier name is no fallback.
    EXPECT_TRUE(app::appIcon(info(Value(ValueList{Value(u"AppIcon20x20"), Value(u"AppIcon60x60")}))));
    EXPECT_FALSE(app::appIcon(info(Value(ValueList{Value(u"AppIcon60x60"), Value(u"Missing")})))) << "last entry";
    EXPECT_FALSE(app::appIcon(info(Value(ValueList{})))) << "empty list";
    EXPECT_FALSE(app::appIcon(info(Value(u"AppIcon60x60")))) << "not a list";
    EXPECT_FALSE(app::appIcon(ValueDictionary{})) << "no icons";
    EXPECT_FALSE(app::appIcon(info(Value(ValueList{Value(u"../AppIcon60x60")})))) << "names stay in the folder";

    // Stop images from looking in the folder before it is deleted.
    platform::Image::setResourceFolder(std::nullopt);
    std::filesystem::remove_all(folder);
}
