// The reading screen's bars at its bottom edge over the sample publication: the audio toolbar's
// visibility for each state, the colour bar, the edge colour, the reading position, the
// download question, the repeat hint, the settings return, the plan back button, and what one
// chapter change rebuilds.
#include "../support/NavigationFixture.h"

#include "Downloads/AudioDownloadAlert.h"
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "Notifications/NotificationManager.h"
#include "books/AudioInfo.h"
#include "context/Constants.h"
#include "plans/PlansManager.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "reading/ReadingScreenNavBar.h"
#include "reading/ReadingTopBar.h"
#include "screenkit/ReadingScreenViews.h"
#include "common/media/AudioFileInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/RizezivorFeatureName.h"

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using app::Constants;
using rizezivor::RizezivorFeatureName;

class ReadingBarsTest : public navigationtest::NavigationFixture {
protected:
    void SetUp() override {
        navigationtest::NavigationFixture::SetUp();
        if (IsSkipped()) return;
        openInNavigation();
        queue.runPending();
    }
    void TearDown() override {
        if (context) {
            for (const auto& [name, value] : saved) context->getConfig().getFeatures().setValue(name, value);
        }
        app::PlansManager::sharedInstance().setShowBackButton(false);
        navigationtest::NavigationFixture::TearDown();
    }
    void setFeature(const common::String& name, const common::String& value) {
        auto& features = context->getConfig().getFeatures();
        saved.emplace_back(name, features.getValueOrDefault(name, common::String(u"")));
        features.setValue(name, value);
    }
    app::ReadingScreenViews& views() { return *screen->views(); }
    std::vector<std::pair<common::String, common::String>> saved;
};

TEST_F(ReadingBarsTest, TheAudioToolbarShowsOnlyForChapterAudioSwitchedOnOutsideFullScreenAndTheContents) {
    const struct {
        const char* name;
        bool hasAudio, audioOn, fullscreen, offPressed;
        const char16_t* set;
        bool toolbarShown;
    } cases[] = {
        {"audio on", true, true, false, false, u"audioOn", true},
        {"full screen", true, true, true, false, u"audioOff", false},
        {"audio off", true, false, false, false, u"audioOff", false},
        {"no audio", false, true, false, false, u"noAudio", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->setFullscreen(c.fullscreen);
        screen->setCurrentChapterHasAudio(c.hasAudio);
        screen->setAudioOn(c.audioOn);
        screen->updateNavBar();
        EXPECT_EQ(screen->topBar().currentButtonSet(), common::String(c.set));
        EXPECT_EQ(!views().vwAudioButtonHidden, c.toolbarShown);
        EXPECT_EQ(screen->audioBar().visible, c.toolbarShown) << "the drawn bar follows the views";
        EXPECT_EQ(views().btnViewHeightConstraint, c.toolbarShown ? 50 : 0);
        EXPECT_EQ(views().audioDividerHeightConstraint, c.toolbarShown ? 1 : 0);
    }
    EXPECT_FALSE(screen->audioOn()) << "a chapter without audio clears the switch";
    // The chapter has one audio file without timings: the position bar shows with the toolbar.
    screen->setFullscreen(false);
    screen->setCurrentChapterHasAudio(true);
    screen->setAudioOn(true);
    screen->updateNavBar();
    EXPECT_FALSE(views().positionViewHidden);
    EXPECT_EQ(views().posViewHeightConstraint, 30);
    // The reader's own switch wins over a request to show it; the contents hide it.
    screen->audioButtonOffPressed();
    screen->setToolbarHidden(false);
    EXPECT_TRUE(views().vwAudioButtonHidden);
    EXPECT_TRUE(views().positionViewHidden);
    screen->audioButtonPressed();
    EXPECT_FALSE(views().vwAudioButtonHidden);
    screen->setDisplayingContents(true);
    screen->updateNavBar();
    EXPECT_EQ(screen->topBar().currentButtonSet(), Constants::navContents);
    EXPECT_TRUE(views().vwAudioButtonHidden);
}

TEST_F(ReadingBarsTest, TheActionBarAndTheColourBarTakeTurnsAndTheEdgeContinuesTheSurfaceAbove) {
    screen->setCurrentChapterHasAudio(true);
    screen->setAudioOn(true);
    screen->updateNavBar();
    ASSERT_FALSE(views().vwAudioButtonHidden);
    EXPECT_EQ(views().safeAreaViewBackground, context->getAudioBackgroundColor());
    screen->hideColorBar(false);
    EXPECT_FALSE(views().colorBarHidden);
    EXPECT_EQ(views().colorBarHeightConstraint, 44);
    screen->hideActionBar(false);
    EXPECT_TRUE(views().colorBarHidden) << "showing the action bar hides the colour bar";
    // Closing the action bar brings the audio toolbar back, except in full screen.
    screen->setFullscreen(true);
    screen->hideActionBar(true);
    EXPECT_TRUE(views().vwAudioButtonHidden);
    EXPECT_EQ(views().safeAreaViewBackground, context->getViewerBackgroundColor())
        << "with neither bar shown the edge takes the page colour";
    screen->setFullscreen(false);
    screen->hideActionBar(true);
    EXPECT_FALSE(views().vwAudioButtonHidden);
}

TEST_F(ReadingBarsTest, TheColourBarHasOneButtonPerHighlightStyleSpacedEvenlyAndTheClearButtonLast) {
    setStyleProperty(u"div.hlp1", u"background-color", u"#FF0000");
    screen->setupColorBar();
    const auto styles = context->getHighlightStyles();
    ASSERT_FALSE(styles.empty()) << "the sample has highlight styles";
    const auto& items = screen->colorBarItems();
    ASSERT_EQ(items.size(), 2 * styles.size() + 1);
    using Kind = app::ColorBarItem::Kind;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        EXPECT_EQ(items[2 * i].kind, Kind::Colour);
        EXPECT_EQ(items[2 * i].identifier, common::String::number(static_cast<int>(i) + 1));
        EXPECT_EQ(items[2 * i + 1].kind, Kind::Space);
    }
    EXPECT_EQ(items.back().kind, Kind::Clear);
    EXPECT_EQ(items.back().identifier, u"clear");
    EXPECT_EQ(items.back().colour, platform::Color::white());
    EXPECT_EQ(items.front().colour, (platform::Color{1, 0, 0, 1}));
    EXPECT_TRUE(views().colorBarHidden) << "built hidden";
    // Without highlight styles only a space and the clear button are left.
    for (const auto& style : styles) context->getConfig().getStyles().removeStyle(style->getName());
    screen->setupColorBar();
    ASSERT_EQ(screen->colorBarItems().size(), 2u);
    EXPECT_EQ(screen->colorBarItems()[0].kind, Kind::Space);
}

TEST_F(ReadingBarsTest, TheReadingPositionIsAFractionOfTheScrollHeightAndZeroWhenThePageCannotTell) {
    const struct {
        std::optional<common::String> height, position;
        double fraction;
    } cases[] = {
        {u"1000", u"250", 0.25},
        {u"1000", u"12.5", 0.0125},  // scroll positions are often fractional
        {u"0", u"10", 0},            // nothing to scroll
        {u"-5", u"10", 0},
        {u"1000", std::nullopt, 0},
        {u"\"tall\"", u"1", 0},
        {u"1e999", u"1", 0},
        {u"1000", u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.height ? c.height->toUtf8() : "none") + " " + (c.position ? c.position->toUtf8() : "none"));
        EXPECT_DOUBLE_EQ(app::RizezivorViewController::offsetFraction(c.height, c.position), c.fraction);
    }
    // The fake page has not loaded: the answer is 0 at once.
    double answer = -1;
    screen->measureOffset([&](double fraction) { answer = fraction; });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(screen->getOffset(), 0);
}

TEST_F(ReadingBarsTest, TheDownloadQuestionShowsTheSizeAndYesWithTheSwitchStoresAutomaticDownloads) {
    auto file = std::make_shared<common::AudioFileInfo>();
    file->setAudioFileSize(1536000);
    auto item = std::make_shared<app::AudioDownloadItem>(screen->book(), 1, std::make_shared<app::AudioInfo>(file), nullptr);
    EXPECT_EQ(app::AudioDownloadAlert::sizeText(item->getAudioInfo().get()), u"1,500 KB");
    file->setAudioFileSize(1000);
    EXPECT_TRUE(app::AudioDownloadAlert::sizeText(item->getAudioInfo().get()).isEmpty()) << "under one kilobyte";
    file->setAudioFileSize(1536000);

    auto& downloads = app::DownloadManager::sharedInstance();
    downloads.setDownloadModeOption_test(u"prompt", false);
    for (bool switchOn : {false, true}) {
        SCOPED_TRACE(switchOn);
        screen->showDownloadAlert(false, Constants::VIDEO_FILE, item);
        auto alert = std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen());
        ASSERT_TRUE(alert);
        EXPECT_NE(alert->message.toUtf8().find("1,500 KB"), std::string::npos);
        ASSERT_TRUE(alert->toggle);
        EXPECT_FALSE(alert->toggle->on) << "off at first";
        ASSERT_EQ(alert->actions.size(), 2u);
        EXPECT_EQ(alert->actions[0].style, platform::AlertController::ActionStyle::Cancel);
        alert->toggle->on = switchOn;
        alert->choose(1);
        queue.runPending();
        EXPECT_EQ(downloads.getDownloadModeOption_test(false), switchOn ? u"auto" : u"prompt");
        EXPECT_FALSE(screen->getAudioManager().getDownloadInProgress()) << "a video answer downloads nothing";
    }
    downloads.setDownloadModeOption_test(u"prompt", false);
}

TEST_F(ReadingBarsTest, TheRepeatHintStaysItsFullTimeEvenWhenAnEarlierHintsTimeEnds) {
    using Mode = rizezivor::AudioRepeatMode;
    setFeature(RizezivorFeatureName::AUDIO_REPEAT_MODE_HINT, u"false");
    screen->repeatHint().show(Mode::REPEAT_PAGE);
    EXPECT_FALSE(screen->repeatHint().shown().shown) << "nothing without the feature";
    setFeature(RizezivorFeatureName::AUDIO_REPEAT_MODE_HINT, u"true");
    screen->repeatHint().show(Mode::REPEAT_OFF_STOP_AT_END_OF_PAGE);
    EXPECT_TRUE(screen->repeatHint().shown().shown);
    EXPECT_EQ(screen->repeatHint().shown().text, context->getString(u"Audio_Repeat_Off_Stop"));
    EXPECT_FALSE(views().audioRepeatHintHidden);
    queue.advance(1s);
    screen->repeatHint().show(Mode::REPEAT_PAGE);
    EXPECT_EQ(screen->repeatHint().shown().text, context->getString(u"Audio_Repeat_Page")) << "replaced at once";
    queue.advance(600ms);
    EXPECT_TRUE(screen->repeatHint().shown().shown) << "the first hint's time does not take the second away";
    queue.advance(899ms);
    EXPECT_TRUE(screen->repeatHint().shown().shown);
    queue.advance(1ms);
    EXPECT_FALSE(screen->repeatHint().shown().shown);
    EXPECT_TRUE(views().audioRepeatHintHidden);
}

TEST_F(ReadingBarsTest, TheSettingsReturnBuildsTheCurrentChapterOnceAndPlansTheNotificationsAgain) {
    const int ruth = indexOf(u"RUT");
    screen->setBookNumber(ruth);
    screen->loadChapter(3);
    queue.runPending();
    const auto moves = tabs->moves.size();
    const auto bookChanges = tabs->bookChanges;
    const int updates = app::NotificationManager::sharedInstance().updateCount();
    screen->settingsComplete();
    EXPECT_EQ(screen->getBookNumber(), ruth);
    EXPECT_EQ(screen->getChapterNumber(), 3);
    EXPECT_EQ(tabs->bookChanges, bookChanges + 1);
    ASSERT_EQ(tabs->moves.size(), moves + 1) << "chapter 1 is not built on the way";
    EXPECT_EQ(tabs->moves.back().page, 2);
    // The three lists are planned again on the worker queue.
    for (int wait = 0; wait < 200 && app::NotificationManager::sharedInstance().updateCount() < updates + 3; ++wait) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(app::NotificationManager::sharedInstance().updateCount(), updates + 3);
}

TEST_F(ReadingBarsTest, EveryPickFromTheGridsButABooksIntroductionClearsThePlanBackButton) {
    auto& plans = app::PlansManager::sharedInstance();
    const int ruth = indexOf(u"RUT");
    const struct {
        const char* name;
        std::function<void()> pick;
        bool cleared;
    } cases[] = {
        {"chapter", [&] { screen->selectChapter(2, 0); }, true},
        {"book and chapter", [&] { screen->selectBookAndChapterVerse(ruth, 2, 0); }, true},
        {"introduction", [&] { screen->selectIntroduction(); }, true},
        {"book and introduction", [&] { screen->selectBookAndIntroduction(ruth); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plans.setShowBackButton(true);
        c.pick();
        EXPECT_FALSE(plans.showBackButtonForPlan()) << "the sample reader is in no plan";
        EXPECT_EQ(plans.backButtonOn(), !c.cleared);
    }
}

TEST_F(ReadingBarsTest, AChapterChangeDrawsTheBarOnceLoadsNoThemeAndBuildsOnePage) {
    int themeLoads = 0;
    platform::NotificationObservation observing(platform::NotificationCenter::defaultCenter(),
                                                app::ReadingScreenColorTheme::kColorThemeChangedNotification,
                                                [&](const platform::Notification&) { ++themeLoads; });
    // Start-up changed the bar many times over; it was drawn once for each turn of the queue.
    EXPECT_LE(screen->topBar().navBarRefreshCount(), 2u);
    const int genesis = indexOf(u"GEN");
    screen->setBookNumber(genesis);
    queue.runPending();
    for (int chapter : {2, 3, 4}) {
        SCOPED_TRACE(chapter);
        const auto refreshes = screen->topBar().navBarRefreshCount();
        const auto moves = tabs->moves.size();
        ASSERT_TRUE(screen->loadChapter(chapter));
        queue.runPending();
        EXPECT_EQ(screen->topBar().navBarRefreshCount(), refreshes + 1);
        EXPECT_EQ(tabs->moves.size(), moves + 1);
        EXPECT_EQ(themeLoads, 0);
        EXPECT_EQ(screen->topBar().navBar()->navChapterButton->title.toUtf8().find(std::to_string(chapter)), 0u);
    }
}

}  // namespace
