// Which screen gets a gesture: the screen shown first, then its containers outwards.
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/GestureRouter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

/// Records the gestures it gets and answers them as told.
class RecordingScreen : public Screen {
public:
    explicit RecordingScreen(std::string name, bool takes = true) : name(std::move(name)), takes(takes) {}
    bool didSwipe(SwipeDirection direction) override { return record("swipe " + std::string(swipeDirectionName(direction))); }
    bool didEdgePan() override { return record("edge-pan"); }
    bool pageKey(PageKey key) override { return record("page-key " + std::string(pageKeyName(key))); }
    bool didLongPress(Point point) override { return record("long-press " + std::to_string(int(point.x))); }
    bool didTap(Point point) override { return record("tap " + std::to_string(int(point.x))); }
    bool didDoubleTap(Point point) override { return record("double-tap " + std::to_string(int(point.x))); }
    bool pinchBegan(double) override { return record("pinch-began"); }
    bool pinchChanged(double scale) override { return record("pinch-changed " + std::to_string(scale).substr(0, 4)); }
    bool pinchEnded(double scale) override { return record("pinch-ended " + std::to_string(scale).substr(0, 4)); }
    bool pinchReset() override { return record("pinch-reset"); }
    bool takeKeyboard() override { return record("keyboard"); }

    bool record(const std::string& gesture) {
        got.push_back(gesture);
        return takes;
    }

    std::string name;
    bool takes;
    std::vector<std::string> got;
};

/// Pages 0..n-1 in a row.
class RowOfPages : public PageViewController::DataSource {
public:
    explicit RowOfPages(std::vector<std::shared_ptr<Screen>> pages) : pages(std::move(pages)) {}
    std::shared_ptr<Screen> pageBefore(PageViewController&, const std::shared_ptr<Screen>& page) override {
        auto i = indexOf(page);
        return i > 0 ? pages[i - 1] : nullptr;
    }
    std::shared_ptr<Screen> pageAfter(PageViewController&, const std::shared_ptr<Screen>& page) override {
        auto i = indexOf(page);
        return i >= 0 && i + 1 < static_cast<int>(pages.size()) ? pages[i + 1] : nullptr;
    }
    int indexOf(const std::shared_ptr<Screen>& page) const {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i] == page) return static_cast<int>(i);
        }
        return -1;
    }
    std::vector<std::shared_ptr<Screen>> pages;
};

class GestureRoutingTest : public ::testing::Test {
protected:
    void SetUp() override { setMainQueue(&queue); }
    void TearDown() override { setMainQueue(nullptr); }
    ManualMainQueue queue;
};

TEST_F(GestureRoutingTest, TheScreenShownIsAskedFirstThenItsContainers) {
    auto bottom = std::make_shared<RecordingScreen>("bottom");
    auto top = std::make_shared<RecordingScreen>("top", false);
    auto navigation = NavigationController::create(bottom);
    navigation->pushViewController(top, false);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({navigation});
    tabs->setSelectedIndex(0);

    auto shown = GestureRouter::shownScreens(tabs);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], top);
    EXPECT_EQ(shown[1], navigation);
    EXPECT_EQ(shown[2], tabs);

    GestureRouter router(tabs);
    EXPECT_FALSE(router.swipe(SwipeDirection::Left, false)) << "the top screen declines, the containers do not take it";
    EXPECT_EQ(top->got, (std::vector<std::string>{"swipe left"}));
    EXPECT_TRUE(bottom->got.empty()) << "a screen under the top of the stack is not shown";

    top->takes = true;
    EXPECT_TRUE(router.pageKey(PageKey::PageDown));
    EXPECT_EQ(top->got.back(), "page-key page-down");
    EXPECT_NE(router.lastScreenName().find("RecordingScreen"), std::string::npos) << router.lastScreenName();
}

TEST_F(GestureRoutingTest, APresentedScreenTakesTheGesturesOfThoseUnderIt) {
    auto root = std::make_shared<RecordingScreen>("root");
    auto sheet = std::make_shared<RecordingScreen>("sheet");
    root->present(sheet, false);
    GestureRouter router(root);
    EXPECT_TRUE(router.longPress([](const Screen&) { return Point{7, 8}; }));
    EXPECT_TRUE(router.tap([](const Screen&) { return Point{3, 4}; }));
    EXPECT_TRUE(router.doubleTap([](const Screen&) { return Point{5, 6}; }));
    EXPECT_TRUE(router.edgePan());
    EXPECT_EQ(sheet->got, (std::vector<std::string>{"long-press 7", "tap 3", "double-tap 5", "edge-pan"}));
    EXPECT_TRUE(root->got.empty());

    sheet->takes = false;
    EXPECT_TRUE(router.edgePan()) << "declined by the sheet, taken by the screen under it";
    EXPECT_EQ(root->got, (std::vector<std::string>{"edge-pan"}));
}

// What covered the screens goes: the screens shown are offered the keyboard, innermost first,
// but none that a presented screen still covers (a popover closed as another screen opens).
TEST_F(GestureRoutingTest, TheKeyboardGoesBackToTheScreensShownButNoneUnderAPresentedOne) {
    auto page = std::make_shared<RecordingScreen>("page", false);
    auto reading = std::make_shared<RecordingScreen>("reading");
    auto pager = std::make_shared<PageViewController>();
    pager->setViewControllers({page}, PageViewController::Direction::Forward, false);
    auto navigation = NavigationController::create(pager);
    GestureRouter router(navigation);
    EXPECT_FALSE(router.keyboardBack()) << "no screen shown takes it";
    EXPECT_EQ(page->got, (std::vector<std::string>{"keyboard"}));

    navigation->pushViewController(reading, false);
    EXPECT_TRUE(router.keyboardBack());
    EXPECT_EQ(reading->got, (std::vector<std::string>{"keyboard"}));

    auto sheet = std::make_shared<RecordingScreen>("sheet", false);
    reading->present(sheet, false);
    EXPECT_FALSE(router.keyboardBack()) << "the screen under the sheet stays without it";
    EXPECT_EQ(sheet->got, (std::vector<std::string>{"keyboard"}));
    EXPECT_EQ(reading->got.size(), 1u);
}

TEST_F(GestureRoutingTest, EachScreenGetsThePointInItsOwnContent) {
    auto page = std::make_shared<RecordingScreen>("page", false);
    auto navigation = NavigationController::create(page);
    GestureRouter router(navigation);
    std::vector<const Screen*> asked;
    router.longPress([&asked](const Screen& screen) {
        asked.push_back(&screen);
        return Point{10, 20};
    });
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], page.get());
    EXPECT_EQ(asked[1], navigation.get());
}

TEST_F(GestureRoutingTest, APinchStaysWithTheScreenThatTookItsBeginning) {
    auto page = std::make_shared<RecordingScreen>("page");
    auto navigation = NavigationController::create(page);
    GestureRouter router(navigation);
    EXPECT_TRUE(router.pinchBegan());
    auto other = std::make_shared<RecordingScreen>("other");
    navigation->pushViewController(other, false);
    EXPECT_TRUE(router.pinchChanged(1.21));
    EXPECT_TRUE(router.pinchEnded(1.21));
    EXPECT_EQ(page->got, (std::vector<std::string>{"pinch-began", "pinch-changed 1.21", "pinch-ended 1.21"}));
    EXPECT_TRUE(other->got.empty());
    EXPECT_FALSE(router.pinchChanged(2)) << "no pinch after its end";

    EXPECT_TRUE(router.pinchStep(0.5));
    EXPECT_EQ(other->got, (std::vector<std::string>{"pinch-began", "pinch-changed 0.50", "pinch-ended 0.50"}));
    EXPECT_TRUE(router.pinchReset());

    other->takes = false;
    page->got.clear();
    EXPECT_FALSE(router.pinchStep(2)) << "nobody takes it";
    EXPECT_EQ(other->got.back(), "pinch-began");
}

TEST_F(GestureRoutingTest, APagerTurnsOnKeySwipesButLeavesPointerSwipesAlongItToItsCarousel) {
    std::vector<std::shared_ptr<Screen>> pages{std::make_shared<RecordingScreen>("0", false),
                                               std::make_shared<RecordingScreen>("1", false)};
    RowOfPages row(pages);
    auto pager = std::make_shared<PageViewController>();
    pager->dataSource = &row;
    pager->setViewControllers({pages[0]}, PageViewController::Direction::Forward, false);
    GestureRouter router(pager);

    auto& page = static_cast<RecordingScreen&>(*pages[0]);
    EXPECT_FALSE(router.swipe(SwipeDirection::Left, true));
    EXPECT_EQ(pager->viewControllers().front(), pages[0]);
    EXPECT_TRUE(page.got.empty()) << "the carousel turns it";
    EXPECT_FALSE(router.swipe(SwipeDirection::Up, true));
    EXPECT_EQ(page.got, (std::vector<std::string>{"swipe up"})) << "across the pager the page is asked";

    EXPECT_TRUE(router.swipe(SwipeDirection::Left, false));
    EXPECT_EQ(pager->viewControllers().front(), pages[1]);
    EXPECT_FALSE(router.swipe(SwipeDirection::Left, false)) << "no page after the last";
    EXPECT_FALSE(router.swipe(SwipeDirection::Up, false)) << "across a sideways pager";
    EXPECT_TRUE(router.swipe(SwipeDirection::Right, false));
    EXPECT_EQ(pager->viewControllers().front(), pages[0]);

    auto vertical = std::make_shared<PageViewController>(PageViewController::TransitionStyle::Scroll,
                                                         PageViewController::NavigationOrientation::Vertical);
    vertical->dataSource = &row;
    vertical->setViewControllers({pages[0]}, PageViewController::Direction::Forward, false);
    EXPECT_FALSE(vertical->didSwipe(SwipeDirection::Left));
    EXPECT_TRUE(vertical->didSwipe(SwipeDirection::Up));
    EXPECT_EQ(vertical->viewControllers().front(), pages[1]);
    queue.runPending();
}

TEST_F(GestureRoutingTest, NoScreensNoGesture) {
    GestureRouter router(nullptr);
    EXPECT_TRUE(GestureRouter::shownScreens(nullptr).empty());
    EXPECT_FALSE(router.swipe(SwipeDirection::Left, false));
    EXPECT_FALSE(router.pinchBegan());
    EXPECT_EQ(router.lastScreenName(), "");
}

}  // namespace
}  // namespace platform
