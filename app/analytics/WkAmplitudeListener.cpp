/*
 * Bridges the app's notification center to the process-wide Amplitude client. Initialisation
 * configures and starts that client and then subscribes to analytics events; each notification is
 * unpacked into a name and properties and logged. The subscription token is the only state kept
 * here.
 */
#include "analytics/WkAmplitudeListener.h"

#include "analytics/AmplitudeClient.h"
#include "ApplicationCommon/AnalyticsManager.h"
#include "common/config/AnalyticsProvider.h"
#include "common/lang/Log.h"
#include "platform/core/ClassRegistry.h"

namespace app {

WkAmplitudeListener::WkAmplitudeListener() : WkAmplitudeListener(platform::NotificationCenter::defaultCenter()) {}

// The center is held by reference and used again in the destructor, so it must outlive the
// listener.
WkAmplitudeListener::WkAmplitudeListener(platform::NotificationCenter& center) : mCenter(center) {}

WkAmplitudeListener::~WkAmplitudeListener() {
    // The observer captures a plain this pointer, so it has to be removed before the object goes
    // away. A token of 0 means nothing is registered.
    if (mToken) mCenter.removeObserver(mToken);
}

void WkAmplitudeListener::registerClass() {
    platform::ClassRegistry::shared().registerClass(ClassName, [] { return std::make_shared<WkAmplitudeListener>(); });
}

bool WkAmplitudeListener::initializeAnalytics(const common::String&, const platform::PluginParameters& parameters,
                                              const platform::Bundle&) {
    // A missing key is passed on as an empty string, and the result is true either way.
    auto key = parameters.find(common::AnalyticsProvider::ANALYTICS_API_KEY);
    AmplitudeClient& client = AmplitudeClient::instance();
    client.defaultTracking().sessions = true;
    // Where batches go: Amplitude's own service unless the parameters name another.
    auto server = parameters.find(u"server-url");
    if (server != parameters.end() && !server->second.isEmpty()) client.setServerUrl(server->second.toUtf8());
    client.initializeApiKey(key == parameters.end() ? std::string() : key->second.toUtf8());
    // Subscribing comes last, so that events arrive at a client that is already configured.
    registerNotificationListeners();
    return true;
}

void WkAmplitudeListener::registerNotificationListeners() {
    // Removing the earlier observer keeps a repeated initialisation from logging every event
    // twice.
    if (mToken) mCenter.removeObserver(mToken);
    mToken = mCenter.addObserver(AnalyticsManager::EVENT_NOTIFICATION,
                                 [this](const platform::Notification& n) { onAnalyticsEvent(n); });
}

void WkAmplitudeListener::onAnalyticsEvent(const platform::Notification& notification) {
    const platform::ValueDictionary* payload = notification.object ? notification.object->dictionary() : nullptr;
    common::String name(u"");
    // Points into the notification's own payload, so it is valid only during this call.
    const platform::ValueDictionary* properties = nullptr;
    if (payload) {
        auto found = payload->find(AnalyticsManager::EVENT_NAME);
        if (found != payload->end()) name = found->second.text().value_or(common::String(u""));
        auto values = payload->find(AnalyticsManager::EVENT_PROPERTIES);
        if (values != payload->end()) properties = values->second.dictionary();
    }
    // Logs the number of properties, not their contents.
    KAV_LOG_INFO("WkAmplitude: onAnalyticsEvent: name=" + name.toUtf8() +
                 ", properties=" + std::to_string(properties ? properties->size() : 0));
    // A notification without a dictionary is still forwarded, with an empty name and no
    // properties.
    AmplitudeClient::instance().logEvent(name, properties ? *properties : platform::ValueDictionary{});
}

}  // namespace app
