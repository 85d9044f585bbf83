#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PluginInterfaces.h"

#include <memory>
#include <optional>

namespace cloudbridge {

/// Forwards every analytics event of the app ("WkAnalyticsEvent") to the service's analytics
/// endpoint, in the order posted, through the client's worker. Its observation ends with it.
class CloudbridgeListener : public platform::RegisteredObject,
                            public platform::IAnalyticsListener,
                            public std::enable_shared_from_this<CloudbridgeListener> {
public:
    ~CloudbridgeListener() override;

    bool initializeAnalytics(const common::String& packageName, const platform::PluginParameters& parameters,
                             const platform::Bundle& bundle) override;
    void registerNotificationListeners();
    void onAnalyticsEvent(const platform::Notification& notification);

    /// The request body of one event: {"name":…,"properties":{…}}.
    static std::string eventBody(const platform::Notification& notification);

private:
    std::optional<platform::NotificationCenter::Token> mToken;
};

}  // namespace cloudbridge
