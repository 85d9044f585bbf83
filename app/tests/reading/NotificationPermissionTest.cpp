// The reading screen's notification permission step with a fake notification centre: each
// status's branch and log line, the explanation alert and the reader's answer, a centre that
// answers too late, an app that needs no notifications, the layout chooser opened exactly once,
// and the notification lists planned again off the main thread.
#include "ReadingFixture.h"

#include "Notifications/NotificationManager.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/FakeNotificationCenter.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/plans/Plans.h"
#include "context/TestSupport.h"
#include "reading/ReadingNotificationPermission.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace readingtest {
namespace {

using app::NotificationManager;
using app::ReadingNotificationPermission;
using app::RizezivorViewController;
using platform::NotificationAuthorizationStatus;
using namespace std::chrono_literals;

/// The log lines written while it lives, from any thread.
class PermissionLogLines {
public:
    PermissionLogLines() {
        common::Log::setSink([this](common::LogLevel, const std::string& line) {
            std::scoped_lock lock(mLock);
            mLines.push_back(line);
        });
    }
    ~PermissionLogLines() { common::Log::setSink({}); }
    /// How many lines end with the message (a line is "Where: message").
    int count(const std::string& message) const {
        std::scoped_lock lock(mLock);
        return static_cast<int>(std::count_if(mLines.begin(), mLines.end(), [&message](const std::string& line) {
            return line.size() >= message.size() + 2 &&
                   line.compare(line.size() - message.size() - 2, std::string::npos, ": " + message) == 0;
        }));
    }

private:
    mutable std::mutex mLock;
    std::vector<std::string> mLines;
};

class NotificationPermissionTest : public ReadingFixture {
protected:
    void SetUp() override {
        ReadingFixture::SetUp();
        platform::NotificationCenterDelegate::setCurrent(&centre);
        app::TestSupport::resetSharedInstance();
        savedWait = ReadingNotificationPermission::notificationSettingsWaitLimit();
    }
    void TearDown() override {
        ReadingNotificationPermission::notificationSettingsWaitLimit() = savedWait;
        // The centre's worker may still hand an answer to the screen: it ends first.
        centre.releaseSettingsAnswers();
        waitFor([] { return false; }, 50ms);
        ReadingFixture::TearDown();
        platform::NotificationCenterDelegate::setCurrent(nullptr);
        app::TestSupport::resetSharedInstance();
    }

    /// The sample with the layout chooser due on first launch and the notification features
    /// as asked; no reading plans.
    bool loadSampleNeeding(bool dailyReminder) {
        // A first launch each time: nothing restored, so the chooser is due.
        defaults.removeAll();
        if (!loadSample()) return false;
        context->configSetFeature_feature_value(u"layout-config-first-launch", u"true");
        context->configSetFeature_feature_value(u"daily-reminder", dailyReminder ? u"true" : u"false");
        context->configSetFeature_feature_value(u"verse-of-the-day", u"false");
        context->getLibrary()->getPlans().clear();
        return true;
    }

    /// Runs the main queue's posts (from other threads too) until the condition holds or the
    /// real-time bound passes.
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = 5s) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            queue.runPending();
            if (condition()) return true;
            std::this_thread::sleep_for(5ms);
        }
        queue.runPending();
        return condition();
    }

    /// Lets virtual time pass well beyond every delay of the step (alert, chooser).
    void passTime() {
        for (int step = 0; step < 30; ++step) queue.advance(100ms);
    }

    std::shared_ptr<platform::AlertController> presentedAlert() const {
        return std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen());
    }

    int layoutPresses() const { return tabs->tab->layoutPresses; }

    platform::FakeNotificationCenter centre;
    std::chrono::milliseconds savedWait{};
};

TEST_F(NotificationPermissionTest, EachSettledStatusTakesItsBranchAndTheChooserOpensOnce) {
    struct Case {
        const char* name;
        NotificationAuthorizationStatus status;
        const char* line;
        bool enabled;
    };
    const Case cases[] = {
        {"denied", NotificationAuthorizationStatus::Denied, "Notifications Denied", false},
        {"authorized", NotificationAuthorizationStatus::Authorized, "Notifications Authorized", true},
        {"provisional", NotificationAuthorizationStatus::Provisional, "Notifications Authorized", true},
        {"ephemeral", NotificationAuthorizationStatus::Ephemeral, "Notification unknown response", false},
        {"a later value", static_cast<NotificationAuthorizationStatus>(9), "Notification unknown response", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!loadSampleNeeding(true)) GTEST_SKIP() << "the sample publication is not in the source tree";
        NotificationManager& manager = NotificationManager::sharedInstance();
        manager.setNotificationsEnabled(!c.enabled);
        const int updates = manager.updateCount();
        centre.setStatus(c.status);
        PermissionLogLines log;
        openScreen();
        EXPECT_EQ(log.count(c.line), 1);
        const int setups = c.enabled ? 1 : 0;
        EXPECT_EQ(log.count("NotificationSetupSuccessful"), setups) << "called only when authorized";
        EXPECT_EQ(log.count("NotificationSetupSuccessful false"), 0);

        passTime();
        EXPECT_EQ(manager.notificationsEnabled(), c.enabled);
        EXPECT_EQ(layoutPresses(), 1) << "the start-up and the end of the step never both open it";
        EXPECT_EQ(presentedAlert(), nullptr) << "a settled status asks nothing";
        if (c.enabled) {
            // The lists are planned again, without cancelling, on a background queue.
            EXPECT_TRUE(waitFor([&] { return manager.updateCount() == updates + 3; }));
            EXPECT_NE(manager.lastUpdateThread(), std::this_thread::get_id());
        } else {
            EXPECT_EQ(manager.updateCount(), updates);
        }
        screen->teardown();
        screen.reset();
    }
}

TEST_F(NotificationPermissionTest, AFirstStartExplainsThenAsksAndTheChooserFollowsEitherAnswer) {
    for (const bool grant : {true, false}) {
        SCOPED_TRACE(grant ? "granted" : "refused");
        if (!loadSampleNeeding(true)) GTEST_SKIP() << "the sample publication is not in the source tree";
        NotificationManager& manager = NotificationManager::sharedInstance();
        manager.setNotificationsEnabled(false);
        centre.setStatus(NotificationAuthorizationStatus::NotDetermined);
        centre.setGrantAnswer(grant);
        const int asked = centre.authorizationRequests();
        PermissionLogLines log;
        openScreen();
        EXPECT_EQ(log.count("Notifications Not Determined asking now"), 1);
        EXPECT_TRUE(screen->showLayoutScreen());

        // The alert comes 0.1 s after the settings answer, not before.
        queue.advance(90ms);
        EXPECT_EQ(presentedAlert(), nullptr);
        queue.advance(20ms);
        auto alert = presentedAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_NE(alert->message.toUtf8().find("Please allow this app to send notifications."), std::string::npos)
            << alert->message.toUtf8();
        ASSERT_EQ(alert->actions.size(), 1u);
        // The start-up left the chooser to the reader's answer.
        passTime();
        EXPECT_EQ(layoutPresses(), 0);
        EXPECT_EQ(centre.authorizationRequests(), asked) << "only the alert's button asks";

        alert->choose(0);
        EXPECT_EQ(presentedAlert(), nullptr);
        const char* answerLine = grant ? "NotificationSetupSuccessful" : "NotificationSetupSuccessful false";
        ASSERT_TRUE(waitFor([&] { return log.count(answerLine) == 1; }));
        EXPECT_EQ(centre.authorizationRequests(), asked + 1);
        EXPECT_EQ(centre.lastAuthorizationOptions(), platform::NotificationAuthorizationAlert |
                                                         platform::NotificationAuthorizationSound |
                                                         platform::NotificationAuthorizationBadge);
        queue.advance(400ms);
        EXPECT_EQ(layoutPresses(), 0);
        queue.advance(200ms);
        EXPECT_EQ(layoutPresses(), 1) << "0.5 s after the answer, whatever it is";
        passTime();
        EXPECT_EQ(layoutPresses(), 1);
        EXPECT_EQ(manager.notificationsEnabled(), grant);
        screen->teardown();
        screen.reset();
    }
}

TEST_F(NotificationPermissionTest, AnAppThatNeedsNoNotificationsAsksNothingAndHearsNoAtOnce) {
    if (!loadSampleNeeding(false)) GTEST_SKIP() << "the sample publication is not in the source tree";
    NotificationManager& manager = NotificationManager::sharedInstance();
    ASSERT_FALSE(manager.notificationsRequired());
    manager.setNotificationsEnabled(false);
    centre.setStatus(NotificationAuthorizationStatus::NotDetermined);
    const int asked = centre.authorizationRequests();
    PermissionLogLines log;
    openScreen();
    EXPECT_EQ(log.count("Notifications Not Determined asking now"), 1);
    // The answer came before the screen finished loading, not after the alert's delay.
    EXPECT_EQ(log.count("NotificationSetupSuccessful false"), 1);
    EXPECT_EQ(log.count("NotificationSetupSuccessful"), 0);
    // The chooser opens 0.5 s after the start, as fast as when nothing was asked, and once.
    queue.advance(400ms);
    EXPECT_EQ(layoutPresses(), 0);
    queue.advance(200ms);
    EXPECT_EQ(layoutPresses(), 1);
    passTime();
    EXPECT_EQ(layoutPresses(), 1) << "the start-up and the answer never both open it";
    EXPECT_EQ(presentedAlert(), nullptr);
    EXPECT_EQ(centre.authorizationRequests(), asked);
    EXPECT_FALSE(manager.notificationsEnabled());

    // Asked directly, from any caller: false before the call returns, and nothing is shown.
    std::vector<bool> answers;
    manager.requestNotificationAuthorization(screen, [&answers](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    passTime();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "answered once";
    EXPECT_EQ(presentedAlert(), nullptr);
    EXPECT_EQ(centre.authorizationRequests(), asked);
}

TEST_F(NotificationPermissionTest, APreparedLaunchIsGrantedWithoutAnAlert) {
    if (!loadSampleNeeding(false)) GTEST_SKIP() << "the sample publication is not in the source tree";
    app::TestSupport::sharedInstance()->setTestRun(true);
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.setNotificationsEnabled(false);
    centre.setStatus(NotificationAuthorizationStatus::NotDetermined);
    PermissionLogLines log;
    openScreen();
    EXPECT_EQ(log.count("NotificationSetupSuccessful"), 1);
    passTime();
    EXPECT_EQ(presentedAlert(), nullptr);
    EXPECT_EQ(layoutPresses(), 1) << "granted at once: the chooser opens once, not by both";
    // The lists are planned again after the grant, off the main thread; their status query keeps
    // the grant rather than the centre's undetermined answer.
    EXPECT_TRUE(waitFor([&] { return log.count("NotificationManager resetUserNotificationList complete") == 1; }));
    EXPECT_TRUE(manager.notificationsEnabled());
}

TEST_F(NotificationPermissionTest, ACentreThatAnswersTooLateLetsTheStartUpGoOn) {
    if (!loadSampleNeeding(true)) GTEST_SKIP() << "the sample publication is not in the source tree";
    ReadingNotificationPermission::notificationSettingsWaitLimit() = 100ms;
    NotificationManager& manager = NotificationManager::sharedInstance();
    manager.setNotificationsEnabled(false);
    centre.setStatus(NotificationAuthorizationStatus::Authorized);
    centre.holdSettingsAnswers(true);
    PermissionLogLines log;
    const auto started = std::chrono::steady_clock::now();
    openScreen();
    EXPECT_GE(std::chrono::steady_clock::now() - started, 100ms);
    EXPECT_EQ(centre.settingsRequests(), 1);
    EXPECT_EQ(log.count("Notifications Authorized"), 0);
    passTime();
    EXPECT_EQ(layoutPresses(), 1) << "no answer in time: the start-up opens the chooser";

    // The late answer still runs its branch, without a second chooser.
    centre.releaseSettingsAnswers();
    ASSERT_TRUE(waitFor([&] { return log.count("NotificationSetupSuccessful") == 1; }));
    EXPECT_EQ(log.count("Notifications Authorized"), 1);
    EXPECT_TRUE(waitFor([&] { return manager.notificationsEnabled(); }));
    passTime();
    EXPECT_EQ(layoutPresses(), 1);
}

TEST_F(NotificationPermissionTest, TheScreensOwnCentreIsAskedWhenItHasOne) {
    if (!loadSampleNeeding(false)) GTEST_SKIP() << "the sample publication is not in the source tree";
    platform::FakeNotificationCenter own;
    own.setStatus(NotificationAuthorizationStatus::Denied);
    centre.setStatus(NotificationAuthorizationStatus::Authorized);
    PermissionLogLines log;
    screen = std::make_shared<RizezivorViewController>();
    screen->notificationPermission().systemNotificationCenter = &own;
    screen->loadViewIfNeeded();
    EXPECT_EQ(own.settingsRequests(), 1);
    EXPECT_EQ(centre.settingsRequests(), 0);
    EXPECT_EQ(log.count("Notifications Denied"), 1);
    screen->teardown();
    screen.reset();
}

TEST_F(NotificationPermissionTest, NotificationsAreRequiredByAReminderTheVerseOfTheDayCloudMessagingOrAPlan) {
    struct Case {
        const char* name;
        std::function<void(app::Vedodurod&)> change;
        bool required;
    };
    const Case cases[] = {
        {"nothing", [](app::Vedodurod&) {}, false},
        {"daily reminder", [](app::Vedodurod& c) { c.configSetFeature_feature_value(u"daily-reminder", u"true"); }, true},
        {"verse of the day",
         [](app::Vedodurod& c) { c.configSetFeature_feature_value(u"verse-of-the-day", u"true"); }, true},
        {"cloud messaging",
         [](app::Vedodurod& c) {
             c.getConfig().getFirebaseConfig().getFeatures().addOrModify(u"firebase-messaging", u"yes");
         },
         true},
        {"a reading plan", [](app::Vedodurod& c) { c.getLibrary()->getPlans().add(u"plan-1"); }, true},
    };
    for (const Case& c : cases) {
        if (!loadSampleNeeding(false)) GTEST_SKIP() << "the sample publication is not in the source tree";
        c.change(*context);
        EXPECT_EQ(NotificationManager::sharedInstance().notificationsRequired(), c.required) << c.name;
    }
    app::Vedodurod::setSharedInstance(nullptr);
    EXPECT_FALSE(NotificationManager::sharedInstance().notificationsRequired()) << "no publication";
}

TEST_F(NotificationPermissionTest, RemoteRegistrationIsOnlyTriedWhenThePublicationUsesCloudMessaging) {
    if (!loadSampleNeeding(false)) GTEST_SKIP() << "the sample publication is not in the source tree";
    PermissionLogLines log;
    NotificationManager::sharedInstance().requestRemoteNotificationAuthorization();
    EXPECT_EQ(log.count("cloud messaging is not available on this desktop"), 0);
    context->getConfig().getFirebaseConfig().getFeatures().addOrModify(u"firebase-messaging", u"yes");
    NotificationManager::sharedInstance().requestRemoteNotificationAuthorization();
    EXPECT_EQ(log.count("cloud messaging is not available on this desktop"), 1);
}

}  // namespace
}  // namespace readingtest
