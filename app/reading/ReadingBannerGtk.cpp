// Whether the reading screen's banner can be seen: its screen's root mapped, in a window that is
// mapped and not minimized. The notice of the reader's text counts its time only then.

#include "reading/ReadingBanner.h"

#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>

#include <functional>
#include <memory>

namespace app {

namespace {

/// What a signal handler of the watch holds: the root, and where to tell whether it can be seen.
struct BannerWatch {
    GtkWidget* root;
    std::function<void(bool seen)> tell;
};

bool bannerSeen(GtkWidget* root) {
    if (!gtk_widget_get_mapped(root)) return false;
    GtkNative* native = gtk_widget_get_native(root);
    GdkSurface* surface = native ? gtk_native_get_surface(native) : nullptr;
    if (!surface || !gdk_surface_get_mapped(surface)) return false;
    return !GDK_IS_TOPLEVEL(surface) || !(gdk_toplevel_get_state(GDK_TOPLEVEL(surface)) & GDK_TOPLEVEL_STATE_MINIMIZED);
}

void lookAgain(BannerWatch& watch) { watch.tell(bannerSeen(watch.root)); }

void freeBannerWatch(gpointer data, GClosure*) { delete static_cast<BannerWatch*>(data); }

void onBannerMapChange(GtkWidget*, gpointer data) { lookAgain(*static_cast<BannerWatch*>(data)); }

void onBannerSurfaceChange(GObject*, GParamSpec*, gpointer data) { lookAgain(*static_cast<BannerWatch*>(data)); }

/// The window's surface is made at realize: its state is watched from then on, for its life.
void onBannerRealize(GtkWidget* realized, gpointer data) {
    auto* watch = static_cast<BannerWatch*>(data);
    GtkNative* native = gtk_widget_get_native(realized);
    GdkSurface* surface = native ? gtk_native_get_surface(native) : nullptr;
    if (!surface) return;
    for (const char* property : {"notify::state", "notify::mapped"}) {
        g_signal_connect_data(surface, property, G_CALLBACK(onBannerSurfaceChange), new BannerWatch(*watch),
                              freeBannerWatch, GConnectFlags(0));
    }
    lookAgain(*watch);
}

}  // namespace

void ReadingBanner::watchVisibility(void* widget) {
    auto* root = static_cast<GtkWidget*>(widget);
    if (!root) return;
    std::weak_ptr<State> weak = mState;
    const BannerWatch watch{root, [weak](bool seen) {
                                if (auto state = weak.lock()) seenChanged(state, seen);
                            }};
    for (const char* signal : {"map", "unmap"}) {
        g_signal_connect_data(root, signal, G_CALLBACK(onBannerMapChange), new BannerWatch(watch), freeBannerWatch,
                              GConnectFlags(0));
    }
    g_signal_connect_data(root, "realize", G_CALLBACK(onBannerRealize), new BannerWatch(watch), freeBannerWatch,
                          GConnectFlags(0));
    BannerWatch now = watch;
    if (gtk_widget_get_realized(root)) onBannerRealize(root, &now);
    seenChanged(mState, bannerSeen(root));
    if (!platform::StatusReport::enabled()) return;
    mState->reported = [weak] {
        auto state = weak.lock();
        if (!state) return;
        platform::StatusReport::report("error-banner-seen", {{"seen", state->visible ? "true" : "false"},
                                                             {"text", state->shown.text.toUtf8()}});
    };
    mState->reported();
}

}  // namespace app
