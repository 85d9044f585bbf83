// The reading app's program: everything it starts lives in the app library.

#include "startup/ProcessEntry.h"

#ifdef KAV_STATUS_REPORTS
#include "platform/testing/WidgetPlaceReporter.h"
#include "platform/ui/StatusReport.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <csignal>
#endif

#include <chrono>
#include <string>
#include <vector>

#ifdef KAV_STATUS_REPORTS
namespace {

/// A build with tests lets the window tests drive the program: asked through KAV_STATUS_FD, it
/// writes status lines there (the screens' named widgets measured by the reporter), and SIGTERM closes its windows as the reader would, so that what a
/// closing program stores is stored before a test starts it again.
void installWindowTestHooks() {
    if (!platform::StatusReport::enableFromEnvironment()) return;
    platform::testsupport::WidgetPlaceReporter::installInProcess();
    g_unix_signal_add(SIGTERM, +[](gpointer) -> gboolean {
        GListModel* windows = gtk_window_get_toplevels();
        const guint count = g_list_model_get_n_items(windows);
        if (count == 0) _exit(128 + SIGTERM);
        for (guint i = count; i > 0; --i) {
            auto* window = static_cast<GtkWindow*>(g_list_model_get_item(windows, i - 1));
            gtk_window_close(window);
            g_object_unref(window);
        }
        return G_SOURCE_CONTINUE;
    }, nullptr);
}

}  // namespace
#endif

int main(int argc, char** argv) {
    const auto entered = std::chrono::steady_clock::now();
#ifdef KAV_STATUS_REPORTS
    installWindowTestHooks();
#endif
    return app::ProcessEntry::run(std::vector<std::string>(argv, argv + argc), entered, KAV_IS_TEST_BUILD);
}
