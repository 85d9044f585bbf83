/*
 * Answers which device the app runs on, from an installed pointer or else a static desktop device
 * that asks GDK for the first monitor. The bounds are read afresh on each call.
 */
#include "platform/ui/DeviceScreen.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace platform {

namespace {

// Returns a reference to the pointer itself, so that setCurrent can assign through it.
DeviceScreen*& installedDeviceScreen() {
    static DeviceScreen* device = nullptr;
    return device;
}

}  // namespace

DeviceScreen& DeviceScreen::current() {
    static GdkDeviceScreen desktop;
    DeviceScreen* installed = installedDeviceScreen();
    return installed ? *installed : desktop;
}

void DeviceScreen::setCurrent(DeviceScreen* device) { installedDeviceScreen() = device; }

DeviceScreen::NativeBounds GdkDeviceScreen::mainScreenNativeBounds() const {
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return {};
    GListModel* monitors = gdk_display_get_monitors(display);
    if (!monitors || g_list_model_get_n_items(monitors) == 0) return {};
    auto* monitor = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, 0));
    GdkRectangle geometry{};
    gdk_monitor_get_geometry(monitor, &geometry);
    const int scale = std::max(1, gdk_monitor_get_scale_factor(monitor));
    // The list model handed out a reference of its own, which is released once the last value has
    // been read.
    g_object_unref(monitor);
    // GDK's geometry is in application pixels, so the scale makes it device pixels: 1920 by 1080
    // at scale 2 is 3840 by 2160, returned as width 2160 and height 3840.
    const double width = static_cast<double>(geometry.width) * scale;
    const double height = static_cast<double>(geometry.height) * scale;
    // Upright: the longer side is the height, as on a phone held upright.
    return {std::min(width, height), std::max(width, height)};
}

}  // namespace platform
