/*
 * Turns analytics notifications into calls on a digest manager that the plug-in owns.
 * Initialization reads the provider's parameters, builds and starts the manager, and then
 * registers two observers on the notification centre. From there each notification's dictionary is
 * unpacked and its name, with the properties for an event, is handed to the manager. Absent parts
 * of a payload become an empty string or an empty dictionary and do not stop the delivery. The
 * observer callbacks capture a bare `this`, so the tokens have to be given back before the object
 * dies.
 */
#include "analytics/WkVozoDigestListener.h"

#include "ApplicationCommon/AnalyticsManager.h"
#include "common/config/AnalyticsProvider.h"
#include "common/lang/Log.h"
#include "platform/core/ClassRegistry.h"

namespace app {

namespace {

// A parameter that is absent and one set to an empty text look the same to the caller.
common::String parameter(const platform::PluginParameters& parameters, const common::String& key) {
    auto found = parameters.find(key);
    return found == parameters.end() ? common::String(u"") : found->second;
}

// The returned pointer is borrowed from the notification's object: use it only while the
// notification is alive.
const platform::ValueDictionary* payloadOf(const platform::Notification& notification) {
    return notification.object ? notification.object->dictionary() : nullptr;
}

// Three cases end in an empty string: no payload, no such key, and a value that is not text.
common::String textIn(const platform::ValueDictionary* payload, const common::String& key) {
    if (!payload) return u"";
    auto found = payload->find(key);
    if (found == payload->end()) return u"";
    return found->second.text().value_or(common::String(u""));
}

}  // namespace

WkVozoDigestListener::WkVozoDigestListener() : WkVozoDigestListener(platform::NotificationCenter::defaultCenter()) {}

WkVozoDigestListener::WkVozoDigestListener(platform::NotificationCenter& center) : mCenter(center) {}

// The centre may outlive the plug-in, and its callbacks would then run on a destroyed object.
WkVozoDigestListener::~WkVozoDigestListener() { removeObservers(); }

void WkVozoDigestListener::registerClass() {
    platform::ClassRegistry::shared().registerClass(ClassName, [] { return std::make_shared<WkVozoDigestListener>(); });
}

bool WkVozoDigestListener::initializeAnalytics(const common::String&, const platform::PluginParameters& parameters,
                                               const platform::Bundle&) {
    const common::String bucket = parameter(parameters, common::AnalyticsProvider::ANALYTICS_BUCKET_ID);
    const common::String period = parameter(parameters, common::AnalyticsProvider::ANALYTICS_DIGEST_PERIOD_MINUTES);
    const common::String pool = parameter(parameters, common::AnalyticsProvider::ANALYTICS_IDENTITY_POOL_ID);
    const common::String provider = parameter(parameters, AnalyticsManager::ANALYTICS_PROVIDER_ID);
    // A second initialization destroys the former manager here. Observers from the first start are
    // not left dangling, as they reach the manager through the member at each call.
    mManager = std::make_unique<S3DigestEventManager>();
    // Where the pool and the store are reached: the public service unless the parameters say.
    mManager->setEndpoints({parameter(parameters, u"identity-host").toUtf8(), parameter(parameters, u"storage-host").toUtf8()});
    // The endpoints are set before this call, and the observers are added after it, so the first
    // event delivered finds a manager that is already initialized.
    mManager->onInitialize(provider, bucket, period, pool);
    mManager->registerProvider();
    registerNotificationListeners();
    return true;
}

void WkVozoDigestListener::removeObservers() {
    for (auto token : mTokens) mCenter.removeObserver(token);
    // Clearing the tokens makes a repeated call harmless: the destructor may run this after a
    // re-registration has done so.
    mTokens.clear();
}

void WkVozoDigestListener::registerNotificationListeners() {
    removeObservers();  // a second start must not deliver every event twice
    mTokens.push_back(mCenter.addObserver(AnalyticsManager::EVENT_NOTIFICATION,
                                          [this](const platform::Notification& n) { onAnalyticsEvent(n); }));
    mTokens.push_back(mCenter.addObserver(AnalyticsManager::PAUSE_RESUME_NOTIFICATION,
                                          [this](const platform::Notification& n) { onAnalyticsPauseResume(n); }));
}

void WkVozoDigestListener::onAnalyticsEvent(const platform::Notification& notification) {
    const auto* payload = payloadOf(notification);
    const common::String name = textIn(payload, AnalyticsManager::EVENT_NAME);
    // Stays null without a payload, without the key, or when the value is not a dictionary;
    // otherwise it points into the payload, with no copy.
    const platform::ValueDictionary* properties = nullptr;
    if (payload) {
        auto found = payload->find(AnalyticsManager::EVENT_PROPERTIES);
        if (found != payload->end()) properties = found->second.dictionary();
    }
    // The properties may name the reader: their count at info level, nothing more.
    KAV_LOG_INFO("WkVozoDigest: onAnalyticsEvent: name=" + name.toUtf8() +
                 ", properties=" + std::to_string(properties ? properties->size() : 0));
    // Registration is public and may come before initialization, so the manager can still be null;
    // the event is then logged and dropped.
    if (mManager) mManager->handleEvent(name, properties ? *properties : platform::ValueDictionary{});
}

void WkVozoDigestListener::onAnalyticsPauseResume(const platform::Notification& notification) {
    // The pause or resume name travels under the same key as an event's name.
    if (mManager) mManager->pauseResumeHandler(textIn(payloadOf(notification), AnalyticsManager::EVENT_NAME));
}

}  // namespace app
