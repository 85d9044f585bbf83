// Dragging the divider of a two-pane page: a press starts a drag only on the grip (edges
// included) and stops page turning meanwhile; the share of pane 2 follows the pointer across
// the page's height, or its width side by side; the release stores it under
// "lower-pane-percent", kept within its bounds; a cancelled drag puts everything back.
#include "../support/ChapterPageFixture.h"

#include "tabs/TabPageViewController.h"
#include "tabs/TabViewController.h"

namespace {

using platform::Point;

const app::TraitCollection kDividerPhoneSideways{app::InterfaceIdiom::Phone, app::SizeClass::Regular, app::SizeClass::Compact};
const app::TraitCollection kDividerDesktop{app::InterfaceIdiom::Pad, app::SizeClass::Regular, app::SizeClass::Regular};

/// The tab container of the page, remembering whether page turning is stopped.
class DividerTabs : public app::TabViewController {
public:
    void disablePageScrolling(bool disable) override {
        turningStopped = disable;
        TabViewController::disablePageScrolling(disable);
    }
    bool turningStopped = false;
};

class PageDividerTest : public testsupport::ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (!context()) return;
        defaults().remove(app::Constants::LowerPanePercent);
        tabs = std::make_shared<DividerTabs>();
        tabs->bookChanged(nullptr, nullptr);
        page = makeTwoCollectionPage(u"RUT", 1);
        page->tabPageDelegate = tabs;
    }
    void TearDown() override {
        if (context()) context()->setLowerPanePercent_percent_setPref(0.5, false);
        defaults().remove(app::Constants::LowerPanePercent);
        ChapterPageFixture::TearDown();
    }
    bool pageTurningStopped() const { return tabs->turningStopped; }
    static std::optional<double> storedShare() {
        auto stored = context()->getPreference_forKey(app::Constants::LowerPanePercent);
        return stored ? stored->real() : std::nullopt;
    }
    /// A press at the point, a move and a release at `to`.
    void drag(Point from, Point to) {
        page->touchesBegan(from);
        page->touchesMoved({(from.x + to.x) / 2, (from.y + to.y) / 2});
        page->touchesEnded(to);
    }

    std::shared_ptr<DividerTabs> tabs;
    std::shared_ptr<testsupport::TestPage> page;
};

TEST_F(PageDividerTest, APressStartsADragOnlyOnTheGripEdgesIncluded) {
    ASSERT_EQ(page->paneDividerButton->frame, page->paneFrames().dividerGrip);
    ASSERT_GT(page->paneDividerButton->frame.width * page->paneDividerButton->frame.height, 0);
    using Spot = Point (*)(const platform::Rect&);
    struct Case {
        const char* name;
        Spot at;
        bool starts;
    };
    const Case cases[] = {
        {"one point left of it", [](const platform::Rect& g) { return Point{g.x - 1, g.y + 5}; }, false},
        {"one point below it", [](const platform::Rect& g) { return Point{g.x + 5, g.y + g.height + 1}; }, false},
        {"on its left edge", [](const platform::Rect& g) { return Point{g.x, g.y + 5}; }, true},
        {"on its bottom right corner", [](const platform::Rect& g) { return Point{g.x + g.width, g.y + g.height}; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grip where the last release left it.
        const Point at = c.at(page->paneDividerButton->frame);
        page->touchesBegan(at);
        EXPECT_EQ(page->dividerMoveInProgress(), c.starts);
        EXPECT_EQ(pageTurningStopped(), c.starts);
        page->touchesEnded(at);
        EXPECT_FALSE(pageTurningStopped());
    }
    setLayout(app::Constants::SINGLE_PANE);
    const platform::Rect grip = page->paneDividerButton->frame;
    page->touchesBegan({grip.x + 5, grip.y + 5});
    EXPECT_FALSE(page->dividerMoveInProgress()) << "no drag outside the two-pane layout";
}

// The release a quarter of the page's height from its bottom gives pane 2 a quarter; moves on
// the way change the layout only, the release stores the share.
TEST_F(PageDividerTest, TheReleaseStoresTheShareBeyondThePointer) {
    const platform::Rect grip = page->paneDividerButton->frame;
    page->touchesBegan({grip.x + 5, grip.y + 5});
    page->touchesMoved({200, 700});
    EXPECT_DOUBLE_EQ(context()->getLowerPanePercent(), 0.125);
    EXPECT_FALSE(storedShare()) << "nothing stored before the release";
    page->touchesEnded({200, 600});
    EXPECT_DOUBLE_EQ(context()->getLowerPanePercent(), 0.25);
    EXPECT_EQ(storedShare(), 0.25);
    EXPECT_EQ(page->webPane2HeightConstraint.constant, 200) << "laid out at once";
    EXPECT_EQ(page->paneDividerButton->frame, page->paneFrames().dividerGrip) << "the grip moved with the divider";
    EXPECT_FALSE(page->dividerMoveInProgress());
    EXPECT_FALSE(pageTurningStopped());

    // A pointer beyond the page's edge leaves each pane a tenth at least.
    const platform::Rect moved = page->paneDividerButton->frame;
    drag({moved.x + 5, moved.y + 5}, {200, -50});
    EXPECT_EQ(storedShare(), 0.9);
    const platform::Rect top = page->paneDividerButton->frame;
    drag({top.x + 5, top.y + 5}, {200, 900});
    EXPECT_EQ(storedShare(), 0.1);
}

// Side by side the share is that of the width right of the pointer: on a phone held sideways
// (compact height) and on a tablet wider than high; a tablet upright goes by the height.
TEST_F(PageDividerTest, SideBySideTheShareFollowsTheWidth) {
    struct Case {
        const char* name;
        app::TraitCollection traits;
        double width, height;
        Point release;
        double share;
    };
    const Case cases[] = {
        {"phone sideways", kDividerPhoneSideways, 1000, 400, {750, 100}, 0.25},
        {"tablet sideways", kDividerDesktop, 1000, 600, {700, 450}, 0.3},
        {"tablet upright", kDividerDesktop, 600, 1000, {450, 700}, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->traitCollection = c.traits;
        page->view->frame = {0, 0, c.width, c.height};
        page->viewDidLayoutSubviews();
        const platform::Rect grip = page->paneDividerButton->frame;
        drag({grip.x + 2, grip.y + 2}, c.release);
        EXPECT_DOUBLE_EQ(context()->getLowerPanePercent(), c.share);
        EXPECT_EQ(storedShare(), c.share);
    }
}

// A drag the toolkit (or the reader's Escape) cancels ends: page turning comes back, the share
// goes back to what it was and nothing is stored; later moves move nothing.
TEST_F(PageDividerTest, ACancelledDragChangesNothing) {
    context()->setLowerPanePercent_percent_setPref(0.4, false);
    page->viewDidLayoutSubviews();
    const double before = page->webPane2HeightConstraint.constant;
    const platform::Rect grip = page->paneDividerButton->frame;
    page->touchesBegan({grip.x + 5, grip.y + 5});
    page->touchesMoved({200, 700});
    ASSERT_NE(page->webPane2HeightConstraint.constant, before);
    page->touchesCancelled();
    EXPECT_FALSE(page->dividerMoveInProgress());
    EXPECT_FALSE(pageTurningStopped());
    EXPECT_DOUBLE_EQ(context()->getLowerPanePercent(), 0.4);
    EXPECT_EQ(page->webPane2HeightConstraint.constant, before);
    page->touchesMoved({200, 100});
    page->touchesEnded({200, 100});
    EXPECT_DOUBLE_EQ(context()->getLowerPanePercent(), 0.4);
    EXPECT_FALSE(storedShare());
}

}  // namespace
