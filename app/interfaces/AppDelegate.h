#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotifications.h"

#include <functional>
#include <optional>

namespace app {

/// A link the system hands over to continue an activity: its web-page address, null when none.
struct UserActivity {
    common::String webpageUrl;
};

/// What the delegates hand deep links and tapped notifications to: the operations of the
/// shared deep-link handler (DeepLinkingSupport), which implements this.
class DeepLinkHandling {
public:
    virtual ~DeepLinkHandling() = default;
    virtual void setupBranchSDK(const std::optional<platform::ValueDictionary>& launchOptions) = 0;
    virtual bool deepLinkURIReceived(const common::String& url, const platform::ValueDictionary& options) = 0;
    virtual bool deepLinkURLReceived(const UserActivity& activity) = 0;
    virtual void handlePushNotifications(const platform::ValueDictionary& payload) = 0;
    /// Opens the notification's reference later on the main queue (verse of the day or plan).
    virtual void goToNotificationReference(const common::String& identifier, const common::String& category) = 0;
};

/// The notification manager's operation the delegate calls after a plan reminder was tapped.
class NotificationListsReset {
public:
    virtual ~NotificationListsReset() = default;
    virtual void resetUserNotificationLists_initialize(bool initialize) = 0;
};

/// The scene configuration the app asks for when a scene connects.
struct SceneConfiguration {
    common::String name;
    common::String role;
};

/// What a remote-notification callback reports back (the desktop has no remote push).
enum class FetchResult { NewData, NoData, Failed };

/// The application's delegate: registers the notification categories at launch and hands links,
/// remote payloads and tapped notifications to the deep-link handler; keeps the orientation
/// mask the app allows. The callbacks are named by their role. Main thread only.
class AppDelegate : public platform::ApplicationDelegate, public platform::LocalNotificationsDelegate {
public:
    static constexpr const char16_t* DEFAULT_CONFIGURATION = u"Default Configuration";

    /// The collaborators are not owned; without one, the operations that need it do nothing
    /// (and answer false).
    explicit AppDelegate(DeepLinkHandling* deepLinks = nullptr, NotificationListsReset* notificationLists = nullptr);
    /// Stops being the delegate of the installed notification centre.
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    void setDeepLinkHandling(DeepLinkHandling* deepLinks) { mDeepLinks = deepLinks; }
    void setNotificationListsReset(NotificationListsReset* lists) { mNotificationLists = lists; }

    /// Launch finished: notificationRegister, page files of earlier runs removed, then the deep-link
    /// client set up with the launch options. Always true.
    bool didFinishLaunching(const std::optional<platform::ValueDictionary>& launchOptions);
    /// An address to open: the deep-link handler's answer.
    bool openUrl(const common::String& url, const platform::ValueDictionary& options);
    /// A universal link to continue: the deep-link handler's answer; the restoration handler is
    /// never called.
    bool continueUserActivity(const UserActivity& activity, const std::function<void()>& restorationHandler);
    /// A remote payload: handed to the deep-link handler; the completion reports NoData at once.
    void didReceiveRemoteNotification(const platform::ValueDictionary& payload,
                                      const std::function<void(FetchResult)>& completion);
    /// "Default Configuration" with the connecting session's role.
    SceneConfiguration configurationForConnecting(const common::String& sessionRole) const;
    /// Nothing to do.
    void didDiscardSceneSessions() {}
    /// The orientation mask, whatever the window.
    unsigned supportedInterfaceOrientations(const void* window = nullptr) const;

    /// Becomes the notification centre's delegate and registers exactly the categories
    /// "vod", "daily" and "plan" (no actions on this desktop), replacing earlier ones.
    void notificationRegister();

    unsigned willPresent(const platform::LocalNotification& notification) override;
    void didReceive(const platform::NotificationResponse& response, std::function<void()> completion) override;

    unsigned orientationLock() const { return mOrientationLock; }
    /// Only Utils::lockOrientation sets it.
    void setOrientationLock(unsigned mask) { mOrientationLock = mask; }

private:
    DeepLinkHandling* mDeepLinks;
    NotificationListsReset* mNotificationLists;
    unsigned mOrientationLock;
};

}  // namespace app
