// The start-up screen's passes, driven without a window: a manual main queue, a virtual clock
// for the loading time, and stand-in screens for what it presents.
#include "startup/StartupViewController.h"

#include "container/ContainerAppSupport.h"
#include "container/PublicationReset.h"
#include "context/TestSupport.h"
#include "context/PublicationLoadError.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/SupportFolders.h"
#include "common/access/Security.h"
#include "common/access/SecurityMode.h"
#include "common/settings/CommonPrefs.h"
#include "common/users/UserDate.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "../support/LogLines.h"
#include "../support/ScopedDefaults.h"
#include "../support/TempDataHome.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

using app::StartupViewController;
using namespace std::chrono_literals;

// The fixture gives the screen hooks that read this object's members, so a test sets its scene in
// plain fields and reads the counters afterwards. Two times run apart: `clock` moves only while
// loading, and the queue's time moves only when a test calls `queue.advance`.
class StartupScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue goes in before any screen is made, so that what a screen schedules waits here
        // until the test runs it.
        platform::setMainQueue(&queue);
        resetProcessState();
    }
    void TearDown() override {
        resetProcessState();
        // The installed pointer refers to a member of this fixture, so it has to be taken back
        // before the fixture is destroyed.
        platform::setMainQueue(nullptr);
    }
    // These flags, the container singleton and the assets path belong to the process, not to a
    // screen, so one test's values would reach the next. It runs before and after each test, and
    // the switch test also calls it between its cases.
    static void resetProcessState() {
        app::Vedodurod::appResetInProgress() = false;
        auto& container = app::ContainerAppSupport::sharedInstance();
        container.setContainerApp(false);
        container.setNeedReset(false);
        app::TestSupport::resetSharedInstance();
        app::runtimeAssetsUrl().reset();
    }

    // Builds a new start-up screen and puts it in `screen`, replacing the one before. The hooks
    // capture `this` and look at the fields when they are called, so a test may still change
    // `splash`, `onLoad` or `security` after this call. The counters are not set back here: a test
    // that makes several screens resets those it compares.
    std::shared_ptr<StartupViewController> makeScreen() {
        StartupViewController::Hooks hooks;
        hooks.infoValue = [this](const common::String& key) -> std::optional<platform::Value> {
            auto found = info.find(key);
            if (found == info.end()) return std::nullopt;
            return found->second;
        };
        hooks.loadContext = [this] {
            // The count and the clock move before `onLoad` runs, so a load that throws is still
            // counted and has still taken its time.
            ++loads;
            clock += loadSeconds;
            if (onLoad) onLoad();
        };
        hooks.splashDuration = [this] { return splash; };
        hooks.onboardingScreenCount = [this] { return onboardingScreens; };
        hooks.makeChoiceScreen = [this]() -> std::shared_ptr<platform::Screen> {
            // Counted before the availability check, so an attempt that yields no screen shows up
            // as 1 in `choicesMade`.
            ++choicesMade;
            if (!choiceScreenAvailable) return nullptr;
            choice = std::make_shared<platform::Screen>();
            return choice;
        };
        hooks.makeOnboardingPager = [this]() -> std::shared_ptr<platform::Screen> {
            ++pagersMade;
            pager = std::make_shared<app::ReportsDismissal<platform::Screen>>();
            return pager;
        };
        hooks.makeReadingScreen = [this]() -> std::shared_ptr<platform::Screen> {
            ++readingScreensMade;
            reading = std::make_shared<platform::Screen>();
            return reading;
        };
        hooks.now = [this] { return clock; };
        hooks.publishContext = [this] { ++publishes; };
        hooks.publicationName = [this] { return publicationName; };
        // Hands out the address of the fixture's own object, so assigning a new value to
        // `security`, even in the middle of a load, is what the next access step reads.
        hooks.security = [this]() -> const common::Security* { return securityAvailable ? &security : nullptr; };
        hooks.makeRegistrationScreen = [this]() -> std::shared_ptr<platform::Screen> {
            ++formsMade;
            // The throw is tested ahead of the null return, so with `formFails` set the value of
            // `formAvailable` makes no difference.
            if (formFails) throw std::logic_error("no context");
            if (!formAvailable) return nullptr;
            form = std::make_shared<platform::Screen>();
            return form;
        };
        hooks.wallClock = [this] { return wallNow; };
        screen = std::make_shared<StartupViewController>(std::move(hooks));
        return screen;
    }

    /// The screen comes into view (as the window shows it).
    void appear() {
        // The three calls follow the order of a real appearance. The pass runs within them: with
        // nothing in the way, `loads` is already 1 when this returns, without the queue being run.
        screen->loadViewIfNeeded();
        screen->viewWillAppear(false);
        screen->viewDidAppear(false);
    }
    /// The screen on top goes away; the start-up screen's next pass follows on the main queue.
    void dismissShown() {
        screen->dismiss(false);
        // Runs what is due now and leaves the queue's time where it is. A reading screen seen
        // right after this call therefore did not wait for any splash time.
        queue.runPending();
    }
    /// Whether the screen shows the stand-in (directly or as the root of a navigation screen).
    bool shows(const std::shared_ptr<platform::Screen>& made) const {
        auto shown = screen->presentedScreen();
        if (!shown || !made) return false;
        if (shown == made) return true;
        auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(shown);
        return navigation && navigation->topViewController() == made;
    }
    // The setting is supplied through the `infoValue` hook, and not by setting the process-wide
    // container flag, so the screen has to work out for itself that it is a container app.
    void setContainerApp() { info.insert_or_assign(u"ContainerAppUrl", platform::Value(u"https://example.org/list.html")); }
    void makePublicationFolder() const {
        // The path must be the one the screen looks at: the temporary data home, then the
        // application id, then AppAssets/assets. An empty folder is enough for a publication to
        // count as present.
        std::filesystem::create_directories(home.path / app::applicationId().toUtf8() / "AppAssets" / "assets");
    }

    // Declared first and so destroyed last: the screens held by the members below are gone before
    // the queue is.
    platform::ManualMainQueue queue;
    ScopedDefaults defaults;
    TempDataHome home;
    std::map<common::String, platform::Value> info;
    // In seconds, like `loadSeconds`, while `splash` is in milliseconds. Only the difference
    // between two readings matters, so the starting value is free.
    double clock = 100;
    double loadSeconds = 0;
    std::int32_t splash = 1000;
    int onboardingScreens = 0;
    bool choiceScreenAvailable = true;
    std::function<void()> onLoad;
    int loads = 0;
    int publishes = 0;
    common::String publicationName{u"WEB Sample"};
    int choicesMade = 0;
    int pagersMade = 0;
    int readingScreensMade = 0;
    std::shared_ptr<platform::Screen> choice;
    std::shared_ptr<platform::Screen> pager;
    std::shared_ptr<platform::Screen> reading;
    std::shared_ptr<StartupViewController> screen;
    common::Security security;
    bool securityAvailable = true;
    bool formAvailable = true;
    bool formFails = false;
    int formsMade = 0;
    std::shared_ptr<platform::Screen> form;
    // The calendar time for counting skip days, separate from `clock`, which measures the loading
    // time. The parse result is dereferenced unchecked, so the text has to be a readable date.
    common::Date wallNow = *common::UserDate::parse(u"2026-03-04 00:00:00");
};

TEST_F(StartupScreenTest, TheSplashWaitCountsTheLoadingTime) {
    // Loading takes 300 ms of the 1000 ms splash, which leaves 700 ms: nothing may happen at 699
    // ms, and the reading screen is due one millisecond later.
    loadSeconds = 0.3;
    makeScreen();
    appear();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(screen->initialized);
    // `reading` is still null here, which `shows` answers with false.
    EXPECT_FALSE(shows(reading));
    queue.advance(699ms);
    EXPECT_EQ(readingScreensMade, 0);
    queue.advance(1ms);
    EXPECT_TRUE(shows(reading));
}

TEST_F(StartupScreenTest, ALoadLongerThanTheSplashLeadsStraightOn) {
    // 2500 ms of loading has used up the 1000 ms splash. The start goes on inside the pass itself,
    // and no delayed call may be left in the queue.
    loadSeconds = 2.5;
    makeScreen();
    appear();
    EXPECT_TRUE(shows(reading));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(StartupScreenTest, ATapDuringTheWaitStartsAtOnceAndTheScheduledCallDoesNothing) {
    makeScreen();
    appear();
    EXPECT_EQ(readingScreensMade, 0);
    screen->single();
    EXPECT_TRUE(shows(reading));
    screen->single();  // a second tap does nothing
    // Goes past the 1000 ms at which the call scheduled before the tap falls due. If that call
    // still led on, a second reading screen would be counted.
    queue.advance(2000ms);
    EXPECT_EQ(readingScreensMade, 1);
}

TEST_F(StartupScreenTest, ATapWhileLoadingSkipsTheWaitAfterIt) {
    makeScreen();
    // The tap arrives inside the loading block, before there is a wait to cut short, so the screen
    // has to remember it. The queue's time is not advanced afterwards, so the default 1000 ms
    // splash would otherwise still hide the reading screen.
    onLoad = [this] { screen->single(); };
    appear();
    EXPECT_TRUE(shows(reading));
    EXPECT_EQ(readingScreensMade, 1);
}

TEST_F(StartupScreenTest, ALoadingFailureIsLoggedAndTheStartGoesOn) {
    LogLines log;
    makeScreen();
    // An ordinary exception, unlike the `PublicationLoadError` of the next test: it is logged and
    // the start continues. Loading took no time on the clock, so the whole 1000 ms has to pass
    // first.
    onLoad = [] { throw std::runtime_error("no definition"); };
    appear();
    EXPECT_TRUE(log.anyContains("no definition"));
    queue.advance(1000ms);
    EXPECT_TRUE(shows(reading));
}

TEST_F(StartupScreenTest, APublicationThatCannotBeOpenedShowsItsErrorAndStopsTheStart) {
    LogLines log;
    const std::string message = "The app definition /p/assets/Config.xml is not XML: Line 1 Column 1: syntax error.";
    makeScreen();
    // This exception type is what stops the start. Its message has to arrive unchanged in
    // `loadError`, the label, the alert and the log.
    onLoad = [&] { throw app::PublicationLoadError("/p/assets/Config.xml", message); };
    appear();
    EXPECT_EQ(screen->loadError, common::String::fromUtf8(message));
    EXPECT_EQ(screen->errorLabel.text, common::String::fromUtf8(message));
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen());
    ASSERT_NE(alert, nullptr) << "the error is said over the start-up screen";
    EXPECT_EQ(alert->title, StartupViewController::LoadErrorTitle);
    EXPECT_EQ(alert->message, common::String::fromUtf8(message));
    // Checked fatally, since the test presses action 0 further down.
    ASSERT_EQ(alert->actions.size(), 1u);
    EXPECT_TRUE(log.anyContains("the publication cannot be opened: " + message));
    EXPECT_EQ(publishes, 0) << "nothing half loaded is published";

    // The splash time passing, or the alert going and the screen coming back, never leads on
    // to an empty reading screen.
    queue.advance(5000ms);
    // Closes the alert by its single action. The screen then appears a second time, and `loads`
    // staying at 1 shows that the failed load is not tried again.
    alert->choose(0);
    queue.runPending();
    appear();
    queue.advance(5000ms);
    EXPECT_EQ(readingScreensMade, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(screen->errorLabel.text, common::String::fromUtf8(message));
}

TEST_F(StartupScreenTest, TheLoadedContextIsPublishedAndNamesTheWindowBeforeTheReadingScreen) {
    makeScreen();
    splash = 0;
    // Checked from inside the load, because after the pass the count is 1 whichever of the two
    // came first.
    onLoad = [this] { EXPECT_EQ(publishes, 0) << "published only after the loading block"; };
    appear();
    EXPECT_EQ(publishes, 1);
    EXPECT_EQ(screen->windowTitle, u"WEB Sample");
    EXPECT_TRUE(shows(reading));
    EXPECT_TRUE(screen->loadError.isNull());
}

TEST_F(StartupScreenTest, TheSplashTimeIsClampedSoThatAPublicationCannotHoldTheStart) {
    struct Case {
        std::int32_t given;
        std::int32_t clamped;
    };
    // The range is 0 to 10000 ms, both ends included: -1 becomes 0, 10000 stays, and 10001 becomes
    // 10000. The two int32 extremes make sure that the clamping itself does not overflow.
    for (Case c : {Case{INT32_MIN, 0}, Case{-1, 0}, Case{0, 0}, Case{1000, 1000}, Case{10000, 10000},
                   Case{10001, 10000}, Case{INT32_MAX, 10000}}) {
        EXPECT_EQ(StartupViewController::clampSplashMilliseconds(c.given), c.clamped) << c.given;
    }
    // The same limit seen through a whole start: the largest setting holds the splash for 10000
    // ms, so 9999 ms is too early and one more millisecond is enough.
    splash = INT32_MAX;
    makeScreen();
    appear();
    queue.advance(9999ms);
    EXPECT_EQ(readingScreensMade, 0);
    queue.advance(1ms);
    EXPECT_TRUE(shows(reading));
}

TEST_F(StartupScreenTest, TheSplashSettingChoosesPictureOrSpinner) {
    struct Case {
        std::optional<platform::Value> value;
        bool spinner;
    };
    // The spinner takes exactly the text "N". A missing setting, a lower-case "n" and a boolean
    // false all keep the picture.
    const Case cases[] = {{std::nullopt, false},
                          {platform::Value(u"N"), true},
                          {platform::Value(u"n"), false},
                          {platform::Value(u"Y"), false},
                          {platform::Value(false), false}};
    for (const Case& c : cases) {
        info.clear();
        if (c.value) info.insert_or_assign(u"ShowSplashScreen", *c.value);
        makeScreen();
        // Loading the view is enough to read the setting; the screen does not appear, so no pass
        // is started.
        screen->loadViewIfNeeded();
        EXPECT_EQ(screen->showsActivityIndicator, c.spinner);
    }
}

TEST_F(StartupScreenTest, OnboardingShowsUntilTheStoreHoldsNonEmptyText) {
    struct Case {
        int screens;
        std::optional<platform::Value> stored;
        bool onboarding;
    };
    const Case cases[] = {
        {0, std::nullopt, false},                 // no onboarding screens
        {3, std::nullopt, true},                  // never completed
        {3, platform::Value(u""), true},          // empty text shows the pages again
        {3, platform::Value(u"true"), false},
        {3, platform::Value(u"false"), false},    // any non-empty text counts as completed
        {3, platform::Value(true), true},         // a value of another kind counts as none
    };
    for (const Case& c : cases) {
        // The store outlives each screen, so a value left by the case before would answer for a
        // case that stores nothing.
        defaults.store.removeAll();
        if (c.stored) defaults.store.set(common::CommonPrefs::PREF_ONBOARDING_COMPLETED, *c.stored);
        onboardingScreens = c.screens;
        makeScreen();
        // Asks the decision directly, without a pass. The number of screens is looked at as well
        // as the store: with 0 pages the answer is no even though nothing is stored.
        EXPECT_EQ(screen->needToDisplayOnboarding(), c.onboarding) << c.screens;
    }
}

TEST_F(StartupScreenTest, AfterTheOnboardingPagesTheNextPassNeitherLoadsNorWaits) {
    onboardingScreens = 2;
    splash = 0;
    makeScreen();
    appear();
    ASSERT_TRUE(shows(pager));
    EXPECT_EQ(readingScreensMade, 0);

    // Stands in for the reader finishing the pages. Without it the store would still call for
    // onboarding, as in the table of the test above.
    defaults.store.set(common::CommonPrefs::PREF_ONBOARDING_COMPLETED, platform::Value(u"true"));
    splash = 5000;  // would hold the start if the splash were waited for again
    dismissShown();
    EXPECT_TRUE(shows(reading));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(pagersMade, 1);
}

TEST_F(StartupScreenTest, AnOrdinaryAppResetGoesStraightBackToTheReadingScreen) {
    splash = 0;
    makeScreen();
    appear();
    ASSERT_TRUE(shows(reading));
    // Outside a container app this flag leads back to a new reading screen, without a second load
    // and without a choice screen. In a container app the same flag asks for another publication.
    app::Vedodurod::appResetInProgress() = true;
    dismissShown();
    EXPECT_EQ(readingScreensMade, 2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(choicesMade, 0);
}

TEST_F(StartupScreenTest, AContainerAppWithoutPublicationShowsTheChoiceScreenAndLoadsNothing) {
    setContainerApp();
    makeScreen();
    appear();
    EXPECT_TRUE(shows(choice));
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(screen->initialized);

    // A tap now is kept: once a publication is there, the start does not wait.
    screen->single();
    makePublicationFolder();
    // The splash is still the default 1000 ms and no time passes here, so the reading screen can
    // only be there because the earlier tap was remembered across the choice screen.
    dismissShown();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(shows(reading));
}

TEST_F(StartupScreenTest, AChoiceScreenThatCannotBeMadeLeavesTheStartupScreenAsItIs) {
    setContainerApp();
    choiceScreenAvailable = false;
    makeScreen();
    appear();
    // The attempt is made once and yields null. The start then rests: nothing is presented and,
    // without a publication folder, nothing is loaded.
    EXPECT_EQ(choicesMade, 1);
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    EXPECT_EQ(loads, 0);
}

TEST_F(StartupScreenTest, AContainerAppLoadsThePublicationThatIsThere) {
    setContainerApp();
    makePublicationFolder();
    splash = 0;
    makeScreen();
    appear();
    EXPECT_EQ(choicesMade, 0);
    EXPECT_TRUE(shows(reading));
    // Checked fatally because the next line dereferences the optional. `resetProcessState` emptied
    // it before the test, so the value comes from this start.
    ASSERT_TRUE(app::runtimeAssetsUrl().has_value());
    EXPECT_EQ(*app::runtimeAssetsUrl(), home.path / app::applicationId().toUtf8() / "AppAssets" / "assets");
}

TEST_F(StartupScreenTest, APendingSwitchShowsTheChoiceScreenAndACancelGoesOnWithThePublication) {
    setContainerApp();
    makePublicationFolder();
    splash = 0;
    // Set before the first appearance: the pass turns this flag into the container's own need for
    // a reset and clears it, so the request is taken up once.
    app::Vedodurod::appResetInProgress() = true;
    makeScreen();
    appear();
    EXPECT_TRUE(shows(choice));
    EXPECT_TRUE(app::ContainerAppSupport::sharedInstance().getNeedReset());
    EXPECT_FALSE(app::Vedodurod::appResetInProgress());
    EXPECT_EQ(loads, 0);

    dismissShown();  // the reader cancels the choice
    // Still 1: with the old publication in its folder, leaving the choice screen loads that one
    // and does not ask again.
    EXPECT_EQ(choicesMade, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(shows(reading));
}

TEST_F(StartupScreenTest, APreparedLaunchSkipsTheChoiceAndLeavesTheAssetsFolderAlone) {
    setContainerApp();
    // A test run with the assets path already set. No publication folder is made here, so without
    // this the container app would stop at the choice screen, as it does in the earlier test.
    app::TestSupport::sharedInstance()->setTestRun(true);
    app::runtimeAssetsUrl() = std::filesystem::path("/prepared/assets");
    splash = 0;
    makeScreen();
    appear();
    EXPECT_EQ(choicesMade, 0);
    EXPECT_TRUE(shows(reading));
    EXPECT_EQ(app::runtimeAssetsUrl(), std::filesystem::path("/prepared/assets"));
}

TEST_F(StartupScreenTest, TheAccessStepLetsTheReaderInAndRecordsASkip) {
    makeScreen();
    bool called = false;
    bool allowed = false;
    // The lambda writes to locals by reference, and the expectations follow at once: with no
    // registration mode set, the answer comes before the call returns.
    screen->checkIfAllowedToUseApp([&](bool answer) {
        called = true;
        allowed = answer;
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(allowed);
    EXPECT_FALSE(screen->skipUserAuth);
    screen->skipAuthorization();
    EXPECT_TRUE(screen->skipUserAuth);

    EXPECT_FALSE(screen->isAlreadyRegistered());
    // An empty stored id counts as not registered, the same as no id at all.
    defaults.store.set(common::CommonPrefs::PREF_REGISTERED_USER_ID, platform::Value(u""));
    EXPECT_FALSE(screen->isAlreadyRegistered());
    defaults.store.set(common::CommonPrefs::PREF_REGISTERED_USER_ID, platform::Value(u"reader-7"));
    EXPECT_TRUE(screen->isAlreadyRegistered());
}

// The gate's answer for each stored state, skip action and day count; a register-mode start
// shows the form instead of calling the completion.
TEST_F(StartupScreenTest, TheGateShowsTheFormForEachStateOfTheDevice) {
    struct Case {
        const char* name;
        bool registerMode;
        const char16_t* registeredId;
        const char16_t* skipDate;
        const char16_t* action;
        const char16_t* days;
        const char16_t* now;
        bool shown;
    };
    // Null means that the value is not set. Without a day count three days apply: a skip on 1
    // March still holds on the 3rd at 23:59:59 and ends at midnight on the 4th. With 7 it holds on
    // the 7th, and with 0 it ends on its own day. A count or a skip date that cannot be read does
    // not fall back to three days but shows the form, even on the day of the skip.
    const Case cases[] = {
        {"another mode", false, nullptr, nullptr, nullptr, nullptr, u"2026-03-04 00:00:00", false},
        {"nothing stored", true, nullptr, nullptr, u"never-again", nullptr, u"2026-03-04 00:00:00", true},
        {"empty registration", true, u"", nullptr, nullptr, nullptr, u"2026-03-04 00:00:00", true},
        {"registered", true, u"uid-9", u"2026-03-01", u"every-time", nullptr, u"2026-03-04 00:00:00", false},
        {"never again", true, nullptr, u"2020-01-01", u"never-again", nullptr, u"2026-03-04 00:00:00", false},
        {"every time", true, nullptr, u"2026-03-04", u"every-time", nullptr, u"2026-03-04 00:00:00", true},
        {"no action", true, nullptr, u"2026-03-04", nullptr, nullptr, u"2026-03-04 00:00:00", true},
        {"blank action", true, nullptr, u"2026-03-04", u"  ", nullptr, u"2026-03-04 00:00:00", true},
        {"unknown action", true, nullptr, u"2026-03-04", u"weekly", nullptr, u"2026-03-04 00:00:00", true},
        {"after days, third day", true, nullptr, u"2026-03-01", u"after-days", nullptr, u"2026-03-03 23:59:59", false},
        {"after days, fourth day", true, nullptr, u"2026-03-01", u"after-days", nullptr, u"2026-03-04 00:00:00", true},
        {"after 7 days, sixth", true, nullptr, u"2026-03-01", u"after-days", u"7", u"2026-03-07 12:00:00", false},
        {"after 0 days", true, nullptr, u"2026-03-04", u"after-days", u"0", u"2026-03-04 08:00:00", true},
        {"after days, not a number", true, nullptr, u"2026-03-04", u"after-days", u"soon", u"2026-03-04 08:00:00", true},
        {"skip date unreadable", true, nullptr, u"2026-3-1", u"after-days", nullptr, u"2026-03-04 00:00:00", true},
        {"skip date with a time", true, nullptr, u"2026-03-04 10:00:00", u"after-days", nullptr, u"2026-03-04 11:00:00", true},
        {"skip date to come", true, nullptr, u"2031-01-01", u"after-days", nullptr, u"2026-03-04 00:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A registration or skip date left by the case before would decide this one.
        for (const auto& key : defaults.store.keys()) defaults.store.remove(key);
        security = common::Security();
        if (c.registerMode) security.setMode(common::SecurityMode::REGISTER);
        if (c.action) security.getFeatures().addOrModify(common::Security::FEATURE_REGISTER_SKIP_ACTION, c.action);
        if (c.days) security.getFeatures().addOrModify(common::Security::FEATURE_REGISTER_SKIP_NUM_DAYS, c.days);
        if (c.registeredId) defaults.store.set(common::CommonPrefs::PREF_REGISTERED_USER_ID, platform::Value(c.registeredId));
        if (c.skipDate) defaults.store.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE, platform::Value(c.skipDate));
        wallNow = *common::UserDate::parse(c.now);
        makeScreen();
        formsMade = 0;
        int completions = 0;
        // The completion and the form exclude each other: either the reader is let in at once or
        // the form is presented and the completion stays uncalled.
        screen->checkIfAllowedToUseApp([&](bool allowed) {
            EXPECT_TRUE(allowed);
            ++completions;
        });
        EXPECT_EQ(formsMade, c.shown ? 1 : 0);
        EXPECT_EQ(completions, c.shown ? 0 : 1);
        EXPECT_EQ(screen->presentedScreen() != nullptr, c.shown);
    }
}

TEST_F(StartupScreenTest, ASkipLetsTheReaderInForTheRunAndRestartsTheDayCount) {
    security.setMode(common::SecurityMode::REGISTER);
    security.getFeatures().addOrModify(common::Security::FEATURE_REGISTER_SKIP_ACTION, u"after-days");
    // Weeks before the 4 March of `wallNow`, so the three days that apply without a count are long
    // over and the first pass asks.
    defaults.store.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE, platform::Value(u"2026-01-01"));
    splash = 0;
    makeScreen();
    appear();
    EXPECT_TRUE(shows(form)) << "the old skip has run out";
    EXPECT_FALSE(shows(reading));
    // The time of day is moved on so that the stored text can be seen to hold the day alone,
    // 2026-03-04.
    wallNow = *common::UserDate::parse(u"2026-03-04 18:30:00");
    // Skipping comes before the form goes away. The pass that follows the dismissal asks the gate
    // again, and it needs the skip on record to let the reader in.
    screen->skipAuthorization();
    dismissShown();
    EXPECT_TRUE(shows(reading)) << "the gate runs again when the form has gone and lets the reader in";
    EXPECT_EQ(formsMade, 1);
    EXPECT_EQ(defaults.store.get(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE)->text(), u"2026-03-04");

    // The next run: the new skip day counts.
    makeScreen();
    EXPECT_FALSE(screen->isRegistrationScreenShown());
    // The skip of 4 March plus three days is 7 March, and the form is due from its first second.
    wallNow = *common::UserDate::parse(u"2026-03-07 00:00:00");
    EXPECT_TRUE(screen->isRegistrationScreenShown());

    // A skip day still to come restarts the count today, so the form does come back.
    defaults.store.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE, platform::Value(u"2030-06-01"));
    // This question also writes: finding a skip day in the future, it replaces it with the current
    // day, 2026-03-07. Three days later, on the 10th, the form is due again.
    EXPECT_FALSE(screen->isRegistrationScreenShown());
    EXPECT_EQ(defaults.store.get(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE)->text(), u"2026-03-07");
    wallNow = *common::UserDate::parse(u"2026-03-10 00:00:00");
    EXPECT_TRUE(screen->isRegistrationScreenShown());
}

// A container app's switch resets the publication and leaves a fresh, unloaded context: the
// next publication is loaded before its access step, which asks by that publication's settings,
// and nothing the reader was let into the previous one for (a skip in this run) lets them in.
TEST_F(StartupScreenTest, ASwitchedPublicationIsLoadedAndPassesItsOwnAccessStep) {
    struct Case {
        const char* name;
        bool firstRegisters;
    };
    const Case cases[] = {
        {"the first asks nothing", false},
        {"the first was skipped in this run", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& key : defaults.store.keys()) defaults.store.remove(key);
        setContainerApp();
        makePublicationFolder();
        splash = 0;
        loads = 0;
        // The block set further down for the second publication is still in place when the next
        // case begins. Left there, the first load would already bring the second one's settings.
        onLoad = nullptr;
        publicationName = u"First";
        security = common::Security();
        if (c.firstRegisters) {
            security.setMode(common::SecurityMode::REGISTER);
            security.getFeatures().addOrModify(common::Security::FEATURE_REGISTER_ALLOW_SKIP, u"true");
            // The most lasting kind of skip: once taken, it suppresses the form on this device for
            // good. If it outlived the switch, the second publication's form would not appear.
            security.getFeatures().addOrModify(common::Security::FEATURE_REGISTER_SKIP_ACTION, u"never-again");
        }
        makeScreen();
        appear();
        if (c.firstRegisters) {
            ASSERT_TRUE(shows(form));
            screen->skipAuthorization();
            dismissShown();
        }
        ASSERT_TRUE(shows(reading));
        ASSERT_EQ(loads, 1);

        // The reader chooses another publication, which asks every reader to register.
        app::Vedodurod::appResetInProgress() = true;
        dismissShown();
        ASSERT_TRUE(shows(choice));
        // Does what choosing another publication does to the stored state, while the choice screen
        // is still up. It has to come before the dismissal, which starts the pass that loads the
        // new publication.
        app::PublicationReset::run(defaults.store, [] {});
        onLoad = [this] {
            // The settings change only inside the load. An access step that ran before it would
            // still see the first publication's settings, and in the case where that one asks
            // nothing it would let the reader in.
            security = common::Security();
            security.setMode(common::SecurityMode::REGISTER);
            publicationName = u"Second";
        };
        // In the case with a skip the first publication has already shown a form, so the count
        // starts again for the second.
        formsMade = 0;
        dismissShown();
        EXPECT_EQ(loads, 2);
        EXPECT_EQ(screen->windowTitle, u"Second");
        EXPECT_TRUE(shows(form)) << "the second publication's access step was passed over";
        EXPECT_EQ(formsMade, 1);
        EXPECT_FALSE(shows(reading));
        // Takes the form down and drains the queue, so that no pass of this screen is left to run
        // into the next case.
        screen->dismiss(false);
        queue.runPending();
        resetProcessState();
    }
}

// A skip's days are counted from its moment on the dates of the zone the device is in when they
// are counted: a zone change (a journey) neither ends the skip within the hour nor lengthens it
// by a day. A stored moment far from the stored day is another skip's, and the day counts.
TEST_F(StartupScreenTest, ASkipLastsItsDaysWhateverZoneTheDeviceMovesTo) {
    using std::chrono::sys_days;
    // Each row gives a skip and a later look at it, both as UTC moments, with the zone the device
    // is in at each. `due` says whether the one-day skip has ended by then.
    struct Case {
        const char* name;
        const char* skipZone;
        common::Date skipAt;
        const char* judgeZone;
        common::Date judgeAt;
        bool due;
    };
    const auto march = [](unsigned day, int hour, int minute = 0) {
        return common::Date{sys_days(std::chrono::year(2026) / 3 / day)} + std::chrono::hours(hour) +
               std::chrono::minutes(minute);
    };
    // Eastwards, the skip's moment is already the 5th in Kiritimati, so judged there no day has
    // passed, though the stored day is the 4th. Westwards, the moment is still the 3rd in
    // Honolulu, so on the 4th one day has passed. In Berlin, an hour ahead of UTC in March, 23:30
    // UTC is 00:30 on the 5th and 22:30 UTC is still the 4th.
    const Case cases[] = {
        // 01:00 on the 4th in Honolulu; an hour later it is the 5th in Kiritimati.
        {"eastwards, an hour later", "Pacific/Honolulu", march(4, 11), "Pacific/Kiritimati", march(4, 12), false},
        // 23:00 on the 4th in Kiritimati; a day later it is still the 4th in Honolulu.
        {"westwards, a day later", "Pacific/Kiritimati", march(4, 9), "Pacific/Honolulu", march(5, 9, 30), true},
        {"one zone, past midnight", "Europe/Berlin", march(4, 22), "Europe/Berlin", march(4, 23, 30), true},
        {"one zone, before midnight", "Europe/Berlin", march(4, 21), "Europe/Berlin", march(4, 22, 30), false},
    };
    // The default zone belongs to the whole process, so a copy is kept to put back at the end.
    // `createDefault` hands over ownership, hence the smart pointer.
    std::unique_ptr<icu::TimeZone> saved(icu::TimeZone::createDefault());
    const auto pin = [](const char* zone) {
        // `adoptDefault` takes ownership of the new zone, so it must not be deleted here.
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    };
    security.setMode(common::SecurityMode::REGISTER);
    security.getFeatures().addOrModify(common::Security::FEATURE_REGISTER_SKIP_ACTION, u"after-days");
    security.getFeatures().addOrModify(common::Security::FEATURE_REGISTER_SKIP_NUM_DAYS, u"1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& key : defaults.store.keys()) defaults.store.remove(key);
        pin(c.skipZone);
        makeScreen();
        wallNow = c.skipAt;
        // Records the skip in the first zone. The zone and the time have to be set before this
        // call, since both go into what is stored.
        screen->skipAuthorization();
        pin(c.judgeZone);
        wallNow = c.judgeAt;
        // A new screen stands for a later run: it does not carry the skip flag of the one before
        // and has to judge by the store.
        makeScreen();
        EXPECT_EQ(screen->isRegistrationScreenShown(), c.due);
    }

    // A moment left by another skip than the stored day's is not taken for it.
    pin("Europe/Berlin");
    // The stored day is 1 March but the stored moment is 20 March. Counted from the day, the
    // one-day skip is over on the 4th; counted from the moment, it would not even have begun.
    defaults.store.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE, platform::Value(u"2026-03-01"));
    defaults.store.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_TIME,
                       platform::Value(static_cast<std::int64_t>(march(20, 12).time_since_epoch().count())));
    wallNow = march(4, 12);
    EXPECT_TRUE(screen->isRegistrationScreenShown());
    icu::TimeZone::setDefault(*saved);
}

// A form that cannot be made must not hold the start on the splash for ever.
TEST_F(StartupScreenTest, WithoutARegistrationScreenTheStartGoesOn) {
    security.setMode(common::SecurityMode::REGISTER);
    splash = 0;
    // The maker fails in two ways, by returning null and by throwing. Both have to end at the
    // reading screen with one log line.
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the maker throws" : "no screen");
        formAvailable = false;
        formFails = throws;
        // Made anew in each round, so the count of 1 below covers this start alone.
        LogLines log;
        makeScreen();
        appear();
        EXPECT_TRUE(shows(reading));
        EXPECT_EQ(log.count("no registration screen"), 1);
        screen->dismiss(false);
        queue.runPending();
    }
}

// Old data folders move only when the old one exists and the new one does not.
TEST_F(StartupScreenTest, OldFoldersMoveOnlyWhenTheNewOneIsMissing) {
    struct Case {
        const char* name;
        bool oldExists;
        bool newExists;
        bool moved;
    };
    // The old folders lie directly in the data home and the new ones under the application id. If
    // both exist, each keeps its content: nothing is merged or overwritten.
    const Case cases[] = {{"Audio", true, false, true},
                          {"Annotations", true, true, false},
                          {"History", false, false, false},
                          {"Audio", false, true, false}};
    const std::filesystem::path appFolder = home.path / app::applicationId().toUtf8();
    makeScreen();
    for (const Case& c : cases) {
        // Audio comes up twice in the table, so both places are cleared before the case builds its
        // own state.
        std::filesystem::remove_all(home.path / c.name);
        std::filesystem::remove_all(appFolder / c.name);
        if (c.oldExists) {
            std::filesystem::create_directories(home.path / c.name);
            // The marker files tell the two folders apart afterwards: old.txt in the new place
            // proves a move, and new.txt still being there proves that the new folder was kept.
            std::ofstream(home.path / c.name / "old.txt") << "old";
        }
        if (c.newExists) {
            std::filesystem::create_directories(appFolder / c.name);
            std::ofstream(appFolder / c.name / "new.txt") << "new";
        }
        screen->migrateFolder(common::String::fromUtf8(c.name));
        EXPECT_EQ(std::filesystem::exists(appFolder / c.name / "old.txt"), c.moved) << c.name;
        EXPECT_EQ(std::filesystem::exists(home.path / c.name), c.oldExists && !c.moved) << c.name;
        EXPECT_EQ(std::filesystem::exists(appFolder / c.name / "new.txt"), c.newExists) << c.name;
    }
}

TEST_F(StartupScreenTest, TheFirstPassMovesAllThreeFoldersBeforeLoading) {
    for (const char* name : {"Audio", "Annotations", "History"}) std::filesystem::create_directories(home.path / name);
    const std::filesystem::path appFolder = home.path / app::applicationId().toUtf8();
    // Starts as false and is set inside the load, so the test also fails if the load does not run.
    // Looking at the folders after the pass would not show which came first.
    bool movedBeforeLoading = false;
    onLoad = [&] {
        movedBeforeLoading = std::filesystem::is_directory(appFolder / "Audio") &&
                             std::filesystem::is_directory(appFolder / "Annotations") &&
                             std::filesystem::is_directory(appFolder / "History");
    };
    makeScreen();
    appear();
    EXPECT_TRUE(movedBeforeLoading);
}

}  // namespace
