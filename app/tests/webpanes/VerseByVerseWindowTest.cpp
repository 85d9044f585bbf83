// The verse-by-verse page in a real window with WebKit: a click on a pane's block, through the
// page's own script and link code, opens the collection list for that pane. Skips without a display.
#include "../support/ReaderPagesFixture.h"

#include "layouts/LayoutSelectorViewController.h"
#include "webpanes/VerseByVerseViewController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"

namespace {

using VerseByVerseWindowTest = readerpages::WindowFixture<readerpages::ReaderPagesFixture>;

TEST_F(VerseByVerseWindowTest, AClickedBlockOpensTheCollectionListForItsPane) {
    auto layoutScreen = std::make_shared<platform::Screen>();
    auto page = std::make_shared<app::VerseByVerseViewController>();
    page->parentVC = layoutScreen;
    auto stack = platform::NavigationController::create(page);
    {
        platform::GtkScreenWindow window(stack);
        window.show();
        ASSERT_NE(page->mPaneWebView(), nullptr);
        bool loaded = false;
        page->mPaneWebView()->setLoadFinished([&] { loaded = true; });
        page->displayContent();
        ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return loaded; }, GuardMilliseconds));
        page->mPaneWebView()->evaluateScript(u"document.querySelector('#bc1').click(); 1");
        ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil(
            [&] { return layoutScreen->presentedScreen() != nullptr; }, GuardMilliseconds));
        auto list = std::dynamic_pointer_cast<app::LayoutSelectorViewController>(layoutScreen->presentedScreen());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->index, 1);
        EXPECT_EQ(list->selectedBookCollectionId, u"C02");
        layoutScreen->dismiss(false);
    }
    queue().runPending();
}

}  // namespace
