/*
 * Each service is a member whose address goes into a process-wide slot in the constructor and is
 * taken out again in the destructor, before the members themselves are destroyed.
 */
#include "startup/DesktopServices.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"

#include <chrono>

namespace app {

DesktopServices::DesktopServices(const std::string& instanceId, const std::string& applicationId)
    : mNotifications(instanceId), mPermission(applicationId) {
    platform::SystemAppearance::setCurrent(&mAppearance);
    platform::LocalNotifications::setCurrent(&mNotifications);
    platform::NotificationCenterDelegate::setCurrent(&mPermission);
    if (auto folder = getCreateSupportDirectory(Constants::NotificationsDirectory)) {
        // Uses mNotifications, which is declared earlier and so is destroyed later. Without a
        // support folder mScheduled stays empty and no scheduled service is installed.
        mScheduled.emplace(mNotifications, *folder / Constants::PendingNotificationsFile.toUtf8(), std::chrono::hours(12));
        platform::ScheduledNotifications::setCurrent(&*mScheduled);
        mScheduled->start();
    }
}

DesktopServices::~DesktopServices() {
    platform::LocalNotifications::setCurrent(nullptr);
    platform::ScheduledNotifications::setCurrent(nullptr);
    platform::NotificationCenterDelegate::setCurrent(nullptr);
    platform::SystemAppearance::setCurrent(nullptr);
}

}  // namespace app
