#include "interfaces/SceneDelegate.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"

namespace app {

void SceneDelegate::sceneDidBecomeActive() {
    platform::Application::shared().setIconBadgeNumber(0);
    std::optional<TopScreen> top = window ? window->topMostScreen() : std::nullopt;
    if (!top) return;
    switch (top->kind) {
    case TopScreen::Kind::Reading: platform::NotificationCenter::defaultCenter().post(RELOAD_WEB_PANES); break;
    case TopScreen::Kind::Plan:
        if (top->displayPlan) top->displayPlan();
        break;
    case TopScreen::Kind::Other: break;
    }
}

void SceneDelegate::sceneWillResignActive() { platform::NotificationCenter::defaultCenter().post(RESIGNING_ACTIVE); }

}  // namespace app
