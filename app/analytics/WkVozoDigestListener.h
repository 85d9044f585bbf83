#pragma once

#include "analytics/S3DigestEventManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PluginInterfaces.h"

#include <memory>
#include <vector>

namespace app {

/// The analytics plug-in of the digest providers: every analytics event and every pause and
/// resume goes to a digest manager of its own. Its observations end with the plug-in.
/// Main thread only.
class WkVozoDigestListener : public platform::RegisteredObject, public platform::IAnalyticsListener {
public:
    inline static const common::String ClassName{u"WkVozoDigestListener"};

    /// Observes the process's default centre.
    WkVozoDigestListener();
    explicit WkVozoDigestListener(platform::NotificationCenter& center);
    ~WkVozoDigestListener() override;
    WkVozoDigestListener(const WkVozoDigestListener&) = delete;
    WkVozoDigestListener& operator=(const WkVozoDigestListener&) = delete;

    /// Registers the class under its name.
    static void registerClass();

    /// Starts a new digest manager with the provider's bucket, period, pool and id; true.
    bool initializeAnalytics(const common::String& packageName, const platform::PluginParameters& parameters,
                             const platform::Bundle& bundle) override;
    void registerNotificationListeners();
    void onAnalyticsEvent(const platform::Notification& notification);
    void onAnalyticsPauseResume(const platform::Notification& notification);

    S3DigestEventManager* s3DigestEventManager() const { return mManager.get(); }

private:
    void removeObservers();

    platform::NotificationCenter& mCenter;
    std::unique_ptr<S3DigestEventManager> mManager;
    std::vector<platform::NotificationCenter::Token> mTokens;
};

}  // namespace app
