#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/core/PluginInterfaces.h"

namespace app {

/// The analytics plug-in of the Amplitude providers: every analytics event goes to the
/// Amplitude client under its name with its properties; the client tracks sessions itself, so
/// pause and resume are not observed. Its observation ends with the plug-in. Main thread only.
class WkAmplitudeListener : public platform::RegisteredObject, public platform::IAnalyticsListener {
public:
    inline static const common::String ClassName{u"WkAmplitudeListener"};

    WkAmplitudeListener();
    explicit WkAmplitudeListener(platform::NotificationCenter& center);
    ~WkAmplitudeListener() override;
    WkAmplitudeListener(const WkAmplitudeListener&) = delete;
    WkAmplitudeListener& operator=(const WkAmplitudeListener&) = delete;

    static void registerClass();

    /// Turns session tracking on and starts the client with "api-key"; true.
    bool initializeAnalytics(const common::String& packageName, const platform::PluginParameters& parameters,
                             const platform::Bundle& bundle) override;
    void registerNotificationListeners();
    void onAnalyticsEvent(const platform::Notification& notification);

private:
    platform::NotificationCenter& mCenter;
    platform::NotificationCenter::Token mToken = 0;
};

}  // namespace app
