#include "platform/ui/NotificationCenterDelegate.h"

#include <atomic>

namespace platform {

namespace {

/// Stands in while no centre is installed: without one nothing can show a notification, so the
/// answer is "denied", given at once.
class NoNotificationCenter : public NotificationCenterDelegate {
public:
    void getNotificationSettings(SettingsCompletion completion) override {
        if (completion) completion(NotificationAuthorizationStatus::Denied);
    }
    void requestAuthorization(unsigned, AuthorizationCompletion completion) override {
        if (completion) completion(false);
    }
};

NoNotificationCenter& noNotificationCenter() {
    static NoNotificationCenter centre;
    return centre;
}

std::atomic<NotificationCenterDelegate*>& installedNotificationCenter() {
    static std::atomic<NotificationCenterDelegate*> centre{nullptr};
    return centre;
}

}  // namespace

NotificationCenterDelegate& NotificationCenterDelegate::current() {
    NotificationCenterDelegate* centre = installedNotificationCenter().load();
    return centre ? *centre : noNotificationCenter();
}

void NotificationCenterDelegate::setCurrent(NotificationCenterDelegate* centre) {
    installedNotificationCenter().store(centre);
}

}  // namespace platform
