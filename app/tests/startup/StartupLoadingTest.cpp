// The start-up screen's own loading: the publication is read on a thread of its own while the
// screen shows, and the result reaches the main thread through the main queue.
#include "startup/StartupViewController.h"

#include "container/ContainerAppSupport.h"
#include "context/TestSupport.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/SupportFolders.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"
#include "../ApplicationCommon/LogCapture.h"
#include "../support/ScopedDefaults.h"
#include "../support/TempDataHome.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <thread>

namespace {

using app::StartupViewController;
using namespace std::chrono_literals;

// Runs the start-up screen with its real loading thread but a main queue turned by hand. What the
// thread posts stays in the queue until a test calls waitAndRun or runPending, so the state
// between loading and publishing can be looked at. Hooks replace the screens that would follow,
// and a counter records how often the reading screen was asked for. Context, assets folder and
// queue are process-wide, so they are set before each test and cleared after it.
class StartupLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        app::TestSupport::resetSharedInstance();
        app::ContainerAppSupport::sharedInstance().setContainerApp(false);
        app::Vedodurod::setSharedInstance(nullptr);
    }
    void TearDown() override {
        // The screen goes first, while the queue is still installed. The queue is taken out last,
        // as it is a member of this fixture and is destroyed soon after.
        screen.reset();
        app::Vedodurod::setSharedInstance(nullptr);
        app::runtimeAssetsUrl().reset();
        app::TestSupport::resetSharedInstance();
        platform::setMainQueue(nullptr);
    }

    /// A start-up screen with the real loading and stand-ins for the screens it presents.
    void makeScreen(std::function<void(std::function<void()>)> afterPageProcessStart = {}) {
        StartupViewController::Hooks hooks;
        // Empty by default. Such a screen does not hold the result back, and loading ends without
        // an outside call.
        hooks.afterPageProcessStart = std::move(afterPageProcessStart);
        hooks.infoValue = [](const common::String&) { return std::optional<platform::Value>(); };
        // No splash time and no onboarding screens, so nothing but the loading stands between the
        // start and the reading screen.
        hooks.splashDuration = [] { return 0; };
        hooks.onboardingScreenCount = [] { return 0; };
        hooks.makeReadingScreen = [this]() -> std::shared_ptr<platform::Screen> {
            ++readingScreensMade;
            return std::make_shared<platform::Screen>();
        };
        screen = std::make_shared<StartupViewController>(std::move(hooks));
    }
    void appear() {
        // The three calls follow the order in which a shown screen receives them, the view being
        // loaded before it appears.
        screen->loadViewIfNeeded();
        screen->viewWillAppear(false);
        screen->viewDidAppear(false);
    }
    /// Runs what the loading thread posts until the loading block has ended.
    bool waitForLoading() {
        // Up to 600 rounds of 100 ms, about a minute in all, so a hung loading fails the test
        // instead of blocking it. The result is false if the time runs out.
        for (int i = 0; i < 600 && screen->loading; ++i) queue.waitAndRun(100ms);
        return !screen->loading;
    }

    platform::ManualMainQueue queue;
    ScopedDefaults defaults;
    TempDataHome home;
    int readingScreensMade = 0;
    std::shared_ptr<StartupViewController> screen;
};

TEST_F(StartupLoadingTest, ABrokenDefinitionIsReadOffTheMainThreadAndItsErrorShownOnIt) {
    testsupport::TempFolder folder;
    folder.write("Config.xml", "<?xml version=\"1.0\"?>\n<app-definition>\n<features>\n");
    app::runtimeAssetsUrl() = folder.path;
    // Made before the screen, so that it covers everything the loading logs.
    apptest::LogCapture log;
    makeScreen();
    appear();
    EXPECT_TRUE(waitForLoading());
    const std::string error = screen->loadError.toUtf8();
    EXPECT_NE(error.find("The app definition " + (folder.path / "Config.xml").string() +
                         " is not well formed: Line 4 Column 1: no element found"),
              std::string::npos)
        << error;
    EXPECT_NE(std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen()), nullptr);
    EXPECT_EQ(app::Vedodurod::sharedInstance(), nullptr) << "nothing is published";
    EXPECT_EQ(readingScreensMade, 0);
    EXPECT_EQ(log.count("off the main thread"), 0);
}

TEST_F(StartupLoadingTest, TheSamplePublicationLoadsOnItsOwnThreadAndIsPublishedOnTheMainThread) {
    const std::filesystem::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    app::runtimeAssetsUrl() = sample;
    makeScreen();
    appear();
    // The main thread sees no context until the loaded one is handed over.
    EXPECT_TRUE(screen->loading);
    // This holds however fast the thread is: the context is handed over by a block on the main
    // queue, and the queue has not been run yet.
    EXPECT_EQ(app::Vedodurod::sharedInstance(), nullptr);
    ASSERT_TRUE(waitForLoading());
    // waitForLoading returns as soon as the flag drops. Blocks posted by then but not yet run are
    // run here, before the result is examined.
    queue.runPending();
    auto context = app::Vedodurod::sharedInstance();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->libraryLoaded);
    EXPECT_TRUE(context->getLoadProblems().empty());
    EXPECT_EQ(screen->windowTitle, u"WEB Sample");
    EXPECT_TRUE(screen->loadError.isNull());
    EXPECT_EQ(readingScreensMade, 1);
}

TEST_F(StartupLoadingTest, TheLoadedPublicationWaitsForThePageProcessAndABrokenOneDoesNot) {
    const std::filesystem::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    app::runtimeAssetsUrl() = sample;
    std::function<void()> held;
    int asked = 0;
    makeScreen([&](std::function<void()> then) {
        ++asked;
        held = std::move(then);
    });
    appear();
    // Waits for the callback to arrive and not for loading to end, since loading stays true for as
    // long as the callback is held.
    for (int i = 0; i < 600 && !held; ++i) queue.waitAndRun(100ms);
    ASSERT_TRUE(held) << "the loading's result never asked for the page process";
    // Empties the queue, so that the checks below show a real hold and not just a block that has
    // yet to run.
    queue.runPending();
    // Held: nothing is built or published, and the screen still counts as loading.
    EXPECT_EQ(readingScreensMade, 0);
    EXPECT_EQ(app::Vedodurod::sharedInstance(), nullptr);
    EXPECT_TRUE(screen->loading);
    // Calling the held function stands for the page process having started. The queue is run
    // afterwards for whatever that call posts.
    held();
    queue.runPending();
    EXPECT_FALSE(screen->loading);
    ASSERT_NE(app::Vedodurod::sharedInstance(), nullptr);
    EXPECT_EQ(readingScreensMade, 1);
    EXPECT_EQ(asked, 1);

    // A definition that cannot be read is reported without waiting for anything.
    screen.reset();
    // Clears the context published by the first half, so the second screen starts as a fresh one
    // would.
    app::Vedodurod::setSharedInstance(nullptr);
    testsupport::TempFolder folder;
    folder.write("Config.xml", "<?xml version=\"1.0\"?>\n<app-definition>\n");
    app::runtimeAssetsUrl() = folder.path;
    asked = 0;
    // This hook counts the call and drops the function it is given. If a broken definition went
    // through it, loading would never end and waitForLoading would return false.
    makeScreen([&](std::function<void()>) { ++asked; });
    appear();
    EXPECT_TRUE(waitForLoading());
    EXPECT_FALSE(screen->loadError.isNull());
    EXPECT_EQ(asked, 0);
}

}  // namespace
