// A pager's page turned in under a pointer at rest: the window's last pointer motion is handed to
// GTK again once the new page is drawn in place, so that the next click goes to it, and only
// where that helps. The pointer is moved through the display server (xdotool) over a window of
// this process. Run under scripts/own-display; skips without a display or xdotool.
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/DisplayDriver.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

class FourPages : public PageViewController::DataSource {
public:
    std::vector<std::shared_ptr<Screen>> pages{std::make_shared<Screen>(), std::make_shared<Screen>(),
                                               std::make_shared<Screen>(), std::make_shared<Screen>()};
    std::shared_ptr<Screen> neighbour(const std::shared_ptr<Screen>& page, int step) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const int j = static_cast<int>(i) + step;
            if (pages[i] == page && j >= 0 && j < static_cast<int>(pages.size())) return pages[static_cast<std::size_t>(j)];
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

class PointerRepickWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sDisplay = testsupport::prepareWindowTestDisplay(); }

    void SetUp() override {
        if (auto missing = testsupport::inputWindowTestUnavailable(sDisplay)) GTEST_SKIP() << *missing;
        setMainQueue(&queue);
        pager = std::make_shared<PageViewController>();
        pager->dataSource = &source;
        pager->navigationItem().title = u"Pages";
        pager->setViewControllers({source.pages[0]}, PageViewController::Direction::Forward, false);
        window = std::make_unique<GtkScreenWindow>(NavigationController::create(pager));
        window->show();
        std::string why;
        driver = testsupport::ownWindowDriver(*window, why);
        if (!driver) GTEST_SKIP() << why;
        native = static_cast<GtkWidget*>(window->nativeWindow());
        ASSERT_TRUE(GtkScreenWindow::processEventsUntil([this] { return window->pagerSettled(*pager); }));
        // Every motion the window handles, the display server's and those handed to it again.
        GtkEventController* motions = gtk_event_controller_motion_new();
        gtk_event_controller_set_propagation_phase(motions, GTK_PHASE_CAPTURE);
        g_signal_connect_swapped(motions, "motion", G_CALLBACK(+[](int* count) { ++*count; }), &this->motions);
        gtk_widget_add_controller(native, motions);
    }
    void TearDown() override {
        window.reset();
        setMainQueue(nullptr);
    }

    /// The pointer moved to that point of the window and come to rest there.
    bool restPointerAt(int x, int y) {
        motions = 0;
        return driver->moveTo(x, y) && GtkScreenWindow::processEventsUntil([this] { return motions > 0; });
    }

    /// The motions the window handled while the pager turned to its next page and settled, and
    /// until the main loop had nothing more to do.
    int motionsWhileTurning() {
        motions = 0;
        pager->goToNextPage(false);
        if (!GtkScreenWindow::processEventsUntil([this] { return window->pagerSettled(*pager); })) return -1;
        // A motion handed to GTK is queued with the display's events, which run before an idle.
        bool idle = false;
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer done) -> gboolean {
            *static_cast<bool*>(done) = true;
            return G_SOURCE_REMOVE;
        }, &idle, nullptr);
        if (!GtkScreenWindow::processEventsUntil([&idle] { return idle; })) return -1;
        return motions;
    }

    static bool sDisplay;
    ManualMainQueue queue;
    FourPages source;
    std::shared_ptr<PageViewController> pager;
    std::unique_ptr<GtkScreenWindow> window;
    std::optional<testsupport::DisplayDriver> driver;
    GtkWidget* native = nullptr;
    int motions = 0;
};
bool PointerRepickWindowTest::sDisplay = false;

TEST_F(PointerRepickWindowTest, APageTurnedInUnderTheRestingPointerIsPickedOnceAndNothingUnderTheBar) {
    const int width = gtk_widget_get_width(native);
    const int height = gtk_widget_get_height(native);
    ASSERT_GT(height, 100);
    // Over the page: the new page is picked, once.
    ASSERT_TRUE(restPointerAt(width / 2, height / 2));
    EXPECT_EQ(motionsWhileTurning(), 1);
    EXPECT_EQ(window->visiblePageWidget(*pager), window->contentWidget(*source.pages[1]));
    // Over the window's bar: what the pointer picked is still there; nothing is handed.
    ASSERT_TRUE(restPointerAt(width / 2, 8));
    EXPECT_EQ(motionsWhileTurning(), 0);
    EXPECT_EQ(window->visiblePageWidget(*pager), window->contentWidget(*source.pages[2]));
}

}  // namespace
}  // namespace platform
