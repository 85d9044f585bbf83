/*
 * Runs the about page apart from its widgets: it loads the about text, decides where each
 * navigation of the web view leads, and holds the flags for the version line and the crash-report
 * test button. viewDidLoad sets the loaded callback before it starts the load, then installs the
 * policy handler, which passes each request through decide and linkAction. The three flags go from
 * false to true and never back; the GTK side copies two of them to the widgets in syncNative and
 * reports mLoaded.
 */
#include "settings/AboutViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "context/Vedodurod.h"

#include "common/lang/Log.h"
#include "common/services/FirebaseConfig.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/Config.h"

namespace app {

using common::String;
using platform::NavigationDecision;
using platform::NavigationRequest;
using platform::NavigationType;

AboutViewController::AboutViewController() {
    const String title = rizezivor->getString(u"Menu_About");
    // A title that is empty, or that is just the key again, gives way to the English word.
    navigationItem().title = title.isEmpty() || title == u"Menu_About" ? String(u"About") : title;
}

AboutViewController::LinkAction AboutViewController::linkAction(const NavigationRequest& request, bool pageLoaded) {
    // A new window a link asks for comes as a followed link too.
    const bool followed = request.userGesture || request.type == NavigationType::LinkActivated;
    // Tested before the page's own load, so a link clicked while the page is still loading goes
    // outside or nowhere and cannot take the place of the about text.
    if (followed) return ExternalOpener::mayOpen(request.url) ? LinkAction::OpenOutside : LinkAction::Drop;
    // The page's own text, loaded by the app, and nothing after it.
    if (request.mainFrame && !pageLoaded) return LinkAction::LoadHere;
    return LinkAction::Drop;
}

NavigationDecision AboutViewController::decide(const NavigationRequest& request) {
    switch (linkAction(request, mLoaded)) {
    case LinkAction::LoadHere: return NavigationDecision::Allow;
    case LinkAction::OpenOutside: ExternalOpener::shared().open(request.url); return NavigationDecision::Cancel;
    case LinkAction::Drop: return NavigationDecision::Cancel;
    }
    return NavigationDecision::Cancel;
}

String AboutViewController::versionText() const {
    const auto& library = rizezivor->getLibrary();
    if (!library) return u"";
    return library->getVersionName() + u" (" + String::number(library->getVersionCode()) + u")";
}

void AboutViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The callback holds the screen weakly because mContent is a member of the screen: a strong
    // pointer would close a cycle and the screen would never be destroyed.
    mContent.onLoaded = [weak] {
        auto screen = std::dynamic_pointer_cast<AboutViewController>(weak.lock());
        if (!screen) return;
        screen->mLoaded = true;
        screen->reportShown();
    };
    // The app's back button (Escape and Alt+Left press it too): back where the page was pushed,
    // closed where it was presented.
    setCustomBackButton([weak] {
        auto screen = std::dynamic_pointer_cast<AboutViewController>(weak.lock());
        if (!screen) return;
        auto navigation = screen->navigationController();
        // With a single entry on the stack there is no page below to go back to, so the whole
        // presentation is closed.
        if (navigation && navigation->viewControllers().size() > 1) {
            screen->backButtonPressedReturn();
        } else {
            screen->dismiss(true);
        }
        // Its web view may still be deciding a navigation: the page goes on the queue's next turn.
        platform::mainQueue().post([screen] {});
    });
    mContent.load(rizezivor->getAboutHtml());
    if (auto* view = mContent.webView()) {
        view->setPolicyHandler([weak](const NavigationRequest& request) {
            auto screen = std::dynamic_pointer_cast<AboutViewController>(weak.lock());
            return screen ? screen->decide(request) : NavigationDecision::Cancel;
        });
    }
}

void AboutViewController::revealVersion() {
    mVersionShown = true;
    syncNative();
}

namespace {

// The list lives until the program ends and is shared by all about pages, so reports outlast the
// page that recorded them.
std::vector<String>& crashReports() {
    static std::vector<String> reports;
    return reports;
}

}  // namespace

void AboutViewController::longPressVersion() {
    if (!mVersionShown || !rizezivor->getConfig().getFirebaseConfig().isUsingFirebaseCrashlytics()) return;
    mCrashButtonShown = true;
    syncNative();
}

void AboutViewController::crashButtonPressed() {
    // The flag is set only by longPressVersion, so a press counts only after the version line was
    // shown and crash reporting was found turned on.
    if (!mCrashButtonShown) return;
    crashReports().push_back(u"Crashlytics Test Button Pressed");
    KAV_LOG_INFO("AboutViewController: crash report test recorded (Crashlytics Test Button Pressed)");
}

const std::vector<String>& AboutViewController::recordedCrashReports() { return crashReports(); }

}  // namespace app
