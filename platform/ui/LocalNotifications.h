#pragma once

#include "common/text/String.h"

#include <functional>
#include <set>

namespace platform {

/// One notification the app shows: the identifier names it for withdrawal and is handed back
/// when it is tapped, with its category ("vod", "daily", "plan").
struct LocalNotification {
    common::String identifier;
    common::String category;
    common::String title;
    common::String body;
};

/// The reader activated (tapped) a notification.
struct NotificationResponse {
    common::String identifier;
    common::String category;
};

/// How a notification that arrives while the app is in front is shown (bits).
enum PresentationOption : unsigned {
    PresentBanner = 1,
    PresentList = 2,
    PresentSound = 4,
    PresentBadge = 8,
};

/// Told about notifications by the notification centre; the app's delegate implements it.
class LocalNotificationsDelegate {
public:
    virtual ~LocalNotificationsDelegate() = default;
    /// A notification arrives while the app is in front: answers the PresentationOption bits; a
    /// notification without banner and list is not shown.
    virtual unsigned willPresent(const LocalNotification& notification) = 0;
    /// A notification was activated; the delegate calls completion once when it is done.
    virtual void didReceive(const NotificationResponse& response, std::function<void()> completion) = 0;
};

/// The user-notification centre of the app. Notifications are shown now (scheduling belongs
/// to the notification manager); their category and identifier travel in the default action's
/// target, so that an activation reaches the delegate with both. The desktop knows no
/// notification categories: the registered set is kept for the app's own checks.
/// Main thread only.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    /// The process's centre; a FakeLocalNotifications stands in until one is installed.
    static LocalNotifications& current();
    /// Installs the centre (the caller keeps it alive); nullptr puts the stand-in back.
    static void setCurrent(LocalNotifications* centre);

    /// The delegate is not owned; it must outlive its registration.
    void setDelegate(LocalNotificationsDelegate* delegate) { mDelegate = delegate; }
    LocalNotificationsDelegate* delegate() const { return mDelegate; }

    /// Replaces the registered categories.
    void setCategories(std::set<common::String> categories) { mCategories = std::move(categories); }
    const std::set<common::String>& categories() const { return mCategories; }

    /// Whether the app is in front (asked when a notification is shown); false by default.
    void setForegroundCheck(std::function<bool()> check) { mForeground = std::move(check); }

    /// Shows the notification, replacing one with the same identifier. While the app is in
    /// front the delegate decides first whether it is shown.
    void send(const LocalNotification& notification);
    /// Takes the notification away when it is still shown.
    virtual void withdraw(const common::String& identifier) = 0;
    /// Whether a notification sent now can reach the desktop from this process (false without
    /// a session bus, or where another process of the app owns its id and shows them).
    virtual bool canDeliver() const { return true; }

    /// An activation reached the app: hands it to the delegate (nothing without one).
    void activate(const NotificationResponse& response);

protected:
    /// Shows the notification on the desktop.
    virtual void show(const LocalNotification& notification) = 0;

private:
    LocalNotificationsDelegate* mDelegate = nullptr;
    std::set<common::String> mCategories;
    std::function<bool()> mForeground;
};

}  // namespace platform
