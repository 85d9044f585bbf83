// Draws screen models in a real GTK window: run under `xvfb-run -a`; skips without a display.
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NoCopyTextWidget.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/Screen.h"

#include <adwaita.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>

namespace platform {
namespace {

/// A screen whose content is a control: a window has one that can hold the keyboard (GTK 4.8
/// fails an assertion of its own when a popover without one opens over a window without one).
class ScreenWithControl : public Screen {
public:
    void* nativeContentWidget() override {
        if (!mButton) mButton = g_object_ref_sink(gtk_button_new_with_label("control"));
        return mButton;
    }
    ~ScreenWithControl() override {
        if (mButton) g_object_unref(mButton);
    }

private:
    GtkWidget* mButton = nullptr;
};

class GtkScreenWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sDisplay = testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        setMainQueue(&queue);
    }
    void TearDown() override { setMainQueue(nullptr); }

    static bool sDisplay;
    ManualMainQueue queue;
};
bool GtkScreenWindowTest::sDisplay = false;


bool near(const Color& a, const Color& b) {
    return std::abs(a.red - b.red) < 0.01 && std::abs(a.green - b.green) < 0.01 && std::abs(a.blue - b.blue) < 0.01;
}

// GTK is set up with the adaptive widgets' own theme (their empty GTK theme and their
// stylesheet) and leaves no theme in the environment that child processes inherit.
TEST_F(GtkScreenWindowTest, TheAdaptiveWidgetsStylesApplyAndNoThemeIsLeftInTheEnvironment) {
    EXPECT_EQ(g_getenv("GTK_THEME"), nullptr);
    gchar* theme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &theme, nullptr);
    EXPECT_STREQ(theme, "Adwaita-empty");
    g_free(theme);
    // Only the adaptive widgets' stylesheet makes a "title-1" label larger than a plain one.
    GtkWidget* plain = g_object_ref_sink(gtk_label_new("Genesis"));
    GtkWidget* title = g_object_ref_sink(gtk_label_new("Genesis"));
    gtk_widget_add_css_class(title, "title-1");
    int plainHeight = 0, titleHeight = 0;
    gtk_widget_measure(plain, GTK_ORIENTATION_VERTICAL, -1, nullptr, &plainHeight, nullptr, nullptr);
    gtk_widget_measure(title, GTK_ORIENTATION_VERTICAL, -1, nullptr, &titleHeight, nullptr, nullptr);
    EXPECT_GT(titleHeight, plainHeight * 3 / 2);
    g_object_unref(plain);
    g_object_unref(title);
}

TEST_F(GtkScreenWindowTest, HeaderBarShowsTheBarModel) {
    auto first = std::make_shared<Screen>();
    first->navigationItem().title = u"Books";
    auto second = std::make_shared<Screen>();
    second->navigationItem().title = u"Chapters";
    auto navigation = NavigationController::create(first);
    GtkScreenWindow window(navigation);
    window.show();
    navigation->pushViewController(second, false);

    const Color background{0.1, 0.2, 0.6, 1};
    const Color title{0.9, 0.8, 0.1, 1};
    auto& bar = navigation->navigationBar();
    bar.standardAppearance.configureWithOpaqueBackground();
    bar.standardAppearance.backgroundColor = background;
    bar.standardAppearance.titleTextAttributes.foregroundColor = title;
    bar.tintColor = Color::white();
    navigation->navigationBarDidChange();
    GtkScreenWindow::processEvents(100);

    EXPECT_EQ(window.headerTitle(*navigation), "Chapters");
    EXPECT_NE(window.headerBarCss(*navigation).find("background: " + background.toCss()), std::string::npos)
        << window.headerBarCss(*navigation);
    auto drawnTitle = window.headerTitleColor(*navigation);
    ASSERT_TRUE(drawnTitle);
    EXPECT_TRUE(near(*drawnTitle, title)) << "GTK draws the title in the model's colour";
    EXPECT_EQ(window.visiblePageWidget(*navigation), window.contentWidget(*second));

    navigation->popViewController(false);
    GtkScreenWindow::processEvents(50);
    EXPECT_EQ(window.headerTitle(*navigation), "Books");
    EXPECT_EQ(window.visiblePageWidget(*navigation), window.contentWidget(*first));
}

// The bar hidden in the model is not drawn, whatever its screen puts on it, and comes back
// when the model shows it again (a screen pushed over one that draws its own bar).
TEST_F(GtkScreenWindowTest, AHiddenBarIsNotDrawnEvenWithATitleOrItems) {
    auto own = std::make_shared<Screen>();
    own->navigationItem().title = u"Reading";
    own->navigationItem().rightBarButtonItem = std::make_shared<BarButtonItem>();
    auto navigation = NavigationController::create(own);
    GtkScreenWindow window(navigation);
    window.show();
    auto* content = static_cast<GtkWidget*>(window.contentWidget(*navigation));
    ASSERT_NE(content, nullptr);
    GtkWidget* header = gtk_widget_get_first_child(content);
    ASSERT_TRUE(GTK_IS_HEADER_BAR(header));
    EXPECT_TRUE(gtk_widget_get_visible(header));

    navigation->navigationBar().hidden = true;
    navigation->navigationBarDidChange();
    GtkScreenWindow::processEvents(20);
    EXPECT_FALSE(gtk_widget_get_visible(header)) << "hidden with a title and an item on it";
    auto pushed = std::make_shared<Screen>();
    pushed->navigationItem().title = u"History";
    navigation->pushViewController(pushed, false);
    GtkScreenWindow::processEvents(20);
    EXPECT_FALSE(gtk_widget_get_visible(header)) << "a push alone does not show it";

    navigation->navigationBar().hidden = false;
    navigation->navigationBarDidChange();
    GtkScreenWindow::processEvents(20);
    EXPECT_TRUE(gtk_widget_get_visible(header));
    EXPECT_EQ(window.headerTitle(*navigation), "History");
}

TEST_F(GtkScreenWindowTest, PagesOfScreensThatAreGoneAreDropped) {
    auto root = std::make_shared<Screen>();
    auto navigation = NavigationController::create(root);
    GtkScreenWindow window(navigation);
    for (int round = 0; round < 5; ++round) {
        auto pushed = std::make_shared<Screen>();
        pushed->navigationItem().title = common::String(u"Screen ") + common::String::number(round).view();
        navigation->pushViewController(pushed, false);
        EXPECT_EQ(window.visiblePageWidget(*navigation), window.contentWidget(*pushed));
        EXPECT_EQ(window.headerTitle(*navigation), pushed->navigationItem().title.toUtf8());
        navigation->popViewController(false);
    }
    navigation->pushViewController(std::make_shared<Screen>(), false);
    // The stack holds the root and the last screen only, whatever addresses were reused.
    auto* stack = gtk_widget_get_parent(static_cast<GtkWidget*>(window.visiblePageWidget(*navigation)));
    int pages = 0;
    for (GtkWidget* child = gtk_widget_get_first_child(stack); child; child = gtk_widget_get_next_sibling(child)) ++pages;
    EXPECT_EQ(pages, 2);
}

TEST_F(GtkScreenWindowTest, FontNamesFromThePublicationCannotBreakOutOfTheRule) {
    auto navigation = NavigationController::create(std::make_shared<Screen>());
    GtkScreenWindow window(navigation);
    navigation->navigationBar().standardAppearance.titleTextAttributes.font =
        Font{u"Evil\"; } window { background: red; } x {\"", 18};
    navigation->navigationBarDidChange();
    std::string css = window.headerBarCss(*navigation);
    EXPECT_EQ(css.find("window {"), std::string::npos) << css;
}

class ThreePages : public PageViewController::DataSource {
public:
    std::vector<std::shared_ptr<Screen>> pages{std::make_shared<Screen>(), std::make_shared<Screen>(),
                                               std::make_shared<Screen>()};
    std::shared_ptr<Screen> neighbour(const std::shared_ptr<Screen>& page, int step) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            int j = static_cast<int>(i) + step;
            if (pages[i] == page && j >= 0 && j < 3) return pages[static_cast<std::size_t>(j)];
        }
        return nullptr;
    }
    std::shared_ptr<Screen> pageBefore(PageViewController&, const std::shared_ptr<Screen>& page) override {
        return neighbour(page, -1);
    }
    std::shared_ptr<Screen> pageAfter(PageViewController&, const std::shared_ptr<Screen>& page) override {
        return neighbour(page, 1);
    }
};

TEST_F(GtkScreenWindowTest, CarouselFollowsThePagerBothWays) {
    ThreePages source;
    auto pager = std::make_shared<PageViewController>();
    pager->dataSource = &source;
    pager->setViewControllers({source.pages[0]}, PageViewController::Direction::Forward, false);
    GtkScreenWindow window(pager);
    window.show();
    GtkScreenWindow::processEvents(100);
    EXPECT_EQ(window.visiblePageWidget(*pager), window.contentWidget(*source.pages[0]));

    // The model moves: the carousel follows. (Not animated: on a loaded virtual display the
    // carousel's frame clock may not tick in time, and the animation is not what is tested.)
    pager->goToNextPage(false);
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil(
        [&] { return window.visiblePageWidget(*pager) == window.contentWidget(*source.pages[1]); }));
    // The window takes the carousel's page changes for the reader's once it has laid out the new
    // neighbours.
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&] { return window.pagerSettled(*pager); }));

    // The reader swipes the carousel: the model follows.
    auto* carousel = ADW_CAROUSEL(gtk_overlay_get_child(GTK_OVERLAY(window.contentWidget(*pager))));
    auto* next = adw_carousel_get_nth_page(carousel, 2);
    ASSERT_EQ(static_cast<void*>(next), window.contentWidget(*source.pages[2]));
    adw_carousel_scroll_to(carousel, next, FALSE);
    GtkScreenWindow::processEventsUntil([&] { return pager->viewControllers().front() == source.pages[2]; });
    EXPECT_EQ(pager->viewControllers().front(), source.pages[2]);
    // The model's move rebuilds the neighbours around the page, which stays in view.
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&] { return window.pagerSettled(*pager); }));
    EXPECT_EQ(window.visiblePageWidget(*pager), window.contentWidget(*source.pages[2]));
}

// The carousel tells the reader's swipe at once and the window makes it a moment later: a model
// move in between (a key's turn) shows other pages, which the swipe does not turn.
TEST_F(GtkScreenWindowTest, ASwipeTheModelMovedAwayFromBeforeItWasMadeTurnsNothing) {
    ThreePages source;
    auto pager = std::make_shared<PageViewController>();
    pager->dataSource = &source;
    pager->setViewControllers({source.pages[1]}, PageViewController::Direction::Forward, false);
    GtkScreenWindow window(pager);
    window.show();
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([&] { return window.pagerSettled(*pager); }));
    auto* carousel = ADW_CAROUSEL(gtk_overlay_get_child(GTK_OVERLAY(window.contentWidget(*pager))));
    ASSERT_EQ(static_cast<void*>(adw_carousel_get_nth_page(carousel, 2)), window.contentWidget(*source.pages[2]));
    // The reader swipes on to the last page, and before the swipe is made the model goes back
    // to the first.
    adw_carousel_scroll_to(carousel, adw_carousel_get_nth_page(carousel, 2), FALSE);
    pager->setViewControllers({source.pages[0]}, PageViewController::Direction::Reverse, false);
    // The swipe would be made at the first idle moment, before the carousel settles.
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&] { return window.pagerSettled(*pager); }));
    EXPECT_EQ(pager->viewControllers().front().get(), source.pages[0].get());
    EXPECT_EQ(window.visiblePageWidget(*pager), window.contentWidget(*source.pages[0]));
}

TEST_F(GtkScreenWindowTest, AlertsShowAsDialogsAndAnswer) {
    auto host = std::make_shared<Screen>();
    GtkScreenWindow window(host);
    window.show();
    auto alert = std::make_shared<AlertController>();
    alert->title = u"Delete?";
    int chosen = -1;
    alert->actions = {{u"Cancel", AlertController::ActionStyle::Cancel, [&] { chosen = 0; }},
                      {u"Delete", AlertController::ActionStyle::Destructive, [&] { chosen = 1; }}};
    host->present(alert, true);
    GtkScreenWindow::processEvents(50);
    GList* toplevels = gtk_window_list_toplevels();
    bool dialogShown = false;
    for (GList* item = toplevels; item; item = item->next) dialogShown = dialogShown || GTK_IS_MESSAGE_DIALOG(item->data);
    g_list_free(toplevels);
    EXPECT_TRUE(dialogShown);
    alert->choose(1);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(host->presentedScreen(), nullptr);
}

TEST_F(GtkScreenWindowTest, NoCopyTextViewOffersNoClipboardActions) {
    GtkWidget* view = static_cast<GtkWidget*>(createNoCopyTextWidget());
    g_object_ref_sink(view);
    GtkWidget* window = gtk_window_new();
    gtk_window_set_child(GTK_WINDOW(window), view);
    gtk_window_present(GTK_WINDOW(window));
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    gtk_text_buffer_set_text(buffer, "a private note", -1);
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_select_range(buffer, &start, &end);
    GtkScreenWindow::processEvents(50);

    EXPECT_TRUE(gtk_text_view_get_editable(GTK_TEXT_VIEW(view)));
    GdkClipboard* clipboard = gtk_widget_get_clipboard(view);
    gdk_clipboard_set_text(clipboard, "on the clipboard");
    auto bufferText = [buffer] {
        GtkTextIter from, to;
        gtk_text_buffer_get_bounds(buffer, &from, &to);
        char* raw = gtk_text_buffer_get_text(buffer, &from, &to, FALSE);
        std::string result = raw;
        g_free(raw);
        return result;
    };
    auto clipboardText = [clipboard] {
        std::string result = "(unread)";
        gdk_clipboard_read_text_async(
            clipboard, nullptr,
            +[](GObject* source, GAsyncResult* answer, gpointer data) {
                char* text = gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), answer, nullptr);
                *static_cast<std::string*>(data) = text ? text : "(none)";
                g_free(text);
            },
            &result);
        GtkScreenWindow::processEvents(100);
        return result;
    };

    // Menu actions and key-binding signals alike leave the clipboard and the text alone.
    for (const char* action : {"clipboard.copy", "clipboard.cut", "clipboard.paste"}) {
        gtk_widget_activate_action(view, action, nullptr);
        GtkScreenWindow::processEvents(50);
        EXPECT_EQ(bufferText(), "a private note") << action;
        EXPECT_EQ(clipboardText(), "on the clipboard") << action;
    }
    for (const char* signal : {"copy-clipboard", "cut-clipboard", "paste-clipboard"}) {
        g_signal_emit_by_name(view, signal);
        GtkScreenWindow::processEvents(50);
        EXPECT_EQ(bufferText(), "a private note") << signal;
        EXPECT_EQ(clipboardText(), "on the clipboard") << signal;
    }
    gtk_text_buffer_get_start_iter(buffer, &start);
    gtk_text_buffer_place_cursor(buffer, &start);
    gtk_widget_activate_action(view, "selection.select-all", nullptr);
    g_signal_emit_by_name(view, "select-all", TRUE);
    EXPECT_FALSE(gtk_text_buffer_get_has_selection(buffer));
    gtk_window_destroy(GTK_WINDOW(window));
    g_object_unref(view);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A popover whose top screen asks for another size takes it; a bar with nothing on it is not
// drawn in a popover, and comes back with a title.
TEST_F(GtkScreenWindowTest, APopoverTakesTheSizeItsScreenAsksForWithoutAnEmptyBar) {
    auto root = std::make_shared<ScreenWithControl>();
    GtkScreenWindow window(root);
    gtk_window_set_default_size(GTK_WINDOW(window.nativeWindow()), 600, 600);
    window.show();
    auto note = std::make_shared<Screen>();
    auto navigation = NavigationController::create(note);
    navigation->modalPresentationStyle = PresentationStyle::Popover;
    navigation->popoverPresentationController()->sourceRect = Rect{100, 100, 3, 3};
    root->present(navigation, false);
    auto* popover = static_cast<GtkWidget*>(window.popoverWidget(*navigation));
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([popover] { return gtk_widget_get_height(popover) > 300; }));
    auto* content = static_cast<GtkWidget*>(window.contentWidget(*navigation));
    ASSERT_NE(content, nullptr);
    GtkWidget* header = gtk_widget_get_first_child(content);
    EXPECT_FALSE(gtk_widget_get_visible(header)) << "nothing on the bar";

    // The popover's frame, arrow and shadow lie around its content.
    const int tall = gtk_widget_get_height(popover);
    note->preferredContentHeight = 60;
    note->preferredContentSizeDidChange();
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&] { return gtk_widget_get_height(popover) == tall - 260; }))
        << gtk_widget_get_height(popover) << " after " << tall;
    note->navigationItem().title = u"Note";
    navigation->navigationBarDidChange();
    EXPECT_TRUE(gtk_widget_get_visible(header));
    // Closed before the window goes, so that its grab leaves no later window without keys.
    navigation->dismiss(false);
    EXPECT_EQ(window.popoverWidget(*navigation), nullptr);
    GtkScreenWindow::processEvents(100);
}

}  // namespace
}  // namespace platform
