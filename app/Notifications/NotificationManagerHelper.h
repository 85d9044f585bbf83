#pragma once

namespace app {

/// Registration for remote notifications, asked for by the notification manager.
class NotificationManagerHelper {
public:
    /// With true, asks the application to register for remote notifications when it can (the
    /// desktop application cannot: then nothing happens); with false nothing happens.
    static void handleRequestRemoteNotificationAuthorization(bool usesCloudMessaging);
};

}  // namespace app
