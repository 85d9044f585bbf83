/*
 * Passes a cloud-messaging registration request on to the shared application object.
 */
#include "Notifications/NotificationManagerHelper.h"

#include "platform/ui/Application.h"

namespace app {

void NotificationManagerHelper::handleRequestRemoteNotificationAuthorization(bool usesCloudMessaging) {
    if (!usesCloudMessaging) return;
    // The pointer cast yields null, not an exception, for an application without this interface.
    auto* registration = dynamic_cast<platform::RemoteNotificationRegistration*>(&platform::Application::shared());
    if (registration) registration->registerForRemoteNotifications();
}

}  // namespace app
