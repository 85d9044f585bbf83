#pragma once

#include "platform/ui/Screen.h"

#include <functional>
#include <memory>

namespace common {
class OnboardingScreen;
}
namespace platform {
class WebKitWebView;
}

namespace app {

/// One onboarding page: shows the HTML page of its onboarding screen in a web view that fills
/// the page, with the run-time assets folder as base. The web view is made when the page is
/// first drawn, so the page works as a model without a window.
class OnboardingScreenViewController : public platform::Screen {
public:
    /// Writes the HTML page of an onboarding screen (screen index, screen).
    using HtmlWriter = std::function<common::String(int, const std::shared_ptr<common::OnboardingScreen>&)>;

    OnboardingScreenViewController();
    ~OnboardingScreenViewController() override;

    int screenIndex = 0;
    std::shared_ptr<common::OnboardingScreen> onboardingScreen;

    /// The page writer the app installs; without one the pages are empty (logged).
    static void setHtmlWriter(HtmlWriter writer);
    /// The page's HTML for its screen (the empty text without a writer or a screen).
    common::String pageHtml() const;

    void* nativeContentWidget() override;

private:
    std::unique_ptr<platform::WebKitWebView> mWebView;
};

}  // namespace app
