// The GTK part of the popups: the web view, Alt+Left in the popover or window holding it, which
// goes back from a nested popup to the popup under it, and the keyboard given back to the page.
#include "annotations/AnnotationBaseViewController.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/NavigationController.h"

#include <gtk/gtk.h>

namespace app {

namespace {

/// The top popup of the navigation stack that the key's popover holds goes back.
gboolean backKey(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state, gpointer data) {
    if (!ShortcutKeys::matches(ShortcutAction::PopupBack, keyval, state)) return FALSE;
    auto* weak = static_cast<std::weak_ptr<platform::Screen>*>(data);
    auto popup = std::static_pointer_cast<AnnotationBaseViewController>(weak->lock());
    auto navigation = popup ? popup->navigationController() : nullptr;
    auto top = navigation ? std::dynamic_pointer_cast<AnnotationBaseViewController>(navigation->topViewController()) : nullptr;
    return top && top->goBack() ? TRUE : FALSE;
}

void watchBackKey(GtkWidget* widget, gpointer data) {
    GtkNative* native = gtk_widget_get_native(widget);
    if (!native) return;
    const auto& shown = *static_cast<std::weak_ptr<platform::Screen>*>(data);
    // A window that outlives its popups (a narrow window holds them itself) is watched once;
    // the watch then follows the popup shown last.
    if (auto* watched = static_cast<std::weak_ptr<platform::Screen>*>(g_object_get_data(G_OBJECT(native), "kav-popup-back"))) {
        *watched = shown;
        return;
    }
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    auto* weak = new std::weak_ptr<platform::Screen>(shown);
    g_signal_connect_data(keys, "key-pressed", G_CALLBACK(backKey), weak,
                          +[](gpointer held, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(held); },
                          GConnectFlags(0));
    gtk_widget_add_controller(GTK_WIDGET(native), keys);
    g_object_set_data(G_OBJECT(native), "kav-popup-back", weak);
}

}  // namespace

void* AnnotationBaseViewController::nativeContentWidget() {
    auto* widget = static_cast<GtkWidget*>(mContent.nativeWidget());
    if (!widget || g_object_get_data(G_OBJECT(widget), "kav-popup-watch")) return widget;
    // Only a first popup is a screen of the popover for its whole life: it watches the keys.
    if (!mNested) {
        g_signal_connect_data(widget, "map", G_CALLBACK(watchBackKey), new std::weak_ptr<platform::Screen>(weak_from_this()),
                              +[](gpointer held, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(held); },
                              GConnectFlags(0));
    }
    g_object_set_data(G_OBJECT(widget), "kav-popup-watch", widget);
    return widget;
}

bool AnnotationBaseViewController::takeKeyboard() {
    auto* widget = static_cast<GtkWidget*>(mContent.nativeWidget());
    return widget && gtk_widget_get_mapped(widget) && gtk_widget_grab_focus(widget);
}

}  // namespace app
