/*
 * Forwards session starts, push payloads and opened addresses to a link service client. Without a
 * client, claims are answered false and the other forwarding calls do nothing. The set-up test
 * reads the app's information values alone; no other method here consults it, so a caller that
 * cares has to ask it first.
 */
#include "deeplinks/BranchWrapper.h"

#include "interfaces/AppDelegate.h"
#include "ApplicationCommon/BundleInfo.h"
#include "platform/core/LinkServiceClient.h"

namespace app {

BranchWrapper::BranchWrapper()
    : BranchWrapper(std::make_shared<platform::OfflineLinkServiceClient>(),
                    [](const common::String& key) { return BundleInfo::value(key); }) {}

BranchWrapper::BranchWrapper(std::shared_ptr<platform::LinkServiceClient> client, InfoLookup info)
    : mClient(std::move(client)), mInfo(std::move(info)) {}

bool BranchWrapper::checkForBranch() {
    if (!mInfo) return false;
    // A missing entry and an entry without a text both end as not set up, just like an empty text.
    std::optional<platform::Value> key = mInfo(u"branch_key");
    std::optional<common::String> text = key ? key->text() : std::nullopt;
    return text && !text->isEmpty();
}

void BranchWrapper::initSession(const std::optional<platform::ValueDictionary>& launchOptions,
                                LinkDataCallback callback) {
    if (!mClient) return;
    mClient->checkPasteboardOnInstall();
    // The handler owns the moved callback and captures nothing of this wrapper, so an event does
    // not depend on the wrapper still existing.
    mClient->initSession(launchOptions, [callback = std::move(callback)](const std::optional<platform::Value>& linkData,
                                                                          const std::optional<common::String>&) {
        if (!callback || !linkData) return;
        if (const platform::ValueDictionary* map = linkData->dictionary()) callback(*map);
    });
}

void BranchWrapper::handlePushNotifications(const platform::ValueDictionary& userInfo) {
    if (mClient) mClient->handlePushNotification(userInfo);
}

bool BranchWrapper::handleURI(const common::String& url, const platform::ValueDictionary& options) {
    return mClient && mClient->handleDeepLink(url, options);
}

bool BranchWrapper::handleURL(const UserActivity& userActivity) {
    return mClient && mClient->continueUserActivity(userActivity.webpageUrl);
}

}  // namespace app
