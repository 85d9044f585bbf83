/*
 * Wraps libadwaita's style manager: the constructor takes a reference and listens for changes of
 * "dark", and the callback passes real changes on to the observers. A null mManager marks the case
 * without a display, which the other methods test first.
 */
#include "platform/ui/AdwSystemAppearance.h"

#include <adwaita.h>
#include <gtk/gtk.h>

namespace platform {

AdwSystemAppearance::AdwSystemAppearance() {
    if (!gdk_display_get_default()) return;
    adw_init();
    AdwStyleManager* manager = adw_style_manager_get_default();
    mManager = g_object_ref(manager);
    // Needs mManager set, and comes before the signal is connected so that the first callback has
    // a value to compare with.
    mLast = interfaceStyle();
    mHandler = g_signal_connect(manager, "notify::dark", G_CALLBACK(&AdwSystemAppearance::darkChanged), this);
}

AdwSystemAppearance::~AdwSystemAppearance() {
    if (!mManager) return;
    // The handler carries `this`, and the manager may outlive this object, so it is disconnected
    // before the reference is given up.
    if (mHandler) g_signal_handler_disconnect(mManager, mHandler);
    g_object_unref(mManager);
}

InterfaceStyle AdwSystemAppearance::interfaceStyle() const {
    if (!mManager) return InterfaceStyle::Light;
    return adw_style_manager_get_dark(ADW_STYLE_MANAGER(mManager)) ? InterfaceStyle::Dark : InterfaceStyle::Light;
}

void AdwSystemAppearance::darkChanged(void*, void*, void* self) {
    auto* appearance = static_cast<AdwSystemAppearance*>(self);
    const InterfaceStyle previous = appearance->mLast;
    appearance->mLast = appearance->interfaceStyle();
    if (appearance->mLast != previous) appearance->notifyChanged(previous);
}

}  // namespace platform
