// The GTK part of the window's close: its close request asks about unsaved text, as GNOME's
// windows keep theirs.
#include "startup/WindowClosing.h"

#include <gtk/gtk.h>

#include <utility>
#include <vector>

namespace app {

WindowClosing::~WindowClosing() {
    // The handler holds a bare pointer to this object, so it must be gone before the object is.
    if (mWindow) g_signal_handlers_disconnect_by_data(mWindow, this);
}

void WindowClosing::attach(void* window, std::function<void()> closed) {
    // A second attach drops the first handler, so one close request never runs two.
    if (mWindow) g_signal_handlers_disconnect_by_data(mWindow, this);
    mWindow = window;
    mClosed = std::move(closed);
    g_signal_connect_swapped(window, "close-request", G_CALLBACK(+[](WindowClosing* closing) -> gboolean {
                                 if (closing->request(Way::Asked) == Outcome::Close) {
                                     if (closing->mClosed) closing->mClosed();
                                 } else {
                                     closing->mQuestion.showQuestion(closing->mWindow, [closing] {
                                         if (closing->mClosed) closing->mClosed();
                                     });
                                 }
                                 // TRUE stops GTK's default handling, which would destroy the
                                 // window; closing is left to `closed`.
                                 return TRUE;
                             }),
                             this);
}

void WindowClosing::end() {
    std::vector<GtkWindow*> others;
    GListModel* windows = gtk_window_get_toplevels();
    // Closing a window can change GTK's live list, so the windows are gathered first. Each item
    // comes with a reference, which keeps it valid until its turn in the second loop.
    for (guint i = g_list_model_get_n_items(windows); i > 0; --i) {
        auto* window = static_cast<GtkWindow*>(g_list_model_get_item(windows, i - 1));
        if (window == mWindow) {
            g_object_unref(window);
        } else {
            others.push_back(window);
        }
    }
    for (GtkWindow* other : others) {
        gtk_window_close(other);
        g_object_unref(other);
    }
    // The outcome is not looked at: at the session's end `closed` runs either way.
    request(Way::Ending);
    if (mClosed) mClosed();
}

}  // namespace app
