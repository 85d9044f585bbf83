// The reading screen's notification permission step.

#include "reading/ReadingNotificationPermission.h"

#include "reading/RizezivorViewController.h"

#include "Notifications/NotificationManager.h"
#include "common/lang/Log.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ThreadSerialQueue.h"
#include "platform/ui/NotificationCenterDelegate.h"
#include "interfaces/TabVCDelegate.h"

#include <condition_variable>
#include <mutex>

namespace app {

namespace {

/// What the waiting main thread and the centre's completion share; the completion keeps it
/// alive when it comes after the wait has given up.
struct NotificationSettingsWaitState {
    std::mutex lock;
    std::condition_variable left;
    bool done = false;
    std::atomic<bool> pending{false};

    void leave() {
        {
            std::scoped_lock guard(lock);
            done = true;
        }
        left.notify_all();
    }
};

/// The chooser opens this long after the permission step ends.
constexpr std::chrono::milliseconds kLayoutScreenAfterPermission{500};

}  // namespace

ReadingNotificationPermission::ReadingNotificationPermission(RizezivorViewController& screen) : mScreen(screen) {}

std::chrono::milliseconds& ReadingNotificationPermission::notificationSettingsWaitLimit() {
    static std::chrono::milliseconds limit{5000};
    return limit;
}

platform::SerialQueue& ReadingNotificationPermission::notificationResetQueue() {
    // One reset at a time, at background priority; a queued one still runs at the end.
    static platform::ThreadSerialQueue queue("NotificationReset", platform::ThreadSerialQueue::Priority::Background,
                                             /*drainOnClose=*/true);
    return queue;
}

bool ReadingNotificationPermission::notificationRegister() {
    DeepLinkingSupport::sharedInstance().setDelegate(mScreen.self());
    auto state = std::make_shared<NotificationSettingsWaitState>();
    platform::NotificationCenterDelegate& centre =
        systemNotificationCenter ? *systemNotificationCenter : platform::NotificationCenterDelegate::current();
    std::weak_ptr<RizezivorViewController> weak = mScreen.weakSelf();
    centre.getNotificationSettings([state, weak](platform::NotificationAuthorizationStatus status) {
        NotificationManager& manager = NotificationManager::sharedInstance();
        switch (status) {
            case platform::NotificationAuthorizationStatus::NotDetermined: {
                KAV_LOG_INFO("Notifications Not Determined asking now");
                auto answered = std::make_shared<std::atomic<bool>>(false);
                manager.requestNotificationAuthorization(weak, [weak, answered](bool granted) {
                    answered->store(true);
                    if (auto screen = weak.lock()) screen->notificationPermission().notificationSetupSuccessful(granted);
                });
                // A prepared launch, or an app that needs no notifications, answers at once: the
                // end of the step has run then as well.
                if (manager.notificationsRequired() || answered->load()) state->pending = true;
                break;
            }
            case platform::NotificationAuthorizationStatus::Denied:
                KAV_LOG_INFO("Notifications Denied");
                manager.setNotificationsEnabled(false);
                break;
            case platform::NotificationAuthorizationStatus::Authorized:
            case platform::NotificationAuthorizationStatus::Provisional:
                KAV_LOG_INFO("Notifications Authorized");
                if (auto screen = weak.lock()) screen->notificationPermission().notificationSetupSuccessful(true);
                // The end of the step has opened the layout chooser when it is due: the start-up
                // must not open it a second time.
                state->pending = true;
                break;
            default:
                KAV_LOG_INFO("Notification unknown response");
                manager.setNotificationsEnabled(false);
                break;
        }
        state->leave();
    });
    std::unique_lock guard(state->lock);
    state->left.wait_for(guard, notificationSettingsWaitLimit(), [&state] { return state->done; });
    return state->pending.load();
}

void ReadingNotificationPermission::notificationSetupSuccessful(bool success) {
    if (!success) {
        KAV_LOG_INFO("NotificationSetupSuccessful false");
    } else {
        KAV_LOG_INFO("NotificationSetupSuccessful");
        platform::mainQueue().post([] {
            NotificationManager& manager = NotificationManager::sharedInstance();
            manager.requestRemoteNotificationAuthorization();
            manager.setNotificationsEnabled(true);
            notificationResetQueue().async([] { NotificationManager::sharedInstance().resetUserNotificationLists(true); });
        });
    }
    if (mScreen.mShowLayoutScreen && mScreen.claimLayoutScreenPress()) {
        // The scheduled press keeps the screen until it has run.
        platform::mainQueue().postDelayed(kLayoutScreenAfterPermission, [screen = mScreen.self()] {
            if (auto tab = screen->selectedTab()) tab->layoutButtonPressed();
        });
    }
}

}  // namespace app
