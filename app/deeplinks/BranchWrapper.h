#pragma once

#include "deeplinks/BranchDelegate.h"

#include <functional>
#include <memory>

namespace platform {
class LinkServiceClient;
}

namespace app {

/// The deep-linking service bound to its client library. The app counts as set up for the
/// service when its information file holds a non-empty text under "branch_key"; the key is
/// only tested, never handed to the client and never logged. Holds no session state: that
/// lives in the client. Main thread only.
class BranchWrapper : public BranchDelegate {
public:
    /// Reads a value of the app's information file (none when it has none).
    using InfoLookup = std::function<std::optional<platform::Value>(const common::String& key)>;

    /// The client of this desktop (which claims nothing) and the bundle's information file.
    BranchWrapper();
    BranchWrapper(std::shared_ptr<platform::LinkServiceClient> client, InfoLookup info);

    bool checkForBranch() override;
    void setDebug() override {}
    /// Asks the client's install check first, then starts the session; an event's link data
    /// reaches the callback when it is a map, and is dropped otherwise (errors are dropped).
    void initSession(const std::optional<platform::ValueDictionary>& launchOptions, LinkDataCallback callback) override;
    void handlePushNotifications(const platform::ValueDictionary& userInfo) override;
    bool handleURI(const common::String& url, const platform::ValueDictionary& options) override;
    bool handleURL(const UserActivity& userActivity) override;

private:
    std::shared_ptr<platform::LinkServiceClient> mClient;
    InfoLookup mInfo;
};

}  // namespace app
