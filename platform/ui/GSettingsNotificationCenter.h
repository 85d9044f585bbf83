#pragma once

#include "platform/ui/NotificationCenterDelegate.h"

#include <memory>
#include <string>

namespace platform {

class ThreadSerialQueue;

/// The desktop's notification permission. Desktop notifications need no permission, so the app
/// counts as authorized, unless GNOME's per-application setting turns them off: with the
/// relocatable schema "org.gnome.desktop.notifications.application" installed, the key "enable"
/// at /org/gnome/desktop/notifications/application/<id>/ (the application id in lower case,
/// every character other than a letter or digit made "-", as GNOME names it) being false means
/// denied. There is no prompt: a permission request answers what the setting allows. Answers
/// come on a worker thread of the centre's own; the setting is read afresh for each.
class GSettingsNotificationCenter : public NotificationCenterDelegate {
public:
    /// Reads the setting from the schema source and settings backend given (GSettingsSchemaSource*
    /// and GSettingsBackend*, kept as plain pointers so that no GLib type leaks into the header;
    /// both are referenced), or from the system's when they are null.
    explicit GSettingsNotificationCenter(const std::string& applicationId, void* schemaSource = nullptr,
                                         void* backend = nullptr);
    /// Waits for a running answer; answers not yet started are dropped.
    ~GSettingsNotificationCenter() override;
    GSettingsNotificationCenter(const GSettingsNotificationCenter&) = delete;
    GSettingsNotificationCenter& operator=(const GSettingsNotificationCenter&) = delete;

    void getNotificationSettings(SettingsCompletion completion) override;
    void requestAuthorization(unsigned options, AuthorizationCompletion completion) override;

    /// The settings path of the application's notification setting.
    static std::string settingsPath(const std::string& applicationId);
    /// The status as the setting says now, read on the caller's thread.
    NotificationAuthorizationStatus readStatus() const;

private:
    std::string mPath;
    void* mSchemaSource = nullptr;
    void* mBackend = nullptr;
    std::unique_ptr<ThreadSerialQueue> mQueue;
};

}  // namespace platform
