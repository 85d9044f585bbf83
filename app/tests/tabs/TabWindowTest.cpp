// Shows a chapter page in a real window with WebKit: run under `xvfb-run -a`; skips without a display.
#include "../support/ChapterPageFixture.h"

#include "tabs/TabPageViewController.h"
#include "tabs/TabViewController.h"
#include "books/BookManager.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"

namespace {

class TabWindowTest : public testsupport::ChapterPageFixture {
protected:
    static void SetUpTestSuite() {
        ChapterPageFixture::SetUpTestSuite();
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        app::WebPaneViewController::setWebViewFactory({});
    }
    void TearDown() override {
        if (!sDisplay) return;
        installFakeViews();
        ChapterPageFixture::TearDown();
    }
    static bool sDisplay;
};
bool TabWindowTest::sDisplay = false;

TEST_F(TabWindowTest, TheTabContainerShowsAChapterPageWhosePaneLoadsTheChapter) {
    context()->getBookManager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, static_cast<int>(bookIndex),
                                                                              true, false);
    auto tabs = std::make_shared<app::TabViewController>();
    tabs->setRizezivorPageDelegate(reader);
    tabs->loadViewIfNeeded();
    tabs->gotoViewAtReference(0, u"", false);
    queue().runPending();
    auto page = tabs->pager()->currentPageView();
    ASSERT_TRUE(page);
    auto pane = page->webPaneView1.lock();
    ASSERT_TRUE(pane);
    {
        platform::GtkScreenWindow window(tabs);
        window.show();
        EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return pane->webViewLoaded(); }, 20000))
            << "the chapter page loads in the pane's web view";
        EXPECT_NE(window.contentWidget(*page), nullptr);
        EXPECT_EQ(window.visiblePageWidget(*tabs->pager()), window.contentWidget(*page));
    }
    queue().runPending();
}

}  // namespace
