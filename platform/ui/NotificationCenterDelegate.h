#pragma once

#include <functional>

namespace platform {

/// Whether the app may notify, as the desktop's notification settings say. The values are the
/// phone's raw ones; Ephemeral and any later value count as "other".
enum class NotificationAuthorizationStatus {
    NotDetermined = 0,
    Denied = 1,
    Authorized = 2,
    Provisional = 3,
    Ephemeral = 4,
};

/// What a permission request asks for (bits).
enum NotificationAuthorizationOption : unsigned {
    NotificationAuthorizationBadge = 1,
    NotificationAuthorizationSound = 2,
    NotificationAuthorizationAlert = 4,
};

/// The notification centre's permission side: the app's authorization status and the request
/// for permission. Both may be called from any thread; a centre answers on a queue of its own
/// (the stand-in, which asks nothing, at once), so a caller must not wait for its own thread.
class NotificationCenterDelegate {
public:
    using SettingsCompletion = std::function<void(NotificationAuthorizationStatus status)>;
    using AuthorizationCompletion = std::function<void(bool granted)>;

    virtual ~NotificationCenterDelegate() = default;

    /// The process's centre; a stand-in that reports notifications denied (nothing can show
    /// them) until the app installs its real centre.
    static NotificationCenterDelegate& current();
    /// Installs the centre (the caller keeps it alive); nullptr puts the stand-in back.
    static void setCurrent(NotificationCenterDelegate* centre);

    /// Asks for the app's notification settings; the completion gets the authorization status.
    virtual void getNotificationSettings(SettingsCompletion completion) = 0;
    /// Asks the reader (or the desktop) for permission with the option bits; the completion gets
    /// whether it was granted.
    virtual void requestAuthorization(unsigned options, AuthorizationCompletion completion) = 0;
};

}  // namespace platform
