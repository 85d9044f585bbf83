#include "Notifications/NotificationManager.h"

#include "common/lang/Log.h"

#include <string>

namespace app {

NotificationManager& NotificationManager::sharedInstance() {
    static NotificationManager instance;
    return instance;
}

void NotificationManager::updateVerseList() { runUpdate("verse of the day"); }

void NotificationManager::updateReminderList() { runUpdate("daily reminder"); }

void NotificationManager::updatePlanList() { runUpdate("plan reminder"); }

void NotificationManager::resetUserNotificationLists(bool initialize) {
    if (!initialize) KAV_LOG_DEBUG("NotificationManager: no pending notifications to cancel on this system");
    updateVerseList();
    updateReminderList();
    updatePlanList();
}

int NotificationManager::updateCount() const {
    std::scoped_lock lock(mLock);
    return mUpdates;
}

void NotificationManager::runUpdate(const char* list) {
    std::scoped_lock lock(mLock);
    ++mUpdates;
    KAV_LOG_DEBUG(std::string("NotificationManager: ") + list + " notifications are not scheduled on this system");
}

}  // namespace app
