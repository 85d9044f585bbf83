// The running program: the platform services installed, the launch prepared, the app's delegate
// set and the start-up screen shown in a window until the window closes.

#include "startup/ProcessEntry.h"

#include "ApplicationCommon/BundleInfo.h"
#include "ApplicationCommon/Extensions/ViewControllerExtensions.h"
#include "ApplicationCommon/PublicationFolder.h"
#include "ApplicationCommon/SupportFolders.h"
#include "Notifications/NotificationManager.h"
#include "WebServer/LocalFileSchemeHandler.h"
#include "analytics/WkAmplitudeListener.h"
#include "analytics/WkVozoDigestListener.h"
#include "context/Vedodurod.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "interfaces/AppDelegate.h"
#include "interfaces/PageLoading.h"
#include "interfaces/Utils.h"
#include "onboarding/OnboardingPageWriter.h"
#include "plans/PlansManager.h"
#include "startup/AppLinkIntake.h"
#include "startup/DesktopServices.h"
#include "startup/FirstPageExit.h"
#include "startup/ProgramLoop.h"
#include "startup/ProgramWindow.h"
#include "startup/YouVersionConnection.h"
#include "common/lang/Log.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/KeyFileUserDefaults.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/web/WebKitWebView.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace app {

namespace {

/// The program's name for the desktop where the publication gives none (its desktop file's).
constexpr const char* ProgramName = "Kav Reader";

std::unique_ptr<platform::UserDefaults> openUserDefaults() {
    if (auto folder = getCreateSupportDirectory(u"")) {
        return std::make_unique<platform::KeyFileUserDefaults>((*folder / "user-defaults.ini").string());
    }
    KAV_LOG_ERROR("Main: no support folder; preferences are kept for this run only");
    return std::make_unique<platform::MemoryUserDefaults>();
}

/// The publication's data folder, chosen by the identity its definition gives, and its instance
/// on the session bus.
AppLinkIntake openInstance() {
    const auto support = userApplicationSupportFolder();
    if (support) {
        const auto identity = PublicationFolder::identityOf(Vedodurod::bundleResourcePath() / "assets");
        setDataFolderName(PublicationFolder::folderName(*support, identity));
    }
    const char* home = std::getenv("HOME");
    const auto homeFolder = home && home[0] == '/' ? std::optional<std::filesystem::path>(home) : std::nullopt;
    return AppLinkIntake(AppLinkIntake::instanceId(dataFolderName(), support, homeFolder),
                         std::getenv(AppLinkIntake::SeparateVariable) != nullptr);
}

/// Pages read files of the publication and, in a container app, page files: the engine must
/// know both folders before its first page process starts.
void allowPageFolders() {
    platform::WebKitWebView::allowReadAccess(Vedodurod::getBaseAssetsPath().toUtf8());
    if (auto pages = pageFileFolder()) platform::WebKitWebView::allowReadAccess(pages->string());
}

/// The usage, after the error when there is one: the exit status 2 for an error, else 0.
int reportUsage(const LaunchOptions& options) {
    if (options.error) std::cerr << "kav-reader: " << *options.error << "\n";
    std::cerr << ProcessEntry::Usage;
    return options.error ? 2 : 0;
}

void useBundleFolder(const std::filesystem::path& folder) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(folder, error);
    Vedodurod::bundleResourcePath() = error ? folder : absolute.lexically_normal();
}

/// The program names itself before the toolkit starts: the desktop matches its windows to its
/// desktop file by this name, and the list of recently used files records it. False without a
/// display.
bool startToolkit() {
    g_set_prgname(applicationId().toUtf8().c_str());
    if (!platform::GtkScreenWindow::initializeDisplay()) {
        KAV_LOG_ERROR("Main: no display; the app cannot start");
        return false;
    }
    return true;
}

/// The bundle's description read, and the name the desktop shows for the program.
void nameProgram() {
    BundleInfo::load(Vedodurod::bundleResourcePath());
    const auto displayName = BundleInfo::text(u"CFBundleDisplayName");
    g_set_application_name(displayName && !displayName->isEmpty() ? displayName->toUtf8().c_str() : ProgramName);
}

/// The analytics plug-ins built into the app, found by class name like the optional ones.
/// Optional frameworks (the cloud wrapper) are libraries in "plugins" beside the program, loaded
/// when a feature first asks for one of their classes; the app runs without them.
void registerPlugins() {
    WkVozoDigestListener::registerClass();
    WkAmplitudeListener::registerClass();
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) platform::ClassRegistry::shared().setPluginFolder((program.parent_path() / "plugins").string());
}

/// The application's delegate set and launched, with what it needs first: the plan reminders'
/// source, the deep-link support told that notifications can be tapped, the onboarding pages'
/// writers. The links given wait in the deep-link support until the reading screen is ready.
std::shared_ptr<AppDelegate> launchAppDelegate(const common::StringList& links) {
    NotificationManager::sharedInstance().setPlanReminderSource([] {
        PlansManager& plans = PlansManager::sharedInstance();
        plans.readPlansFromLocalDatabase();
        const auto next = plans.getNextReminderDateTime();
        return NotificationManager::PlanReminder{next.date, next.plan};
    });
    DeepLinkingSupport::sharedInstance().setNotificationReady();
    installOnboardingPageWriters();
    auto delegate = ProcessEntry::makeAppDelegate();
    platform::Application::shared().setDelegate(delegate);
    installAlertOrientationPolicy([] { return static_cast<int>(InterfaceOrientation::Portrait); });
    delegate->didFinishLaunching(std::nullopt);
    for (const auto& link : links) ProcessEntry::openLink(*delegate, link);
    return delegate;
}

/// The window on the start-up screen until it closes: the loop's end.
void showWindowUntilClosed(ProgramLoop& loop, AppLinkIntake& intake, AppDelegate& delegate,
                           DesktopServices& desktop, platform::UserDefaults& defaults) {
    ProgramWindow window(desktop.notifications(), defaults);
    window.endWith([&loop] { loop.quit(0); });
    window.takeHandOvers(intake, delegate);
    window.show();
    loop.run();
}

/// The launched program, from the page engine's start to the window's end: the exit status.
int runLaunched(const LaunchOptions& options, const ProcessInformation& process, bool testOptions,
                AppLinkIntake& intake, platform::UserDefaults& defaults,
                std::chrono::steady_clock::time_point mainEntered) {
    allowPageFolders();
    // Before the publication loads: its stored Bibles are read while the library loads.
    YouVersionConnection youVersion(process.environment, testOptions);
    // Downloaded videos reach pages as "localfile://" addresses.
    LocalFileSchemeHandler::registerWithWebViews();
    // The engine's page process is the longest part of the way to the first page: it starts
    // first, and the adaptive widgets, the appearance and the notification centre (which may
    // wait for the session bus) are set up while it comes up, as the publication loads later.
    platform::WebKitWebView::prewarm();
    platform::GtkScreenWindow::initialize();
    DesktopServices desktop(intake.id(), applicationId().toUtf8());
    auto delegate = launchAppDelegate(options.links);
    ProgramLoop loop;
    std::optional<FirstPageExit> firstPageExit;
    if (options.exitAfterFirstPage) firstPageExit.emplace(loop, mainEntered, options.treeMemoryAfterMs);
    showWindowUntilClosed(loop, intake, *delegate, desktop, defaults);
    platform::WebKitWebView::endPrewarm();
    firstPageExit.reset();
    platform::Application::shared().setDelegate(nullptr);
    delegate.reset();
    Vedodurod::setSharedInstance(nullptr);
    return loop.status();
}

}  // namespace

int ProcessEntry::run(const std::vector<std::string>& argv, std::chrono::steady_clock::time_point mainEntered,
                      bool testBuild) {
    const LaunchOptions options = parseArguments(argv);
    if (options.error || options.help) return reportUsage(options);
    if (options.bundleFolder) useBundleFolder(*options.bundleFolder);
    // A second start of the publication hands over to the program that runs (its links, or its
    // window shown), and this one ends.
    AppLinkIntake intake = openInstance();
    if (intake.handOver(options.links)) {
        KAV_LOG_INFO("Main: this start was handed to the program that runs");
        return 0;
    }
    if (!startToolkit()) return 1;
    platform::GLibMainQueue queue;
    platform::setMainQueue(&queue);
    std::unique_ptr<platform::UserDefaults> defaults = openUserDefaults();
    platform::setStandardUserDefaults(defaults.get());
    nameProgram();
    registerPlugins();
    int status = 1;
    const ProcessInformation process = ProcessInformation::current(testBuild);
    if (prepare(options, *defaults, process)) {
        const bool testOptions =
            testBuild || std::find(argv.begin(), argv.end(), TestSupport::AllowTestOptionsArgument.toUtf8()) != argv.end();
        status = runLaunched(options, process, testOptions, intake, *defaults, mainEntered);
    }
    defaults->synchronize();
    platform::setStandardUserDefaults(nullptr);
    platform::setMainQueue(nullptr);
    return status;
}

}  // namespace app
