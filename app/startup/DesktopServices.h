#pragma once

#include "platform/ui/AdwSystemAppearance.h"
#include "platform/ui/GLibLocalNotifications.h"
#include "platform/ui/GSettingsNotificationCenter.h"
#include "platform/ui/ScheduledNotifications.h"

#include <optional>
#include <string>

namespace app {

/// What the program takes from the desktop while it runs, each installed as the process's own
/// while this lives: the light or dark style (the reading screen's colour theme follows it), the
/// notifications of the instance `instanceId`, the desktop's permission to notify (read off the
/// main thread), and the notifications by calendar time, kept across restarts (one missed while
/// the program was closed shows at the next start when it is at most half a day late). Main
/// thread only.
class DesktopServices {
public:
    DesktopServices(const std::string& instanceId, const std::string& applicationId);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    platform::GLibLocalNotifications& notifications() { return mNotifications; }

private:
    platform::AdwSystemAppearance mAppearance;
    platform::GLibLocalNotifications mNotifications;
    platform::GSettingsNotificationCenter mPermission;
    std::optional<platform::ScheduledNotifications> mScheduled;
};

}  // namespace app
