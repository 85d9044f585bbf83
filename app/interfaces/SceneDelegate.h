#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace app {

/// The screen on top of the scene's window, as the scene delegate needs to know it.
struct TopScreen {
    enum class Kind { Reading, Plan, Other };
    Kind kind = Kind::Other;
    /// For the plan page: redisplays the plan (its displayPlan).
    std::function<void()> displayPlan;
};

/// The scene's window: the screen stack implements it.
class SceneWindow {
public:
    virtual ~SceneWindow() = default;
    /// The top-most screen of the window's root screen; none without a root or top screen.
    virtual std::optional<TopScreen> topMostScreen() const = 0;
};

/// The delegate of the app's window scene: on every activation it clears the icon badge and
/// refreshes the screen on top (the reading screen's panes reload through "reloadWebPanes",
/// the plan page redisplays); on resigning it posts "resigningActive". Main thread only.
class SceneDelegate {
public:
    static constexpr const char16_t* RELOAD_WEB_PANES = u"reloadWebPanes";
    static constexpr const char16_t* RESIGNING_ACTIVE = u"resigningActive";

    /// The scene's window, absent until the scene configuration provides it.
    std::shared_ptr<SceneWindow> window;

    /// A scene connects; only a window scene is accepted, and no window is made here.
    void willConnect(bool isWindowScene) { (void)isWindowScene; }
    void sceneDidBecomeActive();
    void sceneWillResignActive();
    void sceneDidDisconnect() {}
    void sceneWillEnterForeground() {}
    void sceneDidEnterBackground() {}
};

}  // namespace app
