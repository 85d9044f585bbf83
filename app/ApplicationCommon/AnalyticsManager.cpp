/*
 * Starts the configured analytics plug-ins and turns usage events into notifications. At start-up,
 * initialise maps each provider to a package name, asks the class registry for that name plus
 * "Listener", and keeps the objects it could start in mListenerObjects. Afterwards the event
 * methods build a dictionary of non-blank attributes and post it on mCenter. They consult neither
 * the enabled setting nor the listener list, so an event is posted even when analytics are off.
 * Nothing is queued either: initialise has to run first if its listeners are to see an event.
 */
#include "app/ApplicationCommon/AnalyticsManager.h"

#include "common/lang/Log.h"

#include <unicode/uchar.h>

namespace app {

AnalyticsManager::AnalyticsManager() : AnalyticsManager(platform::NotificationCenter::defaultCenter()) {}

AnalyticsManager::AnalyticsManager(platform::NotificationCenter& center) : mCenter(center) {}

// May be called again: the settings and the list are replaced before the enabled check, so a call
// with analytics disabled still releases the listeners held from an earlier call.
void AnalyticsManager::initialise(const common::Analytics& analytics, const Bundle& bundle) {
    mAnalyticsSettings = analytics;
    mListenerObjects = Listeners();
    if (!analytics.isEnabled()) return;
    for (const auto& provider : analytics.getProviders()) {
        if (!provider) continue;
        const auto package = packageNameFromProvider(*provider);
        // Also filters out providers without a package name, so the dereference of package below
        // always has a value.
        if (!isAnalyticsLoaded(package)) continue;
        // A copy, so adding the id leaves the provider's own parameters unchanged. The id is
        // written last and replaces a configured parameter of the same name.
        PluginParameters parameters(provider->getParameters().begin(), provider->getParameters().end());
        parameters.insert_or_assign(ANALYTICS_PROVIDER_ID, provider->getId());
        // Null means that the object does not implement IAnalyticsListener; the provider is then
        // left out and the loop goes on with the next.
        if (auto listener = initializeAnalytics(*package, parameters, bundle)) {
            mListenerObjects.push_back(std::move(listener));
        }
    }
}

std::optional<common::String> AnalyticsManager::packageNameFromProvider(const common::AnalyticsProvider& provider) {
    const auto& type = provider.getType();
    if (!type) return std::nullopt;
    // Two provider types share one package. If both are configured, the list gets two entries of
    // the same class, each started with its own provider id.
    if (*type == common::AnalyticsProviderType::S3_DIGEST || *type == common::AnalyticsProviderType::VOZO_DIGEST) {
        return common::String(u"WkVozoDigest");
    }
    if (*type == common::AnalyticsProviderType::FIREBASE) return common::String(u"cloudbridge");
    if (*type == common::AnalyticsProviderType::AMPLITUDE) return common::String(u"WkAmplitude");
    return std::nullopt;  // no listener for the other providers
}

std::optional<common::String> AnalyticsManager::listenerClassFromPackageName(const common::String& packageName) {
    // For example, "WkAmplitude" gives "WkAmplitudeListener". initializeAnalytics builds the same
    // name again, so the suffix must stay equal in both places.
    const common::String className = packageName + u"Listener";
    if (!platform::ClassRegistry::shared().hasClass(className)) return std::nullopt;
    return className;
}

bool AnalyticsManager::isAnalyticsLoaded(const std::optional<common::String>& packageName) {
    const bool loaded = packageName && listenerClassFromPackageName(*packageName).has_value();
    KAV_LOG_INFO(u"[AnalyticsManager] Package=" + (packageName ? *packageName : common::String(u"(none)")) +
                 u", IsLoaded=" + (loaded ? u"Yes" : u"No"));
    return loaded;
}

std::shared_ptr<platform::RegisteredObject> AnalyticsManager::initializeAnalytics(const common::String& packageName,
                                                                                 const PluginParameters& parameters,
                                                                                 const Bundle& bundle) {
    auto object = platform::ClassRegistry::shared().create(packageName + u"Listener");
    // A cast of a null pointer gives null, so a class that cannot be made and one without the
    // interface both end in the return below.
    auto* listener = dynamic_cast<IAnalyticsListener*>(object.get());
    if (!listener) return nullptr;
    // The package name only: parameters may hold keys.
    KAV_LOG_INFO(u"[AnalyticsManager] ClassName=" + packageName);
    listener->initializeAnalytics(packageName, parameters, bundle);
    // The raw listener pointer refers into this object; the returned shared pointer is what keeps
    // the started listener alive.
    return object;
}

void AnalyticsManager::onScreenView(const common::AnalyticsEventScreenView& event) {
    // Capturing by reference is enough here and in the handlers below, because postAnalyticsEvent
    // runs the callback before it returns and does not store it.
    postAnalyticsEvent(event.getEventName(), event, [&](platform::ValueDictionary& properties) {
        putAttributeIfNotEmpty(properties, common::AnalyticsEventScreenView::KEY_SCREEN_NAME, event.getScreenName());
    });
}

void AnalyticsManager::onAudioPlay(const common::AnalyticsEventAudioPlay& event) {
    postAnalyticsEvent(event.getEventName(), event, [&](platform::ValueDictionary& properties) {
        putAttributeIfNotEmpty(properties, common::AnalyticsEventBase::KEY_DAMID, event);
        putAttributeIfNotEmpty(properties, common::AnalyticsEventAudioPlay::KEY_ACCESS, event);
    });
}

void AnalyticsManager::onAudioDuration(const common::AnalyticsEventAudioDuration& event) {
    postAnalyticsEvent(event.getEventName(), event, [&](platform::ValueDictionary& properties) {
        putAttributeIfNotEmpty(properties, common::AnalyticsEventBase::KEY_DAMID, event);
        // The duration comes from the event's metrics, not its attributes. Only its presence is
        // tested, so a duration of 0 is still sent; the cast to a whole number drops any fraction.
        if (auto duration = event.getMetric(common::AnalyticsEventAudioDuration::KEY_PLAY_DURATION)) {
            putAttributeIfNotEmpty(properties, common::AnalyticsEventAudioDuration::KEY_PLAY_DURATION,
                                   platform::Value(static_cast<std::int64_t>(*duration)));
        }
    });
}

void AnalyticsManager::onShareApp(const common::AnalyticsEventShareApp& event) {
    postAnalyticsEvent(event.getEventName(), event, [&](platform::ValueDictionary& properties) {
        putAttributeIfNotEmpty(properties, common::AnalyticsEventShareApp::KEY_SHARE_TYPE, event);
        putAttributeIfNotEmpty(properties, common::AnalyticsEventShareApp::KEY_SHARE_APP_NAME, event);
        putAttributeIfNotEmpty(properties, common::AnalyticsEventShareApp::KEY_SHARE_APP_VERSION, event);
    });
}

void AnalyticsManager::onShareContent(const common::AnalyticsEventShareContent& event) {
    postAnalyticsEvent(event.getEventName(), event, [&](platform::ValueDictionary& properties) {
        putAttributeIfNotEmpty(properties, common::AnalyticsEventShareContent::KEY_CONTENT_TYPE, event);
        // The verse is added here because the base attributes stop at the chapter.
        putAttributeIfNotEmpty(properties, common::AnalyticsEventBase::KEY_VERSE, event);
    });
}

void AnalyticsManager::onRegisterUser(const common::AnalyticsEventRegisterUser& event) {
    // The user id goes to the started listeners only; nothing here logs properties.
    postAnalyticsEvent(event.getEventName(), event, [&](platform::ValueDictionary& properties) {
        putAttributeIfNotEmpty(properties, common::AnalyticsEventRegisterUser::KEY_REG_USER_APP_NAME, event);
        putAttributeIfNotEmpty(properties, common::AnalyticsEventRegisterUser::KEY_REG_USER_APP_VERSION, event);
        putAttributeIfNotEmpty(properties, common::AnalyticsEventRegisterUser::KEY_REG_USER_ID, event);
    });
}

void AnalyticsManager::onPauseSession() { postPauseResumeEvent(u"Pause"); }

void AnalyticsManager::onResumeSession() { postPauseResumeEvent(u"Resume"); }

// Builds a payload of two entries: the event's name and a nested dictionary of properties. The
// nested dictionary is present even when no attribute had a value.
void AnalyticsManager::postAnalyticsEvent(const common::String& eventName, const common::AnalyticsEventBase& event,
                                          const PropertiesCallback& addKindProperties) {
    platform::ValueDictionary properties;
    putBaseAttributes(properties, event);
    // Runs after the base attributes, so a property of the same key set by the callback wins. An
    // empty callback is allowed and adds nothing.
    if (addKindProperties) addKindProperties(properties);
    platform::ValueDictionary payload;
    payload.insert_or_assign(EVENT_NAME, platform::Value(eventName));
    payload.insert_or_assign(EVENT_PROPERTIES, platform::Value(std::move(properties)));
    mCenter.post(EVENT_NOTIFICATION, platform::Value(std::move(payload)));
}

// Uses a notification name of its own, and the payload holds only the event name: an observer
// finds no properties entry in it.
void AnalyticsManager::postPauseResumeEvent(const common::String& name) {
    KAV_LOG_INFO(u"[AnalyticsManager] postPauseResumeEvent=" + name);
    platform::ValueDictionary payload;
    payload.insert_or_assign(EVENT_NAME, platform::Value(name));
    mCenter.post(PAUSE_RESUME_NOTIFICATION, platform::Value(std::move(payload)));
}

void AnalyticsManager::putBaseAttributes(platform::ValueDictionary& properties,
                                         const common::AnalyticsEventBase& event) {
    // The list holds pointers so that the key strings are not copied on every event.
    for (const auto* key : {&common::AnalyticsEventBase::KEY_BOOK_COLLECTION, &common::AnalyticsEventBase::KEY_BOOK_ID,
                            &common::AnalyticsEventBase::KEY_BOOK_ABBREV, &common::AnalyticsEventBase::KEY_CHAPTER,
                            &common::AnalyticsEventBase::KEY_PROJECT}) {
        putAttributeIfNotEmpty(properties, *key, event);
    }
}

void AnalyticsManager::putAttributeIfNotEmpty(platform::ValueDictionary& properties, const common::String& key,
                                              const common::AnalyticsEventBase& event) {
    putAttributeIfNotEmpty(properties, key, event.getAttributes());
}

void AnalyticsManager::putAttributeIfNotEmpty(platform::ValueDictionary& properties, const common::String& key,
                                              const common::AnalyticsEventBase::Attributes& attributes) {
    // The same key serves for the lookup and for the posted property, so attribute names reach the
    // observers unchanged.
    putAttributeIfNotEmpty(properties, key, attributes.get(key));
}

void AnalyticsManager::putAttributeIfNotEmpty(platform::ValueDictionary& properties, const common::String& key,
                                              const common::String& value) {
    // A blank value is skipped, not stored as empty, so it cannot overwrite a value already under
    // the key.
    if (isNotBlank(key) && isNotBlank(value)) properties.insert_or_assign(key, platform::Value(value));
}

void AnalyticsManager::putAttributeIfNotEmpty(platform::ValueDictionary& properties, const common::String& key,
                                              const std::optional<platform::Value>& value) {
    if (isNotBlank(key) && value) properties.insert_or_assign(key, *value);
}

// Tests each UTF-16 unit against the Unicode White_Space property, so a no-break space counts as
// blank too. An empty text skips the loop and is blank; half of a surrogate pair is not white
// space, so an emoji makes the text non-blank.
bool AnalyticsManager::isBlank(const common::String& text) {
    if (text.isNull()) return true;
    for (char16_t c : text) {
        if (!u_isUWhiteSpace(c)) return false;
    }
    return true;
}

}  // namespace app
