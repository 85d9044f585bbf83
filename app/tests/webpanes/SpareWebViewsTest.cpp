// The web views let go by panes that went, held a moment for the next pane, in virtual time:
// the newest is taken first, at most Capacity are held, each goes after Life, and a view held
// comes back as a view made now would be (no user scripts, the page's own scripts allowed).
#include "webpanes/SpareWebViews.h"

#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/web/FakeWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using app::SpareWebViews;
using platform::FakeWebView;

class SpareWebViewsTest : public testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        SpareWebViews::shared().clear();
    }
    void TearDown() override {
        SpareWebViews::shared().clear();
        platform::setMainQueue(nullptr);
    }
    /// A view as a pane leaves it: its scripts added, the page's own scripts off.
    FakeWebView* putUsedView() {
        auto view = std::make_unique<FakeWebView>();
        view->addUserScript(u"window.kav = 1;");
        view->setPageScriptsEnabled(false);
        FakeWebView* raw = view.get();
        SpareWebViews::shared().put(std::move(view));
        return raw;
    }

    platform::ManualMainQueue queue;
};

TEST_F(SpareWebViewsTest, TheNewestIsTakenFirstAsAViewMadeNow) {
    FakeWebView* older = putUsedView();
    FakeWebView* newer = putUsedView();
    auto taken = SpareWebViews::shared().take();
    ASSERT_EQ(taken.get(), newer);
    EXPECT_TRUE(newer->userScripts().empty()) << "the next pane adds its own";
    EXPECT_TRUE(newer->pageScriptsEnabled);
    EXPECT_EQ(SpareWebViews::shared().take().get(), older);
    EXPECT_FALSE(SpareWebViews::shared().take()) << "none left";
    SpareWebViews::shared().put(nullptr);
    EXPECT_EQ(SpareWebViews::shared().size(), 0u);
}

TEST_F(SpareWebViewsTest, AtMostCapacityAreHeldAndEachGoesAfterItsLife) {
    std::vector<FakeWebView*> put;
    for (std::size_t i = 0; i <= SpareWebViews::Capacity; ++i) put.push_back(putUsedView());
    EXPECT_EQ(SpareWebViews::shared().size(), SpareWebViews::Capacity) << "the oldest went";
    EXPECT_EQ(SpareWebViews::shared().take().get(), put.back());

    queue.advance(SpareWebViews::Life / 2);
    FakeWebView* later = putUsedView();
    queue.advance(SpareWebViews::Life / 2);
    EXPECT_EQ(SpareWebViews::shared().size(), 1u) << "those held a whole life went";
    EXPECT_EQ(SpareWebViews::shared().take().get(), later);

    // A view taken and held again lives a whole life from then: its first put does not end it.
    putUsedView();
    queue.advance(SpareWebViews::Life / 2);
    SpareWebViews::shared().put(SpareWebViews::shared().take());
    queue.advance(SpareWebViews::Life / 2);
    EXPECT_EQ(SpareWebViews::shared().size(), 1u);
    queue.advance(SpareWebViews::Life / 2);
    EXPECT_EQ(SpareWebViews::shared().size(), 0u);
}

}  // namespace
