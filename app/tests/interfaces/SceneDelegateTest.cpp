/*
 * Drives a scene delegate through its callbacks and checks what they change elsewhere: the badge
 * number of the shared application and two notifications counted by observers on the default
 * centre. A plan page is refreshed through the callback kept in its top-screen record instead, so
 * it has a counter of its own. The badge and the centre are shared by the whole process, which is
 * why the observers go again after each test.
 */
#include "interfaces/SceneDelegate.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

namespace app {
namespace {

class StackWindow : public SceneWindow {
public:
    std::optional<TopScreen> topMostScreen() const override { return top; }
    std::optional<TopScreen> top;
};

class SceneDelegateTest : public testing::Test {
protected:
    void SetUp() override {
        auto& centre = platform::NotificationCenter::defaultCenter();
        // The observers capture the fixture, so TearDown must remove both tokens; a later post
        // would otherwise write to the counters of a destroyed object.
        tokens.push_back(centre.addObserver(u"reloadWebPanes", [this](const platform::Notification& n) {
            ++reloads;
            EXPECT_FALSE(n.object);
            EXPECT_TRUE(n.userInfo.empty());
        }));
        tokens.push_back(centre.addObserver(u"resigningActive", [this](const platform::Notification&) { ++resigns; }));
    }
    void TearDown() override {
        for (auto token : tokens) platform::NotificationCenter::defaultCenter().removeObserver(token);
    }

    std::vector<platform::NotificationCenter::Token> tokens;
    int reloads = 0;
    int resigns = 0;
    int plans = 0;
    SceneDelegate scene;
};

TEST_F(SceneDelegateTest, ActivationClearsTheBadgeAndRefreshesTheScreenOnTop) {
    struct Case {
        const char* name;
        bool window;
        std::optional<TopScreen::Kind> top;
        int reloads;
        int plans;
    };
    const Case cases[] = {
        {"no window", false, std::nullopt, 0, 0},
        {"no top screen", true, std::nullopt, 0, 0},
        {"reading screen", true, TopScreen::Kind::Reading, 1, 0},
        {"plan page", true, TopScreen::Kind::Plan, 0, 1},
        {"another screen", true, TopScreen::Kind::Other, 0, 0},
    };
    for (const Case& c : cases) {
        reloads = plans = 0;
        // Starting from 5 makes the 0 below prove that activation cleared the badge, even without
        // a window.
        platform::Application::shared().setIconBadgeNumber(5);
        auto window = std::make_shared<StackWindow>();
        if (c.top) window->top = TopScreen{*c.top, [this] { ++plans; }};
        // The local pointer keeps the stub alive until the checks are done, however the scene
        // holds it.
        scene.window = c.window ? window : nullptr;
        scene.sceneDidBecomeActive();
        EXPECT_EQ(platform::Application::shared().iconBadgeNumber(), 0) << c.name;
        EXPECT_EQ(reloads, c.reloads) << c.name;
        EXPECT_EQ(plans, c.plans) << c.name;
        EXPECT_EQ(resigns, 0) << c.name;
    }
}

TEST_F(SceneDelegateTest, EveryResignationPostsOnce) {
    scene.sceneWillResignActive();
    scene.sceneWillResignActive();
    EXPECT_EQ(resigns, 2);
    EXPECT_EQ(reloads, 0);
    // The other scene callbacks do nothing.
    scene.willConnect(false);
    scene.sceneDidDisconnect();
    scene.sceneWillEnterForeground();
    scene.sceneDidEnterBackground();
    EXPECT_EQ(resigns, 2);
}

}  // namespace
}  // namespace app
