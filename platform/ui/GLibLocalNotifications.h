#pragma once

#include "platform/ui/LocalNotifications.h"

#include <string>

namespace platform {

/// The desktop's notifications (GNotification through the process's GApplication, over D-Bus).
/// The category and identifier ride in the target of the default action
/// "app.notification-activated", so a click on a notification reaches activate() with both.
/// Without a session bus the centre is unavailable: nothing is shown, and that is logged once.
/// Bodies are plain text: where the desktop's service would read them as markup, "<", ">" and
/// "&" are escaped (asked once, at the first notification).
class GLibLocalNotifications : public LocalNotifications {
public:
    /// Uses the process's default GApplication, or makes and registers one under the id.
    explicit GLibLocalNotifications(const std::string& applicationId);
    ~GLibLocalNotifications() override;
    GLibLocalNotifications(const GLibLocalNotifications&) = delete;
    GLibLocalNotifications& operator=(const GLibLocalNotifications&) = delete;

    /// True when notifications can reach the desktop: a session bus, and the application id is
    /// this process's (GLib sends none for an application that is remote).
    bool available() const { return mAvailable; }
    bool canDeliver() const override { return mAvailable; }

    void withdraw(const common::String& identifier) override;

protected:
    void show(const LocalNotification& notification) override;

private:
    /// The GApplication (kept as a plain pointer so that no GLib type leaks into the header).
    void* mApplication = nullptr;
    /// The "notification-activated" action we added.
    void* mAction = nullptr;
    bool mOwnsApplication = false;
    bool mAvailable = false;
    bool mMarkupChecked = false;
    bool mEscapeBodies = false;
};

}  // namespace platform
