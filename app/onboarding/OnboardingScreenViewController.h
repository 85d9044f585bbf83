#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"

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
/// the page, with the run-time assets folder as base, on the screen's own background colour.
/// Links the reader taps open outside the app, and only web, mail and telephone addresses
/// (http, https, mailto, tel); the page itself never navigates away from its first load. The
/// web view is made when the page is first drawn, so the page works as a model without a window.
class OnboardingScreenViewController : public platform::Screen {
public:
    /// Writes the HTML page of an onboarding screen (screen index, screen).
    using HtmlWriter = std::function<common::String(int, const std::shared_ptr<common::OnboardingScreen>&)>;
    /// Gives the colour text of a screen's background ("#RRGGBB"; blank for none).
    using BackgroundColorWriter = std::function<common::String(const std::shared_ptr<common::OnboardingScreen>&)>;

    /// What becomes of a navigation the page asks for.
    enum class LinkDecision { Cancel, CancelAndOpenOutside };

    OnboardingScreenViewController();
    ~OnboardingScreenViewController() override;

    int screenIndex = 0;
    std::shared_ptr<common::OnboardingScreen> onboardingScreen;

    /// The page writer the app installs; without one the pages are empty (logged).
    static void setHtmlWriter(HtmlWriter writer);
    /// The page's HTML for its screen (the empty text without a writer or a screen).
    common::String pageHtml() const;

    /// The colour-text source the app installs; without one every page is white.
    static void setBackgroundColorWriter(BackgroundColorWriter writer);
    /// The page's background: the colour text of its screen read by colorFromText.
    platform::Color getBackgroundColor() const;
    /// White for blank text; otherwise one leading "#" is dropped and the hex digits up to the
    /// first other character are read (none: 0); the low 24 bits are red, green and blue, opaque.
    static platform::Color colorFromText(const common::String& text);

    /// The page's own load never reaches this: every navigation is cancelled, and a link the
    /// reader tapped that may leave the app (ExternalOpener::mayOpen: web, mail and telephone
    /// addresses) also opens outside it. Anything else (other schemes, script-driven) stays put.
    static LinkDecision decideNavigation(const platform::NavigationRequest& request);
    /// Carries out the decision for the web view: opens outside when asked, answers Cancel.
    static platform::NavigationDecision handleNavigation(const platform::NavigationRequest& request);
    /// The page has loaded: its page file (container app) is removed.
    void pageLoaded();
    /// The page file loadHtmlString wrote for this page (container app); empty otherwise.
    const common::String& htmlFileName() const { return mHtmlFileName; }

    void* nativeContentWidget() override;

private:
    std::unique_ptr<platform::WebKitWebView> mWebView;
    common::String mHtmlFileName{u""};
    /// The GTK box around the web view, painted in the background colour.
    void* mContainer = nullptr;
};

}  // namespace app
