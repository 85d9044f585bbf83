/*
 * Tests the onboarding pager in two layers: the pure rules of its model (neighbours, completion,
 * last page, dots) and then the real pager presented over a plain host screen. The pager takes its
 * screens from the library, its captions from the global string manager and its completed mark
 * from the stored defaults, so the fixture sets these up before a pager is presented. Tests then
 * tap, swipe or pick a dot, and read the outcome from the pager, the host's presented screen and
 * the defaults. Page changes made by a button or a dot are checked after the queue has run.
 */
#include "onboarding/OnboardingPagerModel.h"
#include "onboarding/OnboardingScreenPageViewController.h"
#include "onboarding/OnboardingScreenViewController.h"
#include "../support/ScreensFixture.h"
#include "common/config/TranslationMappings.h"
#include "common/settings/CommonPrefs.h"
#include "common/utils/StringManager.h"

#include <gtest/gtest.h>

#include <optional>

using app::OnboardingPagerModel;
using app::OnboardingScreenPageViewController;
using platform::PageViewController;

TEST(OnboardingPagerModelTest, NeighboursWrapRoundFromTwoPagesOn) {
    struct Case {
        int k;
        int count;
        std::optional<int> before;
        std::optional<int> after;
    };
    // With two pages the one other page is both neighbours, so index 0 gives 1 and 1. A single
    // page has none, or it would be its own neighbour. Indexes outside the pages, such as 3 of 3
    // or -1, give none instead of wrapping.
    const Case cases[] = {
        {0, 0, std::nullopt, std::nullopt}, {0, 1, std::nullopt, std::nullopt}, {0, 2, 1, 1},
        {1, 2, 0, 0},                       {0, 3, 2, 1},                       {1, 3, 0, 2},
        {2, 3, 1, 0},                       {3, 3, std::nullopt, std::nullopt}, {-1, 3, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnboardingPagerModel::indexBefore(c.k, c.count), c.before) << c.k << " of " << c.count;
        EXPECT_EQ(OnboardingPagerModel::indexAfter(c.k, c.count), c.after) << c.k << " of " << c.count;
    }
}

TEST(OnboardingPagerModelTest, AnyNonEmptyTextMeansCompleted) {
    struct Case {
        const char* what;
        std::optional<platform::Value> stored;
        bool completed;
    };
    // Only the type and the emptiness of the value count, not its meaning: the text "false"
    // completes the onboarding, while a real Boolean true does not.
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"empty text", platform::Value(u""), false},
        {"true", platform::Value(u"true"), true},
        {"the word false", platform::Value(u"false"), true},
        {"a blank", platform::Value(u" "), true},
        {"the Boolean true", platform::Value(true), false},
        {"the integer 1", platform::Value(1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(OnboardingPagerModel::isCompleted(c.stored), c.completed) << c.what;
}

TEST(OnboardingPagerModelTest, ButtonsAndNextFollowTheLastPage) {
    // The second argument here is the last index, not a count: 0 and 0 is a single page, and -1
    // stands for no pages.
    EXPECT_TRUE(OnboardingPagerModel::isLastPage(0, 0));
    EXPECT_EQ(OnboardingPagerModel::nextAction(0, 0), OnboardingPagerModel::NextAction::Complete);
    EXPECT_EQ(OnboardingPagerModel::nextAction(1, 2), OnboardingPagerModel::NextAction::Advance);
    EXPECT_FALSE(OnboardingPagerModel::isLastPage(0, -1)) << "without pages Skip shows";
    // Unlike the calls above, this one takes the number of pages: dot 0 of 3 moves to 1, dot 2 of
    // 3 stays, and no pages give 0.
    EXPECT_EQ(OnboardingPagerModel::advancedDot(0, 3), 1);
    EXPECT_EQ(OnboardingPagerModel::advancedDot(2, 3), 2) << "never past the last dot";
    EXPECT_EQ(OnboardingPagerModel::advancedDot(0, 0), 0);
    EXPECT_TRUE(OnboardingPagerModel::dismissOnLoad(true, false));
    EXPECT_FALSE(OnboardingPagerModel::dismissOnLoad(true, true));
    EXPECT_FALSE(OnboardingPagerModel::dismissOnLoad(false, false));
}

namespace {

/// A context that counts loads of the onboarding configuration.
class CountingContext : public app::Vedodurod {
public:
    explicit CountingContext(std::shared_ptr<ios::AppLibraryIOS> library) : Vedodurod(std::move(library), nullptr, nullptr) {}
    // The base method is not called, so no configuration is read and the library keeps just the
    // screens a test added.
    void loadOnboardingConfig(const common::String& assetsPath) override {
        ++loads;
        loadedFrom = assetsPath;
    }
    int loads = 0;
    common::String loadedFrom;
};

}  // namespace

// Presents pagers over a bare host screen, with known captions and a context that counts
// configuration loads.
class OnboardingPagerTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto mappings = std::make_shared<common::TranslationMappings>();
        mappings->setLanguage(u"en");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Skip", u"Skip");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Next", u"Next");
        mappings->addOrModifyTranslation(u"en", u"Onboarding_Button_Start", u"Start");
        common::StringManager::INSTANCE.setMappings(mappings);
        counting = std::make_shared<CountingContext>(library);
        // The pager reaches its context through the shared instance, so the counter sees a load
        // only if it is installed before a pager is presented.
        app::Vedodurod::setSharedInstance(counting);
    }
    void TearDown() override {
        // The string manager outlives the fixture, so the captions are taken out again to keep
        // them from reaching later tests.
        common::StringManager::INSTANCE.setMappings(nullptr);
        ScreensFixture::TearDown();
    }

    void addScreens(int count) {
        for (int i = 0; i < count; ++i) library->getOnboardingScreens().addScreen();
    }
    /// Presents a new pager over the host, as the start-up screen does.
    std::shared_ptr<OnboardingScreenPageViewController> present(bool tour = false) {
        auto pager = std::make_shared<OnboardingScreenPageViewController>();
        // Set before presenting, because the pager decides while loading whether to dismiss
        // itself.
        pager->tourStart = tour;
        pager->modalPresentationStyle = platform::PresentationStyle::FullScreen;
        host->present(pager, false);
        // Runs queued work, so callers see the settled state. The pager is returned even when it
        // has already dismissed itself, which lets tests look inside it.
        queue.runPending();
        return pager;
    }
    // Finds the shown page by identity among the pager's own pages. -1 means that no page is
    // shown, -2 that the shown page is not one of them.
    int shownIndex(const OnboardingScreenPageViewController& pager) const {
        if (pager.viewControllers().empty()) return -1;
        for (std::size_t i = 0; i < pager.pages.size(); ++i) {
            if (pager.pages[i] == pager.viewControllers().front()) return static_cast<int>(i);
        }
        return -2;
    }
    /// Page shown, current dot, index, button caption and Skip hidden, all at once.
    void expectShowing(const OnboardingScreenPageViewController& pager, int page, bool last) {
        EXPECT_EQ(shownIndex(pager), page);
        EXPECT_EQ(pager.index, page);
        EXPECT_EQ(pager.pageControl->currentPage, page);
        EXPECT_EQ(pager.nextOrStartButton->title, common::String(last ? u"Start" : u"Next"));
        EXPECT_EQ(pager.skipButton->hidden, last);
    }
    // An empty optional means that no text is stored. EXPECT_FALSE on the result tests just that,
    // so even a stored "false" would fail it.
    std::optional<common::String> stored() const {
        return defaults.getText(common::CommonPrefs::PREF_ONBOARDING_COMPLETED);
    }

    std::shared_ptr<platform::Screen> host = std::make_shared<platform::Screen>();
    std::shared_ptr<CountingContext> counting;
};

TEST_F(OnboardingPagerTest, CompletedOnboardingDismissesItselfUnlessATour) {
    addScreens(3);
    // The text "false" is used on purpose: it is not empty, so it counts as completed.
    defaults.set(common::CommonPrefs::PREF_ONBOARDING_COMPLETED, platform::Value(u"false"));
    auto pager = present();
    EXPECT_EQ(host->presentedScreen(), nullptr);
    EXPECT_TRUE(pager->pages.empty());
    EXPECT_TRUE(pager->viewControllers().empty());

    // The completed mark is still stored; only the tour flag differs from the first pager, and it
    // keeps this one open with all its pages built.
    auto tour = present(true);
    EXPECT_EQ(host->presentedScreen(), tour);
    ASSERT_EQ(tour->pages.size(), 3u);
    expectShowing(*tour, 0, false);
    EXPECT_EQ(tour->pageControl->numberOfPages, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tour->pages[static_cast<std::size_t>(i)]->screenIndex, i);
        EXPECT_EQ(tour->pages[static_cast<std::size_t>(i)]->onboardingScreen, library->getOnboardingScreens().get(i));
    }
}

TEST_F(OnboardingPagerTest, OneScreenReadsStartAtOnce) {
    addScreens(1);
    auto pager = present();
    expectShowing(*pager, 0, true);
    // A single page has no neighbour on either side, so both swipes are refused and the page
    // stays.
    EXPECT_FALSE(pager->swipe(PageViewController::Direction::Forward));
    EXPECT_FALSE(pager->swipe(PageViewController::Direction::Reverse));
    expectShowing(*pager, 0, true);
    pager->nextOrStartButton->tap();
    EXPECT_EQ(stored(), common::String(u"true"));
    EXPECT_EQ(host->presentedScreen(), nullptr);
}

TEST_F(OnboardingPagerTest, SwipesWrapRoundAndTheControlsFollow) {
    addScreens(3);
    auto pager = present();
    ASSERT_TRUE(pager->swipe(PageViewController::Direction::Forward));
    ASSERT_TRUE(pager->swipe(PageViewController::Direction::Forward));
    expectShowing(*pager, 2, true);
    // The third swipe wraps from page 2 to page 0, so the button goes back to Next and Skip
    // returns. The reverse swipe below wraps the other way, from 0 to 2.
    ASSERT_TRUE(pager->swipe(PageViewController::Direction::Forward));
    expectShowing(*pager, 0, false);
    ASSERT_TRUE(pager->swipe(PageViewController::Direction::Reverse));
    expectShowing(*pager, 2, true);
    EXPECT_FALSE(stored()) << "swiping completes nothing";
}

TEST_F(OnboardingPagerTest, NextStepsForwardAndStartCompletes) {
    addScreens(3);
    auto pager = present();
    pager->nextOrStartButton->tap();
    queue.runPending();
    expectShowing(*pager, 1, false);
    pager->nextOrStartButton->tap();
    queue.runPending();
    expectShowing(*pager, 2, true);
    EXPECT_FALSE(stored());
    // Page 2 is the last of three, so this tap stores the mark and dismisses the pager instead of
    // moving on.
    pager->nextOrStartButton->tap();
    EXPECT_EQ(stored(), common::String(u"true"));
    EXPECT_EQ(host->presentedScreen(), nullptr);
}

TEST_F(OnboardingPagerTest, PageDotsJumpToThePage) {
    addScreens(3);
    auto pager = present();
    // Jumps from page 0 straight to page 2. The index has to follow the dot, or the tap below
    // would step forward instead of completing.
    pager->pageControl->select(2);
    queue.runPending();
    expectShowing(*pager, 2, true);
    pager->nextOrStartButton->tap();
    EXPECT_EQ(stored(), common::String(u"true"));
}

TEST_F(OnboardingPagerTest, SkipCompletesFromAnyPageAndTheNextStartDoesNotShowIt) {
    addScreens(3);
    auto pager = present();
    pager->nextOrStartButton->tap();
    // Tapped without running the queue after Next, so Skip has to work even when work from that
    // tap is still waiting.
    pager->skipButton->tap();
    EXPECT_EQ(stored(), common::String(u"true"));
    EXPECT_EQ(host->presentedScreen(), nullptr);
    present();
    EXPECT_EQ(host->presentedScreen(), nullptr) << "the next start-up dismisses it at once";
}

TEST_F(OnboardingPagerTest, WithoutScreensItLoadsTheConfigurationAndShowsNothing) {
    auto pager = present();
    // The library has no screens, which is what triggers the load. The counting context adds none,
    // so the pager stays without pages.
    EXPECT_EQ(counting->loads, 1);
    EXPECT_EQ(counting->loadedFrom, app::Vedodurod::getBaseAssetsPath());
    EXPECT_TRUE(pager->viewControllers().empty());
    // Without pages the last index is -1, which index 0 does not match. The button therefore reads
    // Next and Skip stays visible as the way out.
    EXPECT_EQ(pager->lastIndex, -1);
    EXPECT_EQ(pager->nextOrStartButton->title, common::String(u"Next"));
    EXPECT_FALSE(pager->skipButton->hidden);
    // Index 0 is not the last index -1, so the tap tries to advance and not to complete. There is
    // no page to go to, and the dot stays at 0.
    pager->nextOrStartButton->tap();
    queue.runPending();
    EXPECT_TRUE(pager->viewControllers().empty()) << "Next does nothing";
    EXPECT_EQ(pager->pageControl->currentPage, 0);
    EXPECT_EQ(host->presentedScreen(), pager);
    pager->skipButton->tap();
    EXPECT_EQ(stored(), common::String(u"true"));
    EXPECT_EQ(host->presentedScreen(), nullptr);
}

TEST_F(OnboardingPagerTest, WithScreensTheConfigurationIsNotLoaded) {
    addScreens(2);
    present();
    EXPECT_EQ(counting->loads, 0);
}

TEST_F(OnboardingPagerTest, StyleAndLayout) {
    addScreens(2);
    auto pager = present();
    EXPECT_EQ(pager->accessibilityIdentifier, "onboardingPageViewController");
    EXPECT_EQ(pager->pageControl->accessibilityIdentifier, "onboardingPageControl");
    EXPECT_EQ(pager->skipButton->accessibilityIdentifier, "onboardingSkipButton");
    EXPECT_EQ(pager->nextOrStartButton->accessibilityIdentifier, "onboardingNextOrStartButton");
    EXPECT_EQ(pager->pageControl->currentPageIndicatorTintColor, platform::Color::black());
    EXPECT_EQ(pager->pageControl->pageIndicatorTintColor, platform::Color::systemGray2());
    EXPECT_EQ(pager->skipButton->titleColor, platform::Color::black());
    EXPECT_EQ(pager->skipButton->cornerRadius, 8);
    EXPECT_EQ(pager->nextOrStartButton->titleColor, platform::Color::white());
    EXPECT_EQ(pager->nextOrStartButton->backgroundColor, platform::Color::darkGray());
    EXPECT_EQ(pager->nextOrStartButton->cornerRadius, 12);
    ASSERT_EQ(pager->subviews().size(), 3u);
    // An exact count: a constraint added to or dropped from the pager's layout has to be matched
    // here.
    EXPECT_EQ(pager->constraints().size(), 8u);
    // Fatal, because the lines below dereference these anchors.
    ASSERT_TRUE(pager->skipButtonTopAnchor && pager->nextButtonTopAnchor && pager->pageControlBottomAnchor);
    EXPECT_TRUE(pager->pageControlBottomAnchor->active);
    EXPECT_EQ(pager->pageControlBottomAnchor->constant, 64);
    EXPECT_EQ(pager->skipButtonTopAnchor->constant, 0);
    EXPECT_EQ(pager->skipButton->actionCount(), 1u) << "one action per button, however often it appears";
}
