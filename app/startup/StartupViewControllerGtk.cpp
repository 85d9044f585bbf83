// The GTK part of the start-up screen: the splash picture (or a spinner), the tap that cuts the
// splash short, the hold that lets the splash draw one frame before the loading block starts,
// the error text that replaces the splash when the publication cannot be opened, the window
// title, and the wait for the engine's first page process that the loading's result takes.

#include "startup/StartupViewController.h"

#include "ApplicationCommon/BundleInfo.h"
#include "context/Vedodurod.h"
#include "platform/web/WebKitWebView.h"

#include <gtk/gtk.h>

#include <filesystem>

namespace app {

struct StartupViewController::Native {
    StartupViewController* owner = nullptr;
    GtkWidget* root = nullptr;
    /// The splash picture, spinner or name, or the error text that replaced it.
    GtkWidget* content = nullptr;
    GtkGesture* click = nullptr;
    guint tick = 0;
    /// The frame clock of the first frame while its painting is awaited.
    GdkFrameClock* clock = nullptr;
    gulong painted = 0;
    guint idle = 0;
    bool drawn = false;
    bool passPending = false;

    static void onPressed(GtkGestureClick*, int, double, double, gpointer data) {
        auto* native = static_cast<Native*>(data);
        auto keep = native->owner->shared_from_this();
        native->owner->single();
    }

    static void onMap(GtkWidget* widget, gpointer data) {
        auto* native = static_cast<Native*>(data);
        if (native->drawn || native->tick || native->clock) return;
        native->tick = gtk_widget_add_tick_callback(widget, &Native::onFrame, native, nullptr);
    }

    // The first frame is being drawn: the pass follows as soon as it has been painted. It
    // starts the publication's loading, which must not wait behind the window's idle work.
    static gboolean onFrame(GtkWidget*, GdkFrameClock* clock, gpointer data) {
        auto* native = static_cast<Native*>(data);
        native->tick = 0;
        native->clock = GDK_FRAME_CLOCK(g_object_ref(clock));
        native->painted = g_signal_connect(clock, "after-paint", G_CALLBACK(&Native::onPainted), native);
        return G_SOURCE_REMOVE;
    }

    static void onPainted(GdkFrameClock*, gpointer data) {
        auto* native = static_cast<Native*>(data);
        native->forgetClock();
        native->idle = g_idle_add_full(G_PRIORITY_DEFAULT, &Native::onDrawn, native, nullptr);
    }

    void forgetClock() {
        if (!clock) return;
        g_signal_handler_disconnect(clock, painted);
        g_object_unref(clock);
        clock = nullptr;
        painted = 0;
    }

    static gboolean onDrawn(gpointer data) {
        auto* native = static_cast<Native*>(data);
        native->idle = 0;
        native->drawn = true;
        if (native->passPending) {
            native->passPending = false;
            auto keep = native->owner->shared_from_this();
            native->owner->runAppearancePass();
        }
        return G_SOURCE_REMOVE;
    }
};

void StartupViewController::waitForPageProcess(std::function<void()> then) {
    platform::WebKitWebView::whenPageProcessReady(std::move(then));
}

StartupViewController::StartupViewController() : StartupViewController(Hooks{}) {}

StartupViewController::StartupViewController(Hooks hooks) : mHooks(std::move(hooks)) { installDefaultHooks(); }

StartupViewController::~StartupViewController() {
    // The loading thread holds no reference to the screen; its result, posted to the main
    // queue, finds the screen gone and is dropped.
    if (mLoader.joinable()) mLoader.join();
    if (!mNative || !mNative->root) return;
    if (mNative->tick) gtk_widget_remove_tick_callback(mNative->root, mNative->tick);
    mNative->forgetClock();
    if (mNative->idle) g_source_remove(mNative->idle);
    g_signal_handlers_disconnect_by_data(mNative->root, mNative.get());
    g_signal_handlers_disconnect_by_data(mNative->click, mNative.get());
    g_object_unref(mNative->root);
}

bool StartupViewController::deferUntilDrawn() {
    if (!mNative || !mNative->root || mNative->drawn) return false;
    mNative->passPending = true;
    return true;
}

void* StartupViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    mNative = std::make_unique<Native>();
    mNative->owner = this;
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "startupScreen");
    gtk_widget_set_hexpand(box, TRUE);
    gtk_widget_set_vexpand(box, TRUE);
    GtkWidget* content = nullptr;
    const std::filesystem::path splash = Vedodurod::bundleResourcePath() / "splash.png";
    std::error_code error;
    if (showsActivityIndicator) {
        content = gtk_spinner_new();
        gtk_spinner_start(GTK_SPINNER(content));
    } else if (std::filesystem::is_regular_file(splash, error)) {
        content = gtk_picture_new_for_filename(splash.c_str());
        gtk_picture_set_can_shrink(GTK_PICTURE(content), TRUE);
    } else {
        auto name = BundleInfo::text(u"CFBundleDisplayName");
        content = gtk_label_new(name ? name->toUtf8().c_str() : "");
    }
    gtk_widget_set_hexpand(content, TRUE);
    gtk_widget_set_vexpand(content, TRUE);
    gtk_widget_set_halign(content, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(content, GTK_ALIGN_CENTER);
    gtk_box_append(GTK_BOX(box), content);

    GtkGesture* click = gtk_gesture_click_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), 0);
    g_signal_connect(click, "pressed", G_CALLBACK(&Native::onPressed), mNative.get());
    gtk_widget_add_controller(box, GTK_EVENT_CONTROLLER(click));
    mNative->click = click;
    g_signal_connect(box, "map", G_CALLBACK(&Native::onMap), mNative.get());

    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    mNative->content = content;
    if (!errorLabel.text.isNull()) showLoadErrorInWindow();
    return mNative->root;
}

void StartupViewController::showLoadErrorInWindow() {
    if (!mNative || !mNative->root) return;
    if (mNative->content) gtk_box_remove(GTK_BOX(mNative->root), mNative->content);
    GtkWidget* label = gtk_label_new(errorLabel.text.isNull() ? "" : errorLabel.text.toUtf8().c_str());
    gtk_widget_set_name(label, "startupError");
    gtk_label_set_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
    gtk_widget_set_margin_start(label, 24);
    gtk_widget_set_margin_end(label, 24);
    gtk_widget_set_hexpand(label, TRUE);
    gtk_widget_set_vexpand(label, TRUE);
    gtk_widget_set_halign(label, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(label, GTK_ALIGN_CENTER);
    gtk_box_append(GTK_BOX(mNative->root), label);
    mNative->content = label;
}

void StartupViewController::applyWindowTitle() {
    if (!mNative || !mNative->root || windowTitle.isEmpty()) return;
    GtkRoot* root = gtk_widget_get_root(mNative->root);
    if (root && GTK_IS_WINDOW(root)) gtk_window_set_title(GTK_WINDOW(root), windowTitle.toUtf8().c_str());
}

}  // namespace app
