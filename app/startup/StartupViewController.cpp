// The start-up screen's decisions: the appearance pass, the once-per-process loading block,
// the splash wait, onboarding, the access step and the reading screen. The GTK part is in
// StartupViewControllerGtk.cpp.

#include "startup/StartupViewController.h"

#include "Downloads/DownloadManager.h"
#include "accountscreens/AuthorizationViewController.h"

#include "startup/AppSelectScreen.h"
#include "ApplicationCommon/BundleInfo.h"
#include "context/Constants.h"
#include "container/ContainerAppSupport.h"
#include "screenkit/FontManager.h"
#include "onboarding/OnboardingScreenPageViewController.h"
#include "reading/RizezivorViewController.h"
#include "tabs/TabViewController.h"
#include "context/TestSupport.h"
#include "contents/Contents.h"
#include "history/History.h"
#include "context/PublicationLoadError.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/SupportFolders.h"
#include "common/access/Security.h"
#include "common/access/SecurityMode.h"
#include "common/config/SkipAction.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "common/users/UserDate.h"
#include "rizezivor/config/Config.h"
#include "common/settings/CommonPrefs.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace app {

namespace {

/// Stores a skip at `now`: its local day (the stored format) and its moment.
void storeSkip(common::Date now) {
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    // The day text decides whether a skip is on record at all, and the moment only refines it, so
    // both are written together. The moment is a plain count that storedSkipMoment reads back as
    // milliseconds.
    defaults.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE, platform::Value(common::UserDate().formatDay(now)));
    defaults.set(common::CommonPrefs::PREF_REGISTRATION_SKIP_TIME,
                 platform::Value(static_cast<std::int64_t>(now.time_since_epoch().count())));
}

/// The stored moment of the skip whose day starts at `day` here. The day was written in the
/// skip's zone, whose dates are never more than a day from another zone's: a moment further
/// from it belongs to another skip, and the day alone counts.
std::optional<common::Date> storedSkipMoment(common::Date day) {
    using namespace std::chrono_literals;
    auto stored = platform::standardUserDefaults().get(common::CommonPrefs::PREF_REGISTRATION_SKIP_TIME);
    const std::optional<std::int64_t> millis = stored ? stored->integer() : std::nullopt;
    if (!millis) return std::nullopt;
    const common::Date moment{std::chrono::milliseconds{*millis}};
    // The window reaches 48 hours before the day's start and 48 hours past its end. For a day that
    // starts on 10 May at 00:00, moments from 8 May 00:00 to 13 May 00:00 are accepted.
    if (moment < day - 48h || moment > day + 72h) return std::nullopt;
    return moment;
}

// Measures elapsed time on a clock that never steps back, so changing the device's time during a
// load cannot distort the splash wait. The skip days need real dates and use the wallClock hook
// instead.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Vedodurod> currentContext() { return Vedodurod::sharedInstance(); }

}  // namespace

// Fills only the hooks that are still empty, so one set beforehand is kept. The order matters: the
// default load also brings the loading thread and the wait for the page process, and the blocks
// after it give a load set from outside an inline runner and no wait.
void StartupViewController::installDefaultHooks() {
    if (!mHooks.infoValue) mHooks.infoValue = [](const common::String& key) { return BundleInfo::value(key); };
    if (!mHooks.loadContext) {
        // The loading thread hands the context it built to the main thread through this slot;
        // the main queue's post orders the write before the read.
        auto built = std::make_shared<std::shared_ptr<Vedodurod>>();
        mHooks.loadContext = [built] { *built = buildApplicationContext(); };
        // The slot is empty when the load threw before it had a context, and then nothing is
        // published. Emptying it after use keeps a later load that throws from publishing the
        // previous context again.
        mHooks.publishContext = [built] {
            if (*built) publishApplicationContext(*built);
            built->reset();
        };
        if (!mHooks.runLoading) mHooks.runLoading = [this](auto work, auto done) { runOnLoadingThread(work, done); };
        if (!mHooks.afterPageProcessStart) mHooks.afterPageProcessStart = &StartupViewController::waitForPageProcess;
    }
    if (!mHooks.afterPageProcessStart) mHooks.afterPageProcessStart = [](const std::function<void()>& then) { then(); };
    if (!mHooks.publishContext) mHooks.publishContext = [] {};
    if (!mHooks.runLoading) {
        // Runs both steps before returning, so with this runner finishLoading can be reached while
        // loadPublication is still on the stack.
        mHooks.runLoading = [](const std::function<void()>& work, const std::function<void()>& done) {
            work();
            done();
        };
    }
    if (!mHooks.publicationName) {
        mHooks.publicationName = []() -> common::String {
            auto context = currentContext();
            if (!context || !context->getLibrary()) return common::String();
            return context->getLibrary()->getAppName();
        };
    }
    if (!mHooks.splashDuration) {
        mHooks.splashDuration = []() -> std::int32_t {
            auto context = currentContext();
            if (!context || !context->getFactory()) return DefaultSplashMilliseconds;
            return context->getFactory()->getSplashScreenDuration();
        };
    }
    if (!mHooks.onboardingScreenCount) {
        mHooks.onboardingScreenCount = []() -> int {
            auto context = currentContext();
            if (!context || !context->getLibrary()) return 0;
            return context->getLibrary()->getOnboardingScreens().size();
        };
    }
    if (!mHooks.makeOnboardingPager) {
        mHooks.makeOnboardingPager = []() -> std::shared_ptr<platform::Screen> {
            // Wrapped in ReportsDismissal so that presentAndComeBack can show the pager itself
            // instead of putting it inside a navigation screen.
            return std::make_shared<ReportsDismissal<OnboardingScreenPageViewController>>(
                platform::PageViewController::TransitionStyle::Scroll);
        };
    }
    if (!mHooks.makeReadingScreen) {
        mHooks.makeReadingScreen = []() -> std::shared_ptr<platform::Screen> {
            // The reading screen shows its chapters in the tab container's pager.
            RizezivorViewController::setTabContainerFactory([] {
                auto tabs = std::make_shared<TabViewController>();
                return RizezivorViewController::TabContainer{tabs, tabs};
            });
            return std::make_shared<RizezivorViewController>();
        };
    }
    if (!mHooks.makeChoiceScreen) {
        mHooks.makeChoiceScreen = []() -> std::shared_ptr<platform::Screen> {
            return std::make_shared<AppSelectScreen>();
        };
    }
    if (!mHooks.now) mHooks.now = &steadySeconds;
    if (!mHooks.security) {
        // Points into the current context's configuration, so callers fetch it again for each
        // check rather than keep it. Null, when there is no context, makes checkIfAllowedToUseApp
        // skip the access step.
        mHooks.security = []() -> const common::Security* {
            auto context = currentContext();
            return context ? &context->getConfig().getSecurity() : nullptr;
        };
    }
    if (!mHooks.makeRegistrationScreen) {
        mHooks.makeRegistrationScreen = []() -> std::shared_ptr<platform::Screen> {
            if (!currentContext()) return nullptr;
            return std::make_shared<AuthorizationViewController>();
        };
    }
    if (!mHooks.wallClock) mHooks.wallClock = &common::DateUtils::getCurrentDate;
}

void StartupViewController::viewDidLoad() {
    Screen::viewDidLoad();
    std::optional<platform::Value> splash = mHooks.infoValue(u"ShowSplashScreen");
    std::optional<common::String> text = splash ? splash->text() : std::nullopt;
    // A missing value, or one that is not text, keeps the splash picture.
    showsActivityIndicator = text && *text == u"N";
    ContainerAppSupport::sharedInstance().setNeedReset(false);
}

// Starts a new pass each time this screen comes into view, also after a screen it presented is
// dismissed. Clearing appStarted is what lets checkAndStart choose the next step; left set, the
// start would stay on the splash after onboarding.
void StartupViewController::viewDidAppear(bool animated) {
    Screen::viewDidAppear(animated);
    appStarted = false;
    if (deferUntilDrawn()) return;
    runAppearancePass();
}

// A pass that ends in the choice screen goes no further: its dismissal brings another pass, which
// asks needToSelectApp again and reaches startApp once no choice is needed.
void StartupViewController::runAppearancePass() {
    ContainerAppSupport& container = ContainerAppSupport::sharedInstance();
    container.checkForContainerApp(mHooks.infoValue(u"ContainerAppUrl"));
    if (container.needToParseAssets()) container.parseContainerAssets();
    if (needToSelectApp()) {
        queryForCollection();
        return;
    }
    if (!TestSupport::sharedInstance()->isTestRun() && container.isContainerApp()) {
        auto folder = getSupportSubdirectoryUrl(Constants::AppAssetsDirectory + u"/" + Constants::AssetsFolderName);
        // Must happen before startApp, because the context built there takes its base path from
        // runtimeAssetsUrl.
        if (folder) runtimeAssetsUrl() = *folder;
    }
    startApp();
}

// Asking has a side effect: a reset in progress is cleared here and passed on through
// setNeedReset, so it forces the choice only once. A later call answers true only if the assets
// folder is missing or another reset has begun.
bool StartupViewController::needToSelectApp() {
    if (TestSupport::sharedInstance()->isTestRun()) return false;
    ContainerAppSupport& container = ContainerAppSupport::sharedInstance();
    if (!container.isContainerApp()) return false;
    bool answer = false;
    if (Vedodurod::appResetInProgress()) {
        Vedodurod::appResetInProgress() = false;
        container.setNeedReset(true);
        answer = true;
    }
    if (!supportDirectoryExists(Constants::AppAssetsDirectory + u"/" + Constants::AssetsFolderName)) answer = true;
    return answer;
}

void StartupViewController::queryForCollection() {
    auto screen = mHooks.makeChoiceScreen();
    if (!screen) {
        KAV_LOG_WARNING("StartupViewController: the choice screen cannot be made; nothing is presented");
        return;
    }
    presentAndComeBack(screen);
}

// Picks one outcome for the pass. The first pass moves the old folders and loads; a pass during a
// load does nothing, since finishLoading carries on from there; a publication reset since the last
// load loads again; a kept load error is shown again; otherwise the start continues. As loading is
// tested before the resets, a reset during a load is taken up by a later pass.
void StartupViewController::startApp() {
    if (firstTime) {
        firstTime = false;
        migrateFolders();
        loadPublication();
        return;
    }
    if (loading) return;
    if (mLoadedAfterResets != ContainerAppSupport::sharedInstance().getPublicationResets()) {
        forgetPublication();
        loadPublication();
        return;
    }
    if (!loadError.isNull()) {
        showLoadError(loadError);
        return;
    }
    initialized = true;
    checkAndStart();
}

void StartupViewController::forgetPublication() {
    // The shared context is a fresh one that holds nothing yet: what this screen kept of the
    // publication it loaded (a skip of its access step, a tap on its splash) belongs to that
    // publication alone.
    skipUserAuth = false;
    tapped = false;
    initialized = false;
}

void StartupViewController::loadPublication() {
    // Noted when the load begins, not when it ends, so a reset that happens meanwhile still
    // differs from the count and leads to another load.
    mLoadedAfterResets = ContainerAppSupport::sharedInstance().getPublicationResets();
    // Set before runLoading, because the inline runner calls finishLoading before it returns. Set
    // afterwards, the flag would stay true and startApp would turn away every later pass.
    loading = true;
    const double start = mHooks.now();
    // The outcome crosses from the loading thread to the main thread inside this object,
    // written before done is posted and read after it runs.
    struct Outcome {
        std::string error;
        bool fatal = false;
    };
    auto outcome = std::make_shared<Outcome>();
    auto load = mHooks.loadContext;
    std::weak_ptr<platform::Screen> weakSelf = weak_from_this();
    mHooks.runLoading(
        [load, outcome] {
            // No exception may leave this function: on the loading thread it would end the
            // process. Only PublicationLoadError is fatal and stops the start at the error alert;
            // the others are logged by finishLoading and the start goes on.
            try {
                load();
            } catch (const PublicationLoadError& error) {
                outcome->error = error.what();
                outcome->fatal = true;
            } catch (const std::exception& error) {
                outcome->error = error.what();
            } catch (...) {
                outcome->error = "an unknown error";
            }
        },
        [weakSelf, outcome, start] {
            // The load may outlast the screen, so neither step keeps it alive and both give up
            // when it is gone.
            auto self = std::static_pointer_cast<StartupViewController>(weakSelf.lock());
            if (!self) return;
            const common::String error =
                outcome->error.empty() ? common::String() : common::String::fromUtf8(outcome->error);
            // A fatal error is shown at once, as no page will be needed; otherwise the start first
            // waits for the page process.
            if (outcome->fatal) {
                self->finishLoading(start, error, true);
                return;
            }
            self->mHooks.afterPageProcessStart([weakSelf, start, error] {
                if (auto screen = std::static_pointer_cast<StartupViewController>(weakSelf.lock())) {
                    screen->finishLoading(start, error, false);
                }
            });
        });
}

// Ends the load on the main thread, then either stops at the error, starts at once or waits out
// the rest of the splash. Clearing loading first lets later passes through startApp act again.
void StartupViewController::finishLoading(double started, const common::String& error, bool fatal) {
    loading = false;
    const double took = mHooks.now() - started;
    KAV_LOG_INFO("StartupViewController: loading took " + std::to_string(std::llround(took * 1000)) + " ms");
    if (!error.isNull() && fatal) {
        KAV_LOG_ERROR("StartupViewController: the publication cannot be opened: " + error.toUtf8());
        showLoadError(error);
        return;
    }
    if (!error.isNull()) {
        // The reading screen shows what it can; the start must not stop on the splash.
        KAV_LOG_ERROR("StartupViewController: loading the publication failed: " + error.toUtf8());
    }
    // Has to come before the name and the splash duration are asked for: by default both are read
    // from the shared context, which this call sets.
    mHooks.publishContext();
    windowTitle = mHooks.publicationName();
    applyWindowTitle();
    const double remaining = remainingWait(clampSplashMilliseconds(mHooks.splashDuration()), took);
    initialized = true;
    // A tap made during the load could not start anything, since initialized was still false; it
    // is honoured here by skipping the wait.
    if (remaining <= 0 || tapped) {
        checkAndStart();
        return;
    }
    auto milliseconds = std::chrono::milliseconds(std::llround(remaining * 1000));
    // The queue holds the screen until the call runs, as the toolkit's queue would.
    std::shared_ptr<StartupViewController> self =
        std::static_pointer_cast<StartupViewController>(shared_from_this());
    // A tap during this wait starts the application sooner. The delayed call still runs, and
    // appStarted turns it away if the pass has already started.
    platform::mainQueue().postDelayed(milliseconds, [self] { self->checkAndStart(); });
}

namespace {

// Held in a function so that it is constructed at first use, whatever the order in which other
// static objects are set up. One observer serves all screens of this class.
std::function<void(const common::String&)>& loadErrorObserver() {
    static std::function<void(const common::String&)> observer;
    return observer;
}

}  // namespace

void StartupViewController::setLoadErrorObserver(std::function<void(const common::String& error)> observer) {
    loadErrorObserver() = std::move(observer);
}

// Can run on every pass, as startApp calls it again for a kept error. The observer hears only the
// first error, while the label and the window are updated each time.
void StartupViewController::showLoadError(const common::String& error) {
    const bool first = loadError.isNull();
    loadError = error;
    if (first && loadErrorObserver()) {
        // The copy keeps the function alive while it runs, even if it calls setLoadErrorObserver
        // and replaces itself.
        auto observer = loadErrorObserver();
        observer(error);
    }
    errorLabel.text = error;
    showLoadErrorInWindow();
    // With a screen already on top, no second alert is stacked; the text in the window still tells
    // the reader.
    if (presentedScreen()) return;
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = LoadErrorTitle;
    alert->message = error;
    alert->actions.push_back({u"OK", platform::AlertController::ActionStyle::Default, {}});
    present(alert, false);
}

void StartupViewController::runOnLoadingThread(const std::function<void()>& work, const std::function<void()>& done) {
    // Assigning to a std::thread that is still joinable ends the process, so the previous loader
    // is joined first. The wait is short, because startApp begins no load while another is under
    // way.
    if (mLoader.joinable()) mLoader.join();
    // Both functions are captured by copy, as the references may be gone once this method has
    // returned. Posting done after work is what brings the outcome back to the main thread.
    mLoader = std::thread([work, done] {
        work();
        platform::mainQueue().post(done);
    });
}

// A negative duration becomes 0, which means no wait, and an overlong one is cut to
// MaxSplashMilliseconds.
std::int32_t StartupViewController::clampSplashMilliseconds(std::int32_t milliseconds) {
    return std::clamp<std::int32_t>(milliseconds, 0, MaxSplashMilliseconds);
}

// The splash time includes the loading time. A splash of 2000 ms after a load of 0.75 s leaves
// 1.25 s; after a load of 3 s the result is -1, and finishLoading starts without waiting.
double StartupViewController::remainingWait(std::int32_t splashMilliseconds, double elapsedSeconds) {
    return splashMilliseconds / 1000.0 - elapsedSeconds;
}

// Cuts the splash short. Before loading has finished the tap is only remembered for finishLoading;
// afterwards it starts at once. Further taps do nothing until forgetPublication clears the flag.
void StartupViewController::single() {
    if (tapped) return;
    tapped = true;
    if (initialized) checkAndStart();
}

// Takes one step per pass: onboarding, or the access check followed by the reading screen. The
// timer, a tap and startApp can all lead here, and appStarted lets only the first through until
// viewDidAppear clears it. After onboarding, the next pass finds the completion stored and moves
// on; without it the pages show again.
void StartupViewController::checkAndStart() {
    if (appStarted) return;
    appStarted = true;
    if (needToDisplayOnboarding()) {
        displayOnboarding();
        return;
    }
    std::weak_ptr<platform::Screen> weakSelf = weak_from_this();
    checkIfAllowedToUseApp([this, weakSelf](bool allowed) {
        // The lock comes first because `this` may be used only while the screen still exists.
        if (weakSelf.lock()) startApplication(allowed);
    });
}

bool StartupViewController::needToDisplayOnboarding() {
    if (mHooks.onboardingScreenCount() <= 0) {
        KAV_LOG_INFO("StartupViewController: needToDisplayOnboarding: No onboarding screens");
        return false;
    }
    auto stored = platform::standardUserDefaults().get(common::CommonPrefs::PREF_ONBOARDING_COMPLETED);
    // A value that is not text counts as no value: the pages show again.
    std::optional<common::String> text = stored ? stored->text() : std::nullopt;
    // Any non-empty text counts as completed; what it says is not looked at.
    if (!text || text->isEmpty()) return true;
    KAV_LOG_INFO("StartupViewController: needToDisplayOnboarding: Onboarding is completed.");
    return false;
}

void StartupViewController::displayOnboarding() {
    auto pager = mHooks.makeOnboardingPager();
    if (!pager) return;
    pager->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    presentAndComeBack(pager);
}

void StartupViewController::startApplication(bool) {
    auto screen = mHooks.makeReadingScreen();
    if (!screen) {
        KAV_LOG_ERROR("StartupViewController: the reading screen cannot be made");
        return;
    }
    presentAndComeBack(screen);
}

// Shows a full-screen step and arranges for the next pass when it is dismissed, which is how the
// start moves from one screen to another. The screen must be able to report its dismissal, so one
// that cannot is wrapped first.
void StartupViewController::presentAndComeBack(const std::shared_ptr<platform::Screen>& made) {
    std::shared_ptr<platform::Screen> screen = made;
    auto* reporting = dynamic_cast<DismissalReporting*>(screen.get());
    if (!reporting) {
        // A plain screen goes inside a navigation screen that reports when it is dismissed.
        auto navigation = std::make_shared<ReportsDismissal<platform::NavigationController>>();
        navigation->setViewControllers({screen}, false);
        // The callback has to be set on the wrapper, since that is what gets presented and
        // dismissed; `screen` then keeps the wrapper alive.
        reporting = navigation.get();
        screen = navigation;
    }
    screen->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    std::weak_ptr<platform::Screen> weakSelf = weak_from_this();
    reporting->onDismissed = [weakSelf] {
        // After the dismissal has finished, this screen is in view again: the next pass.
        platform::mainQueue().post([weakSelf] {
            auto self = weakSelf.lock();
            // If another screen is on top by the time this runs, the pass is dropped, because this
            // screen is not in view.
            if (!self || self->presentedScreen()) return;
            self->viewWillAppear(false);
            self->viewDidAppear(false);
        });
    };
    present(screen, false);
}

void StartupViewController::migrateFolders() {
    migrateFolder(Constants::AudioDirectory);
    migrateFolder(Constants::AnnotationsDirectory);
    migrateFolder(Constants::HistoryDirectory);
}

// Moves one folder from the old support location to the present one. A failure is logged and the
// start continues with the old folder left in place.
void StartupViewController::migrateFolder(const common::String& name) {
    namespace fs = std::filesystem;
    auto parent = getCreateSupportDirectory(u"");
    auto oldParent = userApplicationSupportFolder();
    if (!parent || !oldParent) {
        KAV_LOG_WARNING("StartupViewController: no support folder; " + name.toUtf8() + " is not moved");
        return;
    }
    std::error_code error;
    const fs::path oldFolder = *oldParent / name.toUtf8();
    const fs::path newFolder = *parent / name.toUtf8();
    // Moves only when the old folder exists and the new one does not, so data already at the new
    // place is never replaced. symlink_status looks at a link itself, so even a link whose target
    // is missing counts as present.
    if (!fs::exists(fs::symlink_status(oldFolder, error)) || fs::exists(fs::symlink_status(newFolder, error))) return;
    fs::rename(oldFolder, newFolder, error);
    if (error) KAV_LOG_ERROR("Error migrating " + name.toUtf8() + " directory: " + error.message());
}

// Calls the completion at once when no form is needed. When the form is presented the completion
// is not called: the form's dismissal starts a new pass, which gets through here if the reader has
// registered or skipped.
void StartupViewController::checkIfAllowedToUseApp(const std::function<void(bool)>& completion) {
    if (!skipUserAuth) {
        const common::Security* security = mHooks.security();
        if (security && security->getMode() == common::SecurityMode::REGISTER && isRegistrationScreenShown()) {
            showRegistrationScreen(completion);
            return;
        }
    }
    if (completion) completion(true);
}

// Answers true when the form is due. Doubt falls on the side of showing it: no stored skip, no
// skip action or an unknown one, and an unreadable day all give true.
bool StartupViewController::isRegistrationScreenShown() {
    if (isAlreadyRegistered()) return false;
    auto stored = platform::standardUserDefaults().get(common::CommonPrefs::PREF_REGISTRATION_SKIP_DATE);
    std::optional<common::String> skipped = stored ? stored->text() : std::nullopt;
    if (!skipped) return true;
    const common::Security* security = mHooks.security();
    if (!security) return true;
    const common::String text =
        security->getFeatures().getValueOrDefault(common::Security::FEATURE_REGISTER_SKIP_ACTION, common::String(u""));
    if (!common::StringUtils::isNotBlank(text)) return true;
    auto action = common::SkipAction::fromString(text);
    if (!action || *action == common::SkipAction::EVERY_TIME) return true;
    if (*action == common::SkipAction::NEVER_AGAIN) return false;
    // "yyyy-MM-dd" exactly, read as the start of that local day.
    if (skipped->size() != 10) return true;
    common::UserDate dates;
    auto day = dates.parseDateTime(*skipped + u" 00:00:00");
    if (!day) return true;
    // Counted from the moment of the skip where it is stored, so that a zone the device has
    // moved to since neither ends the skip early nor lengthens it.
    const common::Date skip = storedSkipMoment(*day).value_or(*day);
    const common::Date now = mHooks.wallClock();
    // Three days apply when the publication gives no number.
    const std::int64_t longest =
        security->getFeatures().getIntegerValue(common::Security::FEATURE_REGISTER_SKIP_NUM_DAYS, 3);
    if (dates.localDayNumber(skip) > dates.localDayNumber(now)) {
        // A skip day still to come (the clock was set back) counts from today, so the form
        // comes back after the days rather than never.
        storeSkip(now);
        // No days have passed since a skip that was just moved to today, so the form is due now
        // only if the configured number is 0 or less.
        return 0 >= longest;
    }
    // Compares calendar days, not spans of 24 hours. With 3 days, a skip on 10 May at 23:00 hides
    // the form through 12 May, and it returns on 13 May from midnight.
    return dates.calendarDaysSince(skip, now) >= longest;
}

// A form that cannot be made must not lock the reader out, so an exception or a null screen lets
// the reader in.
void StartupViewController::showRegistrationScreen(const std::function<void(bool)>& completion) {
    std::shared_ptr<platform::Screen> made;
    try {
        made = mHooks.makeRegistrationScreen();
    } catch (const std::exception& error) {
        KAV_LOG_ERROR(std::string("StartupViewController: the registration screen cannot be made: ") + error.what());
    }
    if (!made) {
        KAV_LOG_ERROR("StartupViewController: no registration screen; the reader is let in");
        if (completion) completion(true);
        return;
    }
    if (auto form = std::dynamic_pointer_cast<AuthorizationViewController>(made)) {
        // Set before the form is presented, so that a skip made in it reaches skipAuthorization.
        form->authorizationDelegate =
            std::static_pointer_cast<StartupViewController>(shared_from_this());
    }
    presentAndComeBack(made);
}

bool StartupViewController::isAlreadyRegistered() {
    auto stored = platform::standardUserDefaults().get(common::CommonPrefs::PREF_REGISTERED_USER_ID);
    std::optional<common::String> text = stored ? stored->text() : std::nullopt;
    if (!text || text->isEmpty()) return false;
    KAV_LOG_INFO("StartupViewController: isAlreadyRegistered: User already registered");
    return true;
}

// Records the skip twice: the flag lets the next passes through whatever the skip action says,
// even EVERY_TIME, until the publication is reset; the stored day and moment are for
// isRegistrationScreenShown at later starts.
void StartupViewController::skipAuthorization() {
    skipUserAuth = true;
    storeSkip(mHooks.wallClock());
}

const common::String StartupViewController::LoadErrorTitle{u"The publication cannot be opened"};

// Runs both halves in turn on the calling thread, whereas the default hooks build on the loading
// thread and publish on the main one.
void StartupViewController::loadApplicationContext() { publishApplicationContext(buildApplicationContext()); }

// Builds a context without making it the shared one, so the main thread does not meet it half
// loaded. Until it is published it is registered as the loading instance, and that registration is
// withdrawn on success and on failure alike.
std::shared_ptr<Vedodurod> StartupViewController::buildApplicationContext() {
    // Made from the base assets path, which follows runtimeAssetsUrl.
    auto context = Vedodurod::init_basePath(Vedodurod::getBaseAssetsPath());
    Vedodurod::setLoadingInstance(context);
    // What the load hands to the main thread waits until the context is published there.
    context->getFactory()->holdMainThreadWork();
    try {
        context->loadLibrary();
        context->setFontManager(std::make_shared<FontManager>(&context->getConfig()));
        context->replaceDisplayWriter();
    } catch (...) {
        Vedodurod::setLoadingInstance(nullptr);
        // Passed on after the clean-up so that loadPublication can tell a fatal error from the
        // others.
        throw;
    }
    Vedodurod::setLoadingInstance(nullptr);
    return context;
}

// Makes the built context the shared one and starts what depends on it. The shared instance is set
// first, so that the released work and the steps after it find the new context there.
void StartupViewController::publishApplicationContext(const std::shared_ptr<Vedodurod>& context) {
    Vedodurod::setSharedInstance(context);
    if (context->getFactory()) context->getFactory()->releaseMainThreadWork();
    History::sharedInstance()->loadHistoryFromFile();
    context->setIdleTimerOnOff();
    // The contents model exists from now on.
    Contents::sharedInstance();
    context->restoreLowerPanePercent();
    // Chapters a quit or a crash interrupted are taken up again, resuming from their parts.
    DownloadManager::sharedInstance().resumeAtStart();
}

}  // namespace app
