#include "search/SearchShortcut.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/ReturnedKeyPress.h"

#include <gtk/gtk.h>

namespace app {

namespace {

gboolean runSearchShortcut(GtkWidget*, GVariant*, gpointer data) {
    if (!platform::ReturnedKeyPress::firstSightBy(data)) return FALSE;
    (*static_cast<std::function<void()>*>(data))();
    return TRUE;
}

void freeSearchShortcut(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void installSearchShortcut(void* widget, std::function<void()> open) {
    if (!widget) return;
    GtkEventController* controller = gtk_shortcut_controller_new();
    // Global scope within the window, so the key works whatever has the focus (the page too);
    // taken before the page's web view sees it, so it acts at once and once.
    gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(controller), GTK_SHORTCUT_SCOPE_GLOBAL);
    GtkShortcutAction* action =
        gtk_callback_action_new(&runSearchShortcut, new std::function<void()>(std::move(open)), &freeSearchShortcut);
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(controller),
        GTK_SHORTCUT(ShortcutKeys::shortcut(ShortcutAction::Search, action)));
    gtk_widget_add_controller(GTK_WIDGET(widget), controller);
}

}  // namespace app
