// Shows the onboarding pager in a real window: run under `xvfb-run -a`; skips without a display.
#include "onboarding/OnboardingScreenPageViewController.h"
#include "onboarding/OnboardingScreenViewController.h"
#include "../support/ScreensFixture.h"
#include "common/config/TranslationMappings.h"
#include "common/utils/StringManager.h"
#include "platform/ui/GtkScreenWindow.h"

#include "platform/testing/WindowTestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Two things are put in place for each test: three English button texts and a writer for the page
// HTML. Both live in static state outside the fixture, so TearDown has to clear them again or
// later tests would still see them.
class OnboardingWindowTest : public screenstest::ScreensFixture {
protected:
    static void SetUpTestSuite() {
        // Asked once for the suite; SetUp and TearDown both read the answer, so they agree on
        // whether a test was set up at all.
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        ScreensFixture::SetUp();
        auto mappings = std::make_shared<common::TranslationMappings>();
        mappings->setLanguage(u"en");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Next", u"Next");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Start", u"Start");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Skip", u"Skip");
        common::StringManager::INSTANCE.setMappings(mappings);
        // Every page gets a tiny document with just its index, so the test needs no real
        // onboarding content.
        app::OnboardingScreenViewController::setHtmlWriter([](int index, const auto&) {
            return common::String(u"<html><body><h1>Page ") + common::String::number(index).view() + u"</h1></body></html>";
        });
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after SetUp has skipped. The base fixture was not set up
        // then, so it must not be torn down.
        if (!sDisplay) return;
        app::OnboardingScreenViewController::setHtmlWriter({});
        common::StringManager::INSTANCE.setMappings(nullptr);
        ScreensFixture::TearDown();
    }
    static bool sDisplay;
};
bool OnboardingWindowTest::sDisplay = false;

TEST_F(OnboardingWindowTest, TheCarouselMovesWithNextAndStartCloses) {
    // Three screens give two Next taps, to pages 1 and 2, and a last tap on Start.
    for (int i = 0; i < 3; ++i) library->getOnboardingScreens().addScreen();
    auto host = std::make_shared<platform::Screen>();
    platform::GtkScreenWindow window(host);
    window.show();
    auto pager = std::make_shared<app::OnboardingScreenPageViewController>();
    host->present(pager, false);
    queue.runPending();
    // The check for an empty list comes first because pages[0] is read right after it.
    platform::GtkScreenWindow::processEventsUntil([&] {
        return !pager->pages.empty() && window.visiblePageWidget(*pager) == window.contentWidget(*pager->pages[0]);
    });
    // Laid out and drawn once before the first tap.
    platform::GtkScreenWindow::processEvents(300);
    ASSERT_EQ(pager->pages.size(), 3u);
    EXPECT_EQ(window.visiblePageWidget(*pager), window.contentWidget(*pager->pages[0]));

    // The handles are fetched once and used to the end: the button that says Next here is the same
    // widget that later says Start.
    void* next = window.controlWidget(*pager->nextOrStartButton);
    void* skip = window.controlWidget(*pager->skipButton);
    ASSERT_TRUE(next && skip);
    EXPECT_EQ(platform::GtkScreenWindow::buttonLabel(next), "Next");
    EXPECT_TRUE(platform::GtkScreenWindow::isVisible(skip));

    // Page 0 is already shown, so the taps lead to indices 1 and 2; the page control has to follow
    // along with the carousel.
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

    // On the last page the same button closes the pager instead of scrolling: the host presents
    // nothing any more, and the text "true" is stored under "onboarding-completed".
    ASSERT_TRUE(platform::GtkScreenWindow::activate(next));
    EXPECT_EQ(host->presentedScreen(), nullptr);
    EXPECT_EQ(defaults.getText(u"onboarding-completed"), common::String(u"true"));
}

}  // namespace
