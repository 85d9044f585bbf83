// The tab container in a real window: run under `xvfb-run -a`; skips without a display. A
// chapter page loads in WebKit; a click through the display server on a tab button shows the
// tab's page.
#include "TabTestSupport.h"

#include "books/BookManager.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"
#include "webpanes/WebPaneViewController.h"

#include <gtk/gtk.h>

#include <string>

namespace {

// Searches depth first and tests the widget itself before its children, so the first match in tree
// order wins. A null widget gives null. GTK answers a widget's type name when no name was set, so
// the comparison has a string to work with.
GtkWidget* tabWindowDescendantNamed(GtkWidget* widget, const std::string& name) {
    if (!widget) return nullptr;
    if (name == gtk_widget_get_name(widget)) return widget;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = tabWindowDescendantNamed(child, name)) return found;
    }
    return nullptr;
}

// Whether there is a display is found out once for the suite and kept in sDisplay. SetUp and
// TearDown both look at it, so a test without a display neither builds nor takes down the tab
// fixture.
class TabWindowTest : public tabtest::TabFixture {
protected:
    static void SetUpTestSuite() {
        TabFixture::SetUpTestSuite();
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        TabFixture::SetUp();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after SetUp has skipped. The base SetUp did not run in
        // that case, so its TearDown is left out too.
        if (!sDisplay) return;
        // The tests clear the web view factory through a static call, which would outlast the test
        // object, so the fakes go back in before the base fixture ends.
        installFakeViews();
        TabFixture::TearDown();
    }
    static bool sDisplay;
};
bool TabWindowTest::sDisplay = false;

TEST_F(TabWindowTest, TheTabContainerShowsAChapterPageWhosePaneLoadsTheChapter) {
    // With an empty factory the panes get the real WebKit view, where the other tab tests use a
    // fake.
    app::WebPaneViewController::setWebViewFactory({});
    tabs->gotoViewAtReference(0, u"", false);
    queue().runPending();
    auto page = tabs->pager()->currentPageView();
    ASSERT_TRUE(page);
    // The page holds its pane weakly; the locked pointer keeps the pane alive while the wait below
    // polls it.
    auto pane = page->webPaneView1.lock();
    ASSERT_TRUE(pane);
    {
        // The window has a scope of its own, so it is destroyed before the queue is run for the
        // last time.
        platform::GtkScreenWindow window(tabs);
        window.show();
        // WebKit finishes a load through the main loop, so events must be processed while waiting;
        // a plain check here would come too early.
        EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return pane->webViewLoaded(); }, 20000))
            << "the chapter page loads in the pane's web view";
        EXPECT_NE(window.contentWidget(*page), nullptr);
        EXPECT_EQ(window.visiblePageWidget(*tabs->pager()), window.contentWidget(*page));
    }
    queue().runPending();
}

// The neighbour the carousel drew before its view had loaded is turned to: its pane's web view,
// loaded as a neighbour's, is drawn inside the page shown, not left out of the window.
TEST_F(TabWindowTest, AChapterTurnShowsTheNeighbourHeldWithItsPaneDrawnInThePage) {
    app::WebPaneViewController::setWebViewFactory({});
    tabs->gotoViewAtReference(0, u"", false);
    queue().runPending();
    {
        platform::GtkScreenWindow window(tabs);
        window.show();
        // The pager must have settled before pages are counted, or pages built for the first
        // showing would be counted as the turn's.
        ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return window.pagerSettled(*tabs->pager()); }));
        const auto made = app::BasePageViewController::madeCount();
        tabs->gotoViewAtReference(1, u"", false);
        auto page = tabs->pager()->currentPageView();
        ASSERT_TRUE(page);
        // Only the difference counts: if 3 pages had been made before the turn, there must be 4
        // after it.
        EXPECT_EQ(app::BasePageViewController::madeCount() - made, 1u) << "the neighbour held is shown, one page built";
        auto pane = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock());
        ASSERT_TRUE(pane);
        EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return pane->webViewLoaded(); }, 20000));
        // The cast gives null for any other kind of view, so it also proves that the pane runs on
        // WebKit.
        auto* engine = dynamic_cast<platform::WebKitWebView*>(pane->webView());
        ASSERT_TRUE(engine);
        auto* web = static_cast<GtkWidget*>(platform::widgetOf(*engine));
        EXPECT_TRUE(gtk_widget_is_ancestor(web, static_cast<GtkWidget*>(window.contentWidget(*page))));
        // Being in the widget tree is not enough to be drawn. GTK maps and sizes a widget in a
        // later pass of the main loop, hence the wait for a mapped view wider than zero.
        EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil(
            [web] { return gtk_widget_get_mapped(web) && gtk_widget_get_width(web) > 0; }))
            << "the page shown draws its text";
    }
    queue().runPending();
}

TEST_F(TabWindowTest, AClickOnATabButtonShowsThatTabsPage) {
    // A display alone does not mean that input can be sent to it, so this test has a second reason
    // to skip.
    if (auto missing = platform::testsupport::inputWindowTestUnavailable(true)) GTEST_SKIP() << *missing;
    tabtest::GenesisTabs bookTabs(collection);
    tabs->bookChanged(collection, bookTabs.genesis);
    tabs->gotoViewAtReference(0, u"", false);
    queue().runPending();
    platform::GtkScreenWindow window(tabs);
    window.show();
    std::string why;
    auto driver = platform::testsupport::ownWindowDriver(window, why);
    ASSERT_TRUE(driver) << why;
    ASSERT_TRUE(driver->focus());
    auto* root = static_cast<GtkWidget*>(window.nativeWindow());
    GtkWidget* button = tabWindowDescendantNamed(root, "tabButton_1");
    ASSERT_TRUE(button) << "the notes tab's button is drawn";
    // A button has no width until it is laid out, and the click point worked out before that would
    // not be its centre.
    ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([button] { return gtk_widget_get_width(button) > 0; }));
    double x = 0;
    double y = 0;
    // Takes the button's centre to the root's coordinates: in a button of 80 by 40 the point (40,
    // 20) is moved by the button's offset within the root. The call answers false if the two
    // widgets share no ancestor.
    ASSERT_TRUE(gtk_widget_translate_coordinates(button, root, gtk_widget_get_width(button) / 2.0,
                                                 gtk_widget_get_height(button) / 2.0, &x, &y));
    ASSERT_TRUE(driver->click(static_cast<int>(x), static_cast<int>(y)));
    EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([this] { return tabs->getSelectedTabNumber() == 1; }));
    // Tab number 1 is entry 0 here, because the chapter page is held apart in pageViewController
    // and is not in this list.
    auto notes = tabs->tabPageViewControllers[0]->getView();
    GtkWidget* notesWidget = static_cast<GtkWidget*>(window.contentWidget(*notes));
    ASSERT_TRUE(notesWidget);
    GtkWidget* stack = gtk_widget_get_parent(notesWidget);
    // The type is checked before the cast to a stack, which the next check relies on.
    ASSERT_TRUE(stack && GTK_IS_STACK(stack));
    EXPECT_EQ(gtk_stack_get_visible_child(GTK_STACK(stack)), notesWidget) << "the notes tab is shown";
    // Were both tabs to share one widget, the check above would prove nothing.
    EXPECT_NE(window.contentWidget(*tabs->pageViewController->getView()), notesWidget);
    queue().runPending();
}

}  // namespace
