#include "Notifications/NotificationManager.h"

#include "Notifications/NotificationManagerHelper.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/plans/Plans.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NotificationCenterDelegate.h"
#include "platform/ui/Screen.h"
#include "context/TestSupport.h"

#include <chrono>
#include <string>

namespace app {

namespace {

/// The explanation alert shows this long after the request.
constexpr std::chrono::milliseconds kAuthorizationAlertDelay{100};

bool publicationUsesCloudMessaging(const Vedodurod& context) {
    return context.getConfig().getFirebaseConfig().isUsingFirebaseMessaging();
}

}  // namespace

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

std::thread::id NotificationManager::lastUpdateThread() const {
    std::scoped_lock lock(mLock);
    return mLastUpdateThread;
}

void NotificationManager::runUpdate(const char* list) {
    std::scoped_lock lock(mLock);
    ++mUpdates;
    mLastUpdateThread = std::this_thread::get_id();
    KAV_LOG_DEBUG(std::string("NotificationManager: ") + list + " notifications are not scheduled on this system");
}

bool NotificationManager::notificationsRequired() const {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return false;
    if (context->hasFeatureDailyReminder() || context->hasFeatureVerseOfTheDay()) return true;
    if (publicationUsesCloudMessaging(*context)) return true;
    return !context->getLibrary()->getPlans().isEmpty();
}

void NotificationManager::requestNotificationAuthorization(const std::weak_ptr<platform::Screen>& screen,
                                                           AuthorizationCompletion completion) {
    if (TestSupport::sharedInstance()->isTestRun()) {
        if (completion) completion(true);
        return;
    }
    if (!notificationsRequired()) return;
    platform::mainQueue().postDelayed(kAuthorizationAlertDelay, [this, screen, completion = std::move(completion)] {
        if (auto shown = screen.lock()) showAuthorizationAlert(shown, completion);
    });
}

void NotificationManager::showAuthorizationAlert(const std::shared_ptr<platform::Screen>& screen,
                                                 AuthorizationCompletion completion) {
    auto context = Vedodurod::sharedInstance();
    const bool loaded = context && context->getLibrary();
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = loaded ? context->getNotificationsHeaderString() : common::String(u"Notifications");
    alert->message = loaded ? context->getNotificationSettingsWarningString()
                            : common::String(u"Please allow this app to send notifications.");
    alert->actions.push_back({loaded ? context->getOKString() : common::String(u"OK"),
                              platform::AlertController::ActionStyle::Default, [completion] {
                                  platform::NotificationCenterDelegate::current().requestAuthorization(
                                      platform::NotificationAuthorizationAlert |
                                          platform::NotificationAuthorizationSound |
                                          platform::NotificationAuthorizationBadge,
                                      [completion](bool granted) {
                                          if (completion) completion(granted);
                                      });
                              }});
    screen->present(alert, true);
}

void NotificationManager::setNotificationsEnabled(bool enabled) {
    std::scoped_lock lock(mLock);
    mEnabled = enabled;
}

bool NotificationManager::notificationsEnabled() const {
    std::scoped_lock lock(mLock);
    return mEnabled;
}

void NotificationManager::requestRemoteNotificationAuthorization() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary() || !publicationUsesCloudMessaging(*context)) {
        KAV_LOG_DEBUG("NotificationManager: the publication uses no cloud messaging");
        return;
    }
    NotificationManagerHelper::handleRequestRemoteNotificationAuthorization(true);
    if (!dynamic_cast<platform::RemoteNotificationRegistration*>(&platform::Application::shared())) {
        KAV_LOG_INFO("NotificationManager: cloud messaging is not available on this desktop");
    }
}

}  // namespace app
