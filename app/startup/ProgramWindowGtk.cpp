// The program's window: its creation, what it is wired to and its ending.

#include "startup/ProgramWindow.h"

#include "ApplicationCommon/BundleInfo.h"
#include "ApplicationCommon/Extensions/ViewControllerExtensions.h"
#include "reading/RizezivorViewController.h"
#include "shortcuts/ShortcutKeys.h"
#include "shortcuts/ShortcutsOverlay.h"
#include "startup/AppLinkIntake.h"
#include "startup/ProcessEntry.h"
#include "startup/StartupViewController.h"
#include "startup/WindowPlacement.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/GLibLocalNotifications.h"

#include <gtk/gtk.h>

#include <utility>

namespace app {

namespace {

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

}  // namespace

ProgramWindow::ProgramWindow(platform::GLibLocalNotifications& notifications, platform::UserDefaults& defaults)
    : mStartup(std::make_shared<StartupViewController>()),
      mWindow(mStartup),
      mNative(mWindow.nativeWindow()),
      mShareSheet(mWindow),
      mNotifications(notifications),
      mDefaults(defaults),
      mClosing([weak = std::weak_ptr<platform::Screen>(mStartup)] { return weak.lock(); }) {
    GtkWindow* native = GTK_WINDOW(mNative);
    platform::ShareSheet::setShared(&mShareSheet);
    // The publication's own name replaces this once it is loaded (StartupViewController).
    if (auto name = BundleInfo::text(u"CFBundleDisplayName"); name && !name->isEmpty()) {
        gtk_window_set_title(native, name->toUtf8().c_str());
    }
    mNotifications.setForegroundCheck([native] { return gtk_window_is_active(native) != FALSE; });
    mScene.window = std::make_shared<ScreenStackWindow>(mStartup);
    g_signal_connect(native, "notify::is-active", G_CALLBACK(&onActiveChanged), &mScene);
    placeWindow(native, mDefaults);
    addCloseKeys(native);
}

ProgramWindow::~ProgramWindow() {
    if (mIntake) {
        mIntake->setLinkHandler({});
        mIntake->setActivateHandler({});
        mIntake->release();
    }
    g_signal_handlers_disconnect_by_data(mNative, &mScene);
    mNotifications.setForegroundCheck({});
    platform::ShareSheet::setShared(nullptr);
}

void ProgramWindow::endWith(std::function<void()> closed) {
    mClosing.attach(mNative, [this, closed = std::move(closed)] {
        keepWindowPlacement(GTK_WINDOW(mNative), mDefaults);
        closed();
    });
    mEndings.emplace([this] { mClosing.end(); });
}

void ProgramWindow::takeHandOvers(AppLinkIntake& intake, AppDelegate& delegate) {
    mIntake = &intake;
    GtkWindow* native = GTK_WINDOW(mNative);
    intake.setLinkHandler([&delegate, native](const common::String& link) {
        ProcessEntry::openLink(delegate, link);
        gtk_window_present(native);
    });
    intake.setActivateHandler([native](const std::string& token) {
        if (!token.empty()) gtk_window_set_startup_id(native, token.c_str());
        gtk_window_present(native);
    });
}

}  // namespace app
