// The reading screen after the settings screens return: the reminders are planned again on a
// worker queue, and the settings that change what the screen shows (text direction, idle lock,
// page writer) are applied before the current chapter is built again, at the verse in view.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingNotificationPermission.h"

#include "Notifications/NotificationManager.h"
#include "context/Vedodurod.h"
#include "platform/core/SerialQueue.h"

namespace app {

void RizezivorViewController::settingsComplete() {
    // The notification manager serialises its own updates, so the reset may run beside the
    // rest of this return.
    ReadingNotificationPermission::notificationResetQueue().async([] { NotificationManager::sharedInstance().resetUserNotificationLists(false); });
    adjustRTLOrientation(false);
    if (auto ctx = context()) {
        ctx->setIdleTimerOnOff();
        ctx->replaceDisplayWriter();
    }
    forceChapterReload();
    if (mDisplayingContents) {
        setDisplayingContents(false);
        displayContents();
    }
    updateBottomNavigationBarCaptions();
    keyboard().giveBack(ReadingKeyboard::Moment::WindowClosed);
}

void RizezivorViewController::fontChangeComplete() {
    if (auto ctx = context()) ctx->replaceDisplayWriter();
    forceChapterReload();
}

}  // namespace app
