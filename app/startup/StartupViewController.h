#pragma once

#include "accountscreens/AuthorizationDelegate.h"

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace common {
class Security;
}

namespace app {

class Vedodurod;

/// A screen that says when it has been dismissed. The platform does not make a presenter
/// appear again when the screen it presents goes away, so the start-up screen watches the
/// screens it presents through this.
class DismissalReporting {
public:
    virtual ~DismissalReporting() = default;
    std::function<void()> onDismissed;
};

/// A screen of the given kind that reports its dismissal (once it has disappeared).
template <class Base>
class ReportsDismissal : public Base, public DismissalReporting {
public:
    using Base::Base;
    void viewDidDisappear(bool animated) override {
        Base::viewDidDisappear(animated);
        if (onDismissed) {
            auto report = onDismissed;
            report();
        }
    }
};

/// The app's first screen. It shows the splash picture (or a spinner when the information file
/// says "ShowSplashScreen" = "N") and, each time it comes into view, runs one pass: container
/// check (a container app without a chosen publication, or with a switch pending, shows the
/// choice screen and stops), then the loading block once per process (old data folders moved,
/// the application context made and loaded, then its result held until the engine's first page
/// process has started) and again once a container app's switch has reset the publication (the
/// next one then starts as the first did, with its own splash, onboarding and access step, and
/// nothing the reader was let into the previous one for counts), the splash wait that counts the loading time and that a tap cuts short,
/// the onboarding pages once, the access step and the reading screen.
///
/// The screen stays underneath everything it presents; when a presented screen goes away the
/// screen appears again and runs the next pass. The decisions run without a window: the
/// collaborators that reach beyond the screen (information file, context loading, the screens
/// it presents, the clock) are hooks that tests replace. Main thread only.
class StartupViewController : public platform::Screen, public AuthorizationDelegate {
public:
    /// Longest splash wait honoured, whatever the publication asks (it could hold the start for days).
    static constexpr std::int32_t MaxSplashMilliseconds = 10000;
    /// The splash time when the publication gives none.
    static constexpr std::int32_t DefaultSplashMilliseconds = 1000;

    struct Hooks {
        /// A value of the information file; default BundleInfo.
        std::function<std::optional<platform::Value>(const common::String& key)> infoValue;
        /// Makes and loads the application context (the loading block after the folder move);
        /// runs through runLoading, by default on a loading thread (buildApplicationContext).
        /// A PublicationLoadError stops the start with the error on screen; another failure
        /// is logged and the pass goes on.
        std::function<void()> loadContext;
        /// On the main thread once loadContext has succeeded: the loaded context becomes the
        /// shared one (default publishApplicationContext). Nothing by default when the caller
        /// gives its own loadContext.
        std::function<void()> publishContext;
        /// Runs work, then done on the main thread. Default: work on a thread of its own and
        /// done through the main queue when loadContext is the default one; both at once, in
        /// order, when the caller gives its own loadContext.
        std::function<void(std::function<void()> work, std::function<void()> done)> runLoading;
        /// Runs the loading's result on the main thread once the engine's first page process
        /// has started, as the screens that result builds would hold that start up (a publication
        /// that cannot be opened says so at once). Default WebKitWebView::whenPageProcessReady with
        /// the default loadContext, at once when the caller gives its own loadContext.
        std::function<void(std::function<void()> then)> afterPageProcessStart;
        /// The publication's name for the window title once loaded; default the app
        /// definition's app name.
        std::function<common::String()> publicationName;
        /// The splash time of the loaded context in milliseconds; default from its factory.
        std::function<std::int32_t()> splashDuration;
        /// How many onboarding screens the current context has; default from its library.
        std::function<int()> onboardingScreenCount;
        /// The screens this one presents; none when a screen cannot be made (nothing presented).
        std::function<std::shared_ptr<platform::Screen>()> makeChoiceScreen;
        std::function<std::shared_ptr<platform::Screen>()> makeOnboardingPager;
        std::function<std::shared_ptr<platform::Screen>()> makeReadingScreen;
        /// Seconds on a steady clock; default std::chrono::steady_clock.
        std::function<double()> now;
        /// The access settings of the current context; none without a context.
        std::function<const common::Security*()> security;
        /// The registration screen; none when it cannot be made (the reader is let in).
        std::function<std::shared_ptr<platform::Screen>()> makeRegistrationScreen;
        /// The date and time now, for the skip days; default the system clock.
        std::function<common::Date()> wallClock;
    };

    StartupViewController();
    explicit StartupViewController(Hooks hooks);
    ~StartupViewController() override;

    // Fields of the screen (public: the access step and tests read them).
    bool firstTime = true;
    bool skipUserAuth = false;
    bool tapped = false;
    bool appStarted = false;
    bool initialized = false;
    /// True when the activity indicator shows instead of the splash picture.
    bool showsActivityIndicator = false;
    /// True from the start of the loading block until its result has arrived.
    bool loading = false;
    /// Why the publication cannot be opened; null while it can. Shown in errorLabel and in
    /// an alert over the screen, and the start stops there.
    common::String loadError;
    /// The error text as the screen shows it in place of the splash.
    platform::Label errorLabel;
    /// The window title: the publication's name once loaded, null before.
    common::String windowTitle;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    /// The loading block (the first time, and after a publication reset) and the splash wait.
    virtual void startApp();
    /// Presents the reading screen; the access step's answer is not consulted.
    virtual void startApplication(bool allowed);
    /// The tap on the splash.
    virtual void single();
    /// Presents the choice screen of a container app.
    virtual void queryForCollection();
    virtual bool needToSelectApp();
    virtual bool needToDisplayOnboarding();
    virtual void displayOnboarding();
    /// Onboarding, access step and reading screen; at most once per appearance.
    virtual void checkAndStart();
    /// Moves "Audio", "Annotations" and "History" into the app's support folder.
    virtual void migrateFolders();
    /// Moves the folder of that name from the user's application-support folder into the app's
    /// own support folder, only when the old one exists and the new one does not. A failed move
    /// is logged; the old folder stays and the start goes on.
    virtual void migrateFolder(const common::String& name);

    /// The access step: under the access mode "register", the registration screen when it is
    /// due (the completion is then not called; the next pass, once the screen has gone, runs
    /// the step again); otherwise, and after a skip of this publication in this run, the
    /// completion with true.
    virtual void checkIfAllowedToUseApp(const std::function<void(bool)>& completion);
    /// True when the form is due: not registered, and never skipped, or skipped "every-time",
    /// or "after-days" with at least "register-skip-days" (default 3) calendar days since the
    /// skip (a future day counts as today). The days are counted on the device's dates now from
    /// the skip's stored moment, or from the skip day where no moment of that day is stored.
    /// Any doubt (no settings, an unknown action, a date that does not read) answers true.
    virtual bool isRegistrationScreenShown();
    /// Presents the registration screen with this screen as its delegate. When the screen
    /// cannot be made the start must not stall: that is logged and the completion lets the
    /// reader in.
    virtual void showRegistrationScreen(const std::function<void(bool)>& completion);
    /// True when the store holds a non-empty text under "registered-user-id".
    virtual bool isAlreadyRegistered();
    /// Lets the reader into this publication for the rest of the run and stores today as the
    /// skip day, with the moment of the skip.
    void skipAuthorization() override;

    /// The splash time in milliseconds, clamped to 0..MaxSplashMilliseconds.
    static std::int32_t clampSplashMilliseconds(std::int32_t milliseconds);
    /// The wait left in seconds: the splash time less the seconds loading took (may be negative).
    static double remainingWait(std::int32_t splashMilliseconds, double elapsedSeconds);

    /// The default loading: the shared context made (from the base assets path) when missing and
    /// loaded, a font manager and fresh page writers handed over, the reading history read, the
    /// idle timer set, the contents model made and the lower pane's share restored.
    static void loadApplicationContext();
    /// The loading part of it that may run off the main thread: a new context made from the
    /// base assets path and loaded, with its font manager and page writer. It is the shared
    /// instance for the calling thread only while it loads (Vedodurod::setLoadingInstance).
    static std::shared_ptr<Vedodurod> buildApplicationContext();
    /// The main-thread part: the context becomes the shared instance, the reading history is
    /// read, the idle timer set, the contents model made and the lower pane's share restored.
    static void publishApplicationContext(const std::shared_ptr<Vedodurod>& context);
    /// The title of the alert that says the publication cannot be opened.
    static const common::String LoadErrorTitle;
    /// Called with the error each time a publication cannot be opened (the program's
    /// --exit-after-first-page ends on it); empty to stop.
    static void setLoadErrorObserver(std::function<void(const common::String& error)> observer);

    void* nativeContentWidget() override;

private:
    /// The appearance sequence: container check, choice screen or start.
    void runAppearancePass();
    /// True when the GTK part holds the pass back until the splash has drawn its first frame
    /// (it runs the pass then); false without a window.
    bool deferUntilDrawn();
    /// Presents the screen full screen (a plain one inside a navigation screen that reports its
    /// dismissal); once it has gone, the next pass runs from the main queue, so that the
    /// dismissal finishes first.
    void presentAndComeBack(const std::shared_ptr<platform::Screen>& screen);
    void installDefaultHooks();
    /// The loading block: the application context made and loaded through the hooks, then
    /// finishLoading on the main thread.
    void loadPublication();
    /// Drops what belongs to the publication loaded last, once another has replaced it.
    void forgetPublication();
    /// The loading block's result on the main thread; error is null after a success.
    void finishLoading(double started, const common::String& error, bool fatal);
    /// The start stops: the error replaces the splash and an alert says it.
    void showLoadError(const common::String& error);
    /// The GTK part: the splash gives way to the error text; the window takes the title.
    void showLoadErrorInWindow();
    void applyWindowTitle();
    /// The default afterPageProcessStart: the engine's report (StartupViewControllerGtk.cpp).
    static void waitForPageProcess(std::function<void()> then);
    /// Work on mLoader, then done through the main queue.
    void runOnLoadingThread(const std::function<void()>& work, const std::function<void()>& done);

    Hooks mHooks;
    /// The container's count of publication resets when the publication was loaded last.
    std::uint64_t mLoadedAfterResets = 0;
    /// The loading thread; joined when the screen goes.
    std::thread mLoader;
    struct Native;
    std::unique_ptr<Native> mNative;
};

}  // namespace app
