#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"

#include <functional>
#include <optional>

namespace app {

struct UserActivity;

/// The deep-linking and attribution service as deep linking reaches it: whether the app is
/// set up for it, its session, and the addresses, activities and push payloads it may claim.
/// Main thread only.
class BranchDelegate {
public:
    /// Receives the link data of each session event.
    using LinkDataCallback = std::function<void(const platform::ValueDictionary& linkData)>;

    virtual ~BranchDelegate() = default;

    /// The service is set up for this app.
    virtual bool checkForBranch() = 0;
    /// The service's debug switch; deep linking never uses it.
    virtual void setDebug() = 0;
    virtual void initSession(const std::optional<platform::ValueDictionary>& launchOptions, LinkDataCallback callback) = 0;
    virtual void handlePushNotifications(const platform::ValueDictionary& userInfo) = 0;
    /// True when the service claims the opened address.
    virtual bool handleURI(const common::String& url, const platform::ValueDictionary& options) = 0;
    /// True when the service claims the browsing activity.
    virtual bool handleURL(const UserActivity& userActivity) = 0;
};

}  // namespace app
