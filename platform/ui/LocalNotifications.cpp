/*
 * Routes notifications between the app, its delegate and the current centre: send consults the
 * delegate only when one is set and the foreground check answers true, then leaves the drawing to
 * show.
 */
#include "platform/ui/LocalNotifications.h"

#include "platform/ui/FakeLocalNotifications.h"

namespace platform {

namespace {
LocalNotifications* installedCentre = nullptr;
}  // namespace

LocalNotifications& LocalNotifications::current() {
    static FakeLocalNotifications standIn;
    return installedCentre ? *installedCentre : standIn;
}

void LocalNotifications::setCurrent(LocalNotifications* centre) { installedCentre = centre; }

void LocalNotifications::send(const LocalNotification& notification) {
    if (mDelegate && mForeground && mForeground()) {
        unsigned options = mDelegate->willPresent(notification);
        // Sound and badge alone (4 | 8 = 12) leave 0 under the mask 3, so nothing is shown.
        if ((options & (PresentBanner | PresentList)) == 0) return;
    }
    show(notification);
}

void LocalNotifications::activate(const NotificationResponse& response) {
    if (mDelegate) mDelegate->didReceive(response, [] {});
}

}  // namespace platform
