/*
 * Passes what the system tells the application on to two borrowed collaborators, a deep-link
 * handler and a notification-list resetter, and skips the call when one is null. Launch makes this
 * object the notification centre's delegate, clears old page files, then sets up deep links. From
 * then on the centre asks willPresent how to show a notification and calls didReceive once the
 * user has responded to one, and the destructor undoes the registration.
 */
#include "interfaces/AppDelegate.h"

#include "context/Constants.h"
#include "interfaces/PageLoading.h"
#include "interfaces/Utils.h"
#include "common/lang/Log.h"

namespace app {

AppDelegate::AppDelegate(DeepLinkHandling* deepLinks, NotificationListsReset* notificationLists)
    : mDeepLinks(deepLinks), mNotificationLists(notificationLists), mOrientationLock(OrientationAll) {}

// The centre is given a plain pointer to this object, so it must be cleared before the object
// goes. The comparison leaves a delegate installed later by someone else in place.
AppDelegate::~AppDelegate() {
    platform::LocalNotifications& centre = platform::LocalNotifications::current();
    if (centre.delegate() == this) centre.setDelegate(nullptr);
}

// Stale files are recognised by the form of their name, not by age, so the removal has to run
// before a page is loaded: a page file already written for this run would be deleted too.
bool AppDelegate::didFinishLaunching(const std::optional<platform::ValueDictionary>& launchOptions) {
    notificationRegister();
    // Page files whose pages never finished loading in an earlier run would pile up.
    removeStaleHtmlFiles();
    if (mDeepLinks) mDeepLinks->setupBranchSDK(launchOptions);
    return true;
}

bool AppDelegate::openUrl(const common::String& url, const platform::ValueDictionary& options) {
    return mDeepLinks && mDeepLinks->deepLinkURIReceived(url, options);
}

bool AppDelegate::continueUserActivity(const UserActivity& activity, const std::function<void()>&) {
    return mDeepLinks && mDeepLinks->deepLinkURLReceived(activity);
}

void AppDelegate::didReceiveRemoteNotification(const platform::ValueDictionary& payload,
                                               const std::function<void(FetchResult)>& completion) {
    if (mDeepLinks) mDeepLinks->handlePushNotifications(payload);
    // Calling an empty std::function throws, hence the test. NoData is reported whatever the
    // handler did with the payload.
    if (completion) completion(FetchResult::NoData);
}

SceneConfiguration AppDelegate::configurationForConnecting(const common::String& sessionRole) const {
    return {common::String(DEFAULT_CONFIGURATION), sessionRole};
}

unsigned AppDelegate::supportedInterfaceOrientations(const void*) const { return mOrientationLock; }

void AppDelegate::notificationRegister() {
    KAV_LOG_INFO("AppDelegate Registering as notification delegate");
    platform::LocalNotifications& centre = platform::LocalNotifications::current();
    centre.setDelegate(this);
    centre.setCategories({Constants::VERSE_OF_DAY_CATEGORY, Constants::DAILY_REMINDER_CATEGORY,
                          Constants::PLAN_REMINDER_CATEGORY});
}

// The category decides only what is logged; the returned bits, banner, list and sound together,
// are the same for each notification.
unsigned AppDelegate::willPresent(const platform::LocalNotification& notification) {
    if (notification.category == Constants::VERSE_OF_DAY_CATEGORY) {
        KAV_LOG_INFO("userNotificationCenter:willPresent: Verse of the day notification received");
    } else if (notification.category == Constants::PLAN_REMINDER_CATEGORY) {
        KAV_LOG_INFO("userNotificationCenter:willPresent: Plan reminder notification received");
        KAV_LOG_INFO(common::String(u"identifier: ") + notification.identifier);
    } else {
        KAV_LOG_INFO("userNotificationCenter:willPresent: Other notification received");
    }
    return platform::PresentBanner | platform::PresentList | platform::PresentSound;
}

// A daily reminder has no branch of its own and is only logged, as other categories are. The
// completion runs in each case, and since the reference is opened later on the main queue, it does
// not wait for that.
void AppDelegate::didReceive(const platform::NotificationResponse& response, std::function<void()> completion) {
    if (response.category == Constants::VERSE_OF_DAY_CATEGORY) {
        KAV_LOG_INFO("userNotificationCenter:didReceive: Verse of the day notification received");
        if (mDeepLinks) mDeepLinks->goToNotificationReference(response.identifier, response.category);
    } else if (response.category == Constants::PLAN_REMINDER_CATEGORY) {
        KAV_LOG_INFO("userNotificationCenter:didReceive: Plan reminder notification received");
        KAV_LOG_INFO(common::String(u"identifier: ") + response.identifier);
        if (mDeepLinks) mDeepLinks->goToNotificationReference(response.identifier, response.category);
        if (mNotificationLists) mNotificationLists->resetUserNotificationLists_initialize(false);
    } else {
        KAV_LOG_INFO("userNotificationCenter:didReceive: Other notification received");
    }
    if (completion) completion();
}

}  // namespace app
