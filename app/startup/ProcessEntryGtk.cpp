// The running program: the platform services installed, the launch prepared, the app's delegate
// set and the start-up screen shown in a window until the window closes.

#include "startup/ProcessEntry.h"
#include "analytics/WkAmplitudeListener.h"
#include "analytics/WkVozoDigestListener.h"
#include "Notifications/NotificationManager.h"
#include "plans/PlansManager.h"

#include "interfaces/AppDelegate.h"
#include "startup/AppLinkIntake.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "ApplicationCommon/BundleInfo.h"
#include "onboarding/OnboardingPageWriter.h"
#include "onboarding/OnboardingScreenViewController.h"
#include "interfaces/PageLoading.h"
#include "WebServer/LocalFileSchemeHandler.h"
#include "reading/RizezivorViewController.h"
#include "interfaces/SceneDelegate.h"
#include "startup/StartupViewController.h"
#include "interfaces/Utils.h"
#include "shortcuts/ShortcutKeys.h"
#include "shortcuts/ShortcutsOverlay.h"
#include "startup/EndingSignals.h"
#include "startup/WindowClosing.h"
#include "startup/WindowPlacement.h"
#include "startup/YouVersionConnection.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/Extensions/ViewControllerExtensions.h"
#include "ApplicationCommon/PublicationFolder.h"
#include "ApplicationCommon/SupportFolders.h"
#include "common/lang/Log.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/KeyFileUserDefaults.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/GLibLocalNotifications.h"
#include "platform/ui/GSettingsNotificationCenter.h"
#include "platform/ui/ScheduledNotifications.h"
#include "platform/ui/AdwSystemAppearance.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/GtkShareSheet.h"
#include "platform/core/ProcessTree.h"
#include "platform/web/WebKitWebView.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>
#include <memory>
#include <utility>

namespace app {

namespace {

/// The longest the program waits for the first chapter page when asked to exit after it.
constexpr guint FirstPageTimeoutSeconds = 60;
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

/// The window's screens as the scene delegate sees them: the reading screen or another on top.
class ScreenStackWindow : public SceneWindow {
public:
    explicit ScreenStackWindow(std::weak_ptr<platform::Screen> root) : mRoot(std::move(root)) {}
    std::optional<TopScreen> topMostScreen() const override {
        auto top = topMostViewController(mRoot.lock());
        if (!top) return std::nullopt;
        TopScreen screen;
        if (std::dynamic_pointer_cast<RizezivorViewController>(top)) screen.kind = TopScreen::Kind::Reading;
        return screen;
    }

private:
    std::weak_ptr<platform::Screen> mRoot;
};

/// The window becoming active or not is the scene's activation.
void onActiveChanged(GObject* window, GParamSpec*, gpointer data) {
    auto* scene = static_cast<SceneDelegate*>(data);
    auto& center = platform::NotificationCenter::defaultCenter();
    if (gtk_window_is_active(GTK_WINDOW(window))) {
        scene->sceneDidBecomeActive();
        center.post(platform::Application::didBecomeActiveNotification);
    } else {
        scene->sceneWillResignActive();
        center.post(platform::Application::willResignActiveNotification);
    }
}

/// The size of the screen that shows the window (the first screen before it is shown); 0 by 0
/// when there is none.
std::pair<int, int> screenSizeOf(GtkWindow* window) {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    GdkMonitor* monitor = surface ? gdk_display_get_monitor_at_surface(display, surface) : nullptr;
    if (monitor) g_object_ref(monitor);
    if (!monitor) monitor = static_cast<GdkMonitor*>(g_list_model_get_item(gdk_display_get_monitors(display), 0));
    if (!monitor) return {0, 0};
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    g_object_unref(monitor);
    return {area.width, area.height};
}

/// The window opens at the size and state kept, fitted to the first screen.
void placeWindow(GtkWindow* window, const platform::UserDefaults& defaults) {
    const auto [screenWidth, screenHeight] = screenSizeOf(window);
    const WindowPlacement placement = WindowPlacement::read(defaults).fittedTo(screenWidth, screenHeight);
    gtk_window_set_default_size(window, placement.width, placement.height);
    if (placement.maximized) gtk_window_maximize(window);
}

/// Keeps the size the window has on screen, or while maximised the size it had before (GTK's
/// default size), and whether it is maximised, for the next start. GTK's default size follows
/// every size asked of the window, also one it cannot take, so an unmaximised window's own
/// allocation is kept.
void keepWindowPlacement(GtkWindow* window, platform::UserDefaults& defaults) {
    const bool maximized = gtk_window_is_maximized(window) != FALSE;
    int width = 0;
    int height = 0;
    if (maximized) {
        gtk_window_get_default_size(window, &width, &height);
    } else {
        width = gtk_widget_get_width(GTK_WIDGET(window));
        height = gtk_widget_get_height(GTK_WIDGET(window));
    }
    const auto [screenWidth, screenHeight] = screenSizeOf(window);
    WindowPlacement::read(defaults).closedAt(width, height, maximized, screenWidth, screenHeight).write(defaults);
}

/// GNOME's keys: Ctrl+W closes the window and Ctrl+Q quits, both as the window's close button
/// does (its close request asks about unsaved text and saves what closing saves). The program has
/// one window, so both end it. Ctrl+? and F1 show every key in the shortcuts window.
void addCloseKeys(GtkWindow* window) {
    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
    for (const ShortcutAction action : {ShortcutAction::CloseWindow, ShortcutAction::Quit}) {
        GtkShortcutAction* close = gtk_callback_action_new(
            +[](GtkWidget* widget, GVariant*, gpointer) -> gboolean {
                gtk_window_close(GTK_WINDOW(widget));
                return TRUE;
            },
            nullptr, nullptr);
        gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT(ShortcutKeys::shortcut(action, close)));
    }
    gtk_widget_add_controller(GTK_WIDGET(window), keys);
    ShortcutsOverlay::installKeys(window);
}

/// A web address is a universal link; any other address opens in the app.
void openLink(AppDelegate& delegate, const common::String& link) {
    if (link.startsWith(u"https:") || link.startsWith(u"http:")) {
        delegate.continueUserActivity(UserActivity{link}, {});
    } else {
        delegate.openUrl(link, {});
    }
}

struct Loop {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    int status = 0;
    guint timeout = 0;
    guint treeMemory = 0;
    bool firstPageSeen = false;
    ~Loop() {
        if (treeMemory) g_source_remove(treeMemory);
        g_main_loop_unref(loop);
    }
    void quit(int exitStatus) {
        status = exitStatus;
        g_main_loop_quit(loop);
    }
};

/// --exit-after-first-page=MS: the memory of the program and of every process it started (the
/// engine's), MS after the first chapter page, once the pager's neighbours have loaded; then exit.
void logTreeMemoryLater(Loop& loop, int afterMs) {
    loop.treeMemory = g_timeout_add(
        static_cast<guint>(afterMs),
        [](gpointer data) -> gboolean {
            auto* ending = static_cast<Loop*>(data);
            ending->treeMemory = 0;
            KAV_LOG_INFO("Main: whole tree " + std::to_string(platform::ProcessTree::treeProportionalKilobytes(getpid())) +
                         " KiB (proportional set size), " + std::to_string(platform::ProcessTree::treeAloneKilobytes(getpid())) +
                         " KiB alone, after the first chapter page; " +
                         std::to_string(platform::ProcessTree::descendantsNamed(getpid(), "WebKitWebProces").size()) +
                         " page processes");
            ending->quit(0);
            return G_SOURCE_REMOVE;
        },
        &loop);
}

}  // namespace

int ProcessEntry::run(const std::vector<std::string>& argv, std::chrono::steady_clock::time_point mainEntered,
                      bool testBuild) {
    LaunchOptions options = parseArguments(argv);
    if (options.error || options.help) {
        if (options.error) std::cerr << "kav-reader: " << *options.error << "\n";
        std::cerr << Usage;
        return options.error ? 2 : 0;
    }
    if (options.bundleFolder) {
        std::error_code error;
        auto absolute = std::filesystem::absolute(*options.bundleFolder, error);
        Vedodurod::bundleResourcePath() = error ? *options.bundleFolder : absolute.lexically_normal();
    }
    // A second start of the publication hands over to the program that runs (its links, or its
    // window shown), and this one ends.
    AppLinkIntake intake = openInstance();
    if (intake.handOver(options.links)) {
        KAV_LOG_INFO("Main: this start was handed to the program that runs");
        return 0;
    }
    // The program names itself before the toolkit starts: the desktop matches its windows to
    // its desktop file by this name, and the list of recently used files records it.
    g_set_prgname(applicationId().toUtf8().c_str());
    if (!platform::GtkScreenWindow::initializeDisplay()) {
        KAV_LOG_ERROR("Main: no display; the app cannot start");
        return 1;
    }
    platform::GLibMainQueue queue;
    platform::setMainQueue(&queue);
    std::unique_ptr<platform::UserDefaults> defaults = openUserDefaults();
    platform::setStandardUserDefaults(defaults.get());
    BundleInfo::load(Vedodurod::bundleResourcePath());
    const auto displayName = BundleInfo::text(u"CFBundleDisplayName");
    g_set_application_name(displayName && !displayName->isEmpty() ? displayName->toUtf8().c_str() : ProgramName);
    // The analytics plug-ins built into the app, found by class name like the optional ones.
    WkVozoDigestListener::registerClass();
    WkAmplitudeListener::registerClass();
    // Optional frameworks (the cloud wrapper) are libraries in "plugins" beside the program, loaded
    // when a feature first asks for one of their classes; the app runs without them.
    {
        std::error_code error;
        auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) platform::ClassRegistry::shared().setPluginFolder((program.parent_path() / "plugins").string());
    }

    int status = 1;
    const ProcessInformation process = ProcessInformation::current(testBuild);
    if (prepare(options, *defaults, process)) {
        allowPageFolders();
        // Before the publication loads: its stored Bibles are read while the library loads.
        const bool testOptions =
            testBuild || std::find(argv.begin(), argv.end(), TestSupport::AllowTestOptionsArgument.toUtf8()) != argv.end();
        YouVersionConnection youVersion(process.environment, testOptions);
        // Downloaded videos reach pages as "localfile://" addresses.
        LocalFileSchemeHandler::registerWithWebViews();
        // The engine's page process is the longest part of the way to the first page: it starts
        // first, and the adaptive widgets, the appearance and the notification centre (which may
        // wait for the session bus) are set up while it comes up, as the publication loads later.
        platform::WebKitWebView::prewarm();
        platform::GtkScreenWindow::initialize();
        // The reading screen's colour theme follows the desktop's light or dark style.
        platform::AdwSystemAppearance appearance;
        platform::SystemAppearance::setCurrent(&appearance);
        struct AppearanceReset {
            ~AppearanceReset() { platform::SystemAppearance::setCurrent(nullptr); }
        } appearanceReset;
        platform::GLibLocalNotifications notifications(intake.id());
        platform::LocalNotifications::setCurrent(&notifications);
        // The permission to notify: the desktop's per-application setting, read off the main thread.
        platform::GSettingsNotificationCenter permission(applicationId().toUtf8());
        platform::NotificationCenterDelegate::setCurrent(&permission);
        struct PermissionReset {
            ~PermissionReset() { platform::NotificationCenterDelegate::setCurrent(nullptr); }
        } permissionReset;
        // Notifications by calendar time, kept across restarts; one missed while the app was
        // closed shows at the next start when it is at most half a day late.
        std::optional<platform::ScheduledNotifications> scheduled;
        if (auto folder = getCreateSupportDirectory(u"Notifications")) {
            scheduled.emplace(notifications, *folder / "PendingNotifications.data", std::chrono::hours(12));
            platform::ScheduledNotifications::setCurrent(&*scheduled);
            scheduled->start();
        }
        struct ScheduledReset {
            ~ScheduledReset() { platform::ScheduledNotifications::setCurrent(nullptr); }
        } scheduledReset;
        NotificationManager::sharedInstance().setPlanReminderSource([] {
            PlansManager& plans = PlansManager::sharedInstance();
            plans.readPlansFromLocalDatabase();
            const auto next = plans.getNextReminderDateTime();
            return NotificationManager::PlanReminder{next.date, next.plan};
        });
        // Reminder taps may jump once the centre is there.
        DeepLinkingSupport::sharedInstance().setNotificationReady();
        installOnboardingPageWriters();
        auto delegate = makeAppDelegate();
        platform::Application::shared().setDelegate(delegate);
        installAlertOrientationPolicy([] { return static_cast<int>(InterfaceOrientation::Portrait); });
        delegate->didFinishLaunching(std::nullopt);
        // They wait in the deep-link support until the reading screen is ready.
        for (const auto& link : options.links) openLink(*delegate, link);

        Loop loop;
        if (options.exitAfterFirstPage) {
            const std::optional<int> treeAfter = options.treeMemoryAfterMs;
            RizezivorViewController::setPageLoadedObserver([&loop, mainEntered, treeAfter](bool chapterPage) {
                if (loop.firstPageSeen) return;
                loop.firstPageSeen = true;
                const auto sinceStart = static_cast<long long>(millisecondsSinceProcessStart(mainEntered));
                const auto sinceMain = static_cast<long long>(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainEntered).count());
                if (chapterPage) {
                    // A program started through exec keeps the start time of the process it replaced:
                    // the time since main is given too.
                    KAV_LOG_INFO("Main: first chapter page loaded " + std::to_string(sinceStart) +
                                 " ms after process start (" + std::to_string(sinceMain) +
                                 " ms after main); resident " + std::to_string(residentKilobytes()) + " KiB");
                } else {
                    KAV_LOG_ERROR("Main: the reading screen has no chapter page to show");
                }
                if (chapterPage && treeAfter) {
                    logTreeMemoryLater(loop, *treeAfter);
                    return;
                }
                loop.quit(chapterPage ? 0 : 1);
            });
            StartupViewController::setLoadErrorObserver([&loop](const common::String&) {
                KAV_LOG_ERROR("Main: the publication cannot be opened; no chapter page to show");
                loop.quit(1);
            });
            loop.timeout = g_timeout_add_seconds(
                FirstPageTimeoutSeconds,
                [](gpointer data) -> gboolean {
                    KAV_LOG_ERROR("Main: no chapter page loaded in time");
                    static_cast<Loop*>(data)->timeout = 0;
                    static_cast<Loop*>(data)->quit(1);
                    return G_SOURCE_REMOVE;
                },
                &loop);
        }
        {
            auto startup = std::make_shared<StartupViewController>();
            platform::GtkScreenWindow window(startup);
            GtkWindow* native = GTK_WINDOW(window.nativeWindow());
            platform::GtkShareSheet shareSheet(window);
            platform::ShareSheet::setShared(&shareSheet);
            // The publication's own name replaces this once it is loaded (StartupViewController).
            if (auto name = BundleInfo::text(u"CFBundleDisplayName"); name && !name->isEmpty()) {
                gtk_window_set_title(native, name->toUtf8().c_str());
            }
            notifications.setForegroundCheck([native] { return gtk_window_is_active(native) != FALSE; });
            SceneDelegate scene;
            scene.window = std::make_shared<ScreenStackWindow>(startup);
            g_signal_connect(native, "notify::is-active", G_CALLBACK(&onActiveChanged), &scene);
            placeWindow(native, *defaults);
            addCloseKeys(native);
            // The window closes: its place is kept and the program's loop ends.
            WindowClosing closing([weak = std::weak_ptr<platform::Screen>(startup)] { return weak.lock(); });
            closing.attach(native, [&loop, native, &defaults] {
                keepWindowPlacement(native, *defaults);
                loop.quit(0);
            });
            EndingSignals endings([&closing] { closing.end(); });
            intake.setLinkHandler([&delegate, native](const common::String& link) {
                openLink(*delegate, link);
                gtk_window_present(native);
            });
            intake.setActivateHandler([native](const std::string& token) {
                if (!token.empty()) gtk_window_set_startup_id(native, token.c_str());
                gtk_window_present(native);
            });
            window.show();
            g_main_loop_run(loop.loop);
            intake.setLinkHandler({});
            intake.setActivateHandler({});
            intake.release();
            g_signal_handlers_disconnect_by_data(native, &scene);
            notifications.setForegroundCheck({});
            if (loop.timeout) g_source_remove(loop.timeout);
            platform::ShareSheet::setShared(nullptr);
        }
        status = loop.status;
        platform::WebKitWebView::endPrewarm();
        RizezivorViewController::setPageLoadedObserver({});
        StartupViewController::setLoadErrorObserver({});
        platform::Application::shared().setDelegate(nullptr);
        delegate.reset();
        Vedodurod::setSharedInstance(nullptr);
        platform::LocalNotifications::setCurrent(nullptr);
    }
    defaults->synchronize();
    platform::setStandardUserDefaults(nullptr);
    platform::setMainQueue(nullptr);
    return status;
}

}  // namespace app
