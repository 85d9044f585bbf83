// Shows the onboarding pager in a real window: run under `xvfb-run -a`; skips without a display.
#include "OnboardingScreenPageViewController.h"
#include "OnboardingScreenViewController.h"
#include "ScreensFixture.h"
#include "common/config/TranslationMappings.h"
#include "common/utils/StringManager.h"
#include "platform/ui/GtkScreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// Whether the web engine's sandbox can run here; when it cannot, only this test turns it off.
bool sandboxCanRun() { return std::system("bwrap --ro-bind / / --unshare-all true >/dev/null 2>&1") == 0; }

// GoogleTest builds a new fixture object for each test, so the queue, defaults and library
// inherited from ScreensFixture start fresh, while the display check is made once for the suite
// and kept in a static.
class OnboardingWindowTest : public screenstest::ScreensFixture {
protected:
    static void SetUpTestSuite() {
        // These must be set before GtkScreenWindow::initialize() below, as GTK reads them while
        // starting. The last argument 0 keeps a value the caller has already exported.
        setenv("GDK_DEBUG", "gl-disable", 0);
        setenv("GTK_A11Y", "none", 0);
        setenv("NO_AT_BRIDGE", "1", 0);
        if (!sandboxCanRun()) setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
        // The variables are tested first, so without either of them initialize() is not called and
        // sDisplay stays false.
        sDisplay = (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && platform::GtkScreenWindow::initialize();
    }
    void SetUp() override {
        // GTEST_SKIP returns from SetUp here, so the base SetUp never runs. GoogleTest still calls
        // TearDown, which therefore tests sDisplay too.
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        ScreensFixture::SetUp();
        auto mappings = std::make_shared<common::TranslationMappings>();
        mappings->setLanguage(u"en");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Next", u"Next");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Start", u"Start");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Skip", u"Skip");
        common::StringManager::INSTANCE.setMappings(mappings);
        // The writer is static and outlives the test, so TearDown clears it. It captures nothing
        // and builds each page from its index alone.
        app::OnboardingScreenViewController::setHtmlWriter([](int index, const auto&) {
            return common::String(u"<html><body><h1>Page ") + common::String::number(index).view() + u"</h1></body></html>";
        });
    }
    void TearDown() override {
        if (!sDisplay) return;
        app::OnboardingScreenViewController::setHtmlWriter({});
        common::StringManager::INSTANCE.setMappings(nullptr);
        ScreensFixture::TearDown();
    }
    static bool sDisplay;
};
bool OnboardingWindowTest::sDisplay = false;

TEST_F(OnboardingWindowTest, TheCarouselMovesWithNextAndStartCloses) {
    // Three screens give a first, a middle and a last page: two taps on Next reach index 2, and
    // the third tap is Start.
    for (int i = 0; i < 3; ++i) library->getOnboardingScreens().addScreen();
    auto host = std::make_shared<platform::Screen>();
    platform::GtkScreenWindow window(host);
    window.show();
    auto pager = std::make_shared<app::OnboardingScreenPageViewController>();
    host->present(pager, false);
    queue.runPending();
    platform::GtkScreenWindow::processEventsUntil([&] {
        // The empty() test comes first because pages[0] may not exist yet while events are being
        // processed.
        return !pager->pages.empty() && window.visiblePageWidget(*pager) == window.contentWidget(*pager->pages[0]);
    });
    // This has to be an ASSERT: the code below indexes pages[0] to pages[2].
    ASSERT_EQ(pager->pages.size(), 3u);
    EXPECT_EQ(window.visiblePageWidget(*pager), window.contentWidget(*pager->pages[0]));

    void* next = window.controlWidget(*pager->nextOrStartButton);
    void* skip = window.controlWidget(*pager->skipButton);
    ASSERT_TRUE(next && skip);
    EXPECT_EQ(platform::GtkScreenWindow::buttonLabel(next), "Next");
    EXPECT_TRUE(platform::GtkScreenWindow::isVisible(skip));

    // Page indexes count from 0, so the loop expects 1 and then 2 in both the carousel and the
    // page control.
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(platform::GtkScreenWindow::activate(next));
        queue.runPending();
        // The carousel scrolls with an animation: wait for it to reach the page and settle.
        platform::GtkScreenWindow::processEventsUntil([&] {
            return window.visiblePageWidget(*pager) == window.contentWidget(*pager->pages[static_cast<std::size_t>(page)]);
        });
        // The page counts as shown while the animation still runs; a tap then would be lost.
        platform::GtkScreenWindow::processEvents(300);
        EXPECT_EQ(window.visiblePageWidget(*pager), window.contentWidget(*pager->pages[static_cast<std::size_t>(page)]))
            << "page " << page;
        EXPECT_EQ(pager->pageControl->currentPage, page);
    }
    EXPECT_EQ(platform::GtkScreenWindow::buttonLabel(next), "Start");
    EXPECT_FALSE(platform::GtkScreenWindow::isVisible(skip));

    // It is the same widget that was looked up as Next; on the last page its tap dismisses the
    // pager and stores the completed flag as the text "true".
    ASSERT_TRUE(platform::GtkScreenWindow::activate(next));
    EXPECT_EQ(host->presentedScreen(), nullptr);
    EXPECT_EQ(defaults.getText(u"onboarding-completed"), common::String(u"true"));
}

}  // namespace
