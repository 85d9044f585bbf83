#pragma once

#include "app/ApplicationCommon/PluginInterfaces.h"

#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsEventShareContent.h"
#include "common/config/Analytics.h"
#include "platform/core/NotificationCenter.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

/// The app's facade for usage analytics. At start-up it makes and starts one listener plug-in
/// (class package name + "Listener") per configured provider that has one in the build; then it
/// turns each event into a dictionary of properties and posts it as the notification
/// "WkAnalyticsEvent" (payload as the notification's object), which the started listeners
/// observe. It never calls a listener directly. Main thread; keeps no lock.
class AnalyticsManager {
public:
    using Listeners = std::vector<std::shared_ptr<platform::RegisteredObject>>;
    /// Adds the properties of one kind of event.
    using PropertiesCallback = std::function<void(platform::ValueDictionary& properties)>;

    /// The parameter under which each listener receives its provider's id.
    inline static const common::String ANALYTICS_PROVIDER_ID{u"provider-id"};
    inline static const common::String EVENT_NOTIFICATION{u"WkAnalyticsEvent"};
    inline static const common::String PAUSE_RESUME_NOTIFICATION{u"WkAnalyticsPauseResume"};
    inline static const common::String EVENT_NAME{u"EventName"};
    inline static const common::String EVENT_PROPERTIES{u"EventProperties"};

    /// Posts on the process's default notification centre.
    AnalyticsManager();
    /// Posts on the given centre, which the caller keeps alive.
    explicit AnalyticsManager(platform::NotificationCenter& center);

    const common::Analytics& mAnalytics() const { return mAnalyticsSettings; }
    void setMAnalytics(const common::Analytics& analytics) { mAnalyticsSettings = analytics; }
    const Listeners& mListeners() const { return mListenerObjects; }
    void setMListeners(Listeners listeners) { mListenerObjects = std::move(listeners); }

    /// Keeps the settings, drops the listeners started before and, when analytics are
    /// enabled, starts one listener per provider that has a listener class, in provider order.
    void initialise(const common::Analytics& analytics, const Bundle& bundle);
    bool isAnalyticsEnabled() const { return mAnalyticsSettings.isEnabled(); }

    static std::optional<common::String> packageNameFromProvider(const common::AnalyticsProvider& provider);
    /// The listener class name when such a class is registered, else none.
    static std::optional<common::String> listenerClassFromPackageName(const common::String& packageName);
    /// Whether the package's listener class exists; logs the answer. False for no package.
    static bool isAnalyticsLoaded(const std::optional<common::String>& packageName);
    /// Makes the listener and, when it answers the start-up message, starts it and returns it.
    static std::shared_ptr<platform::RegisteredObject> initializeAnalytics(const common::String& packageName,
                                                                          const PluginParameters& parameters,
                                                                          const Bundle& bundle);

    void onScreenView(const common::AnalyticsEventScreenView& event);
    void onAudioPlay(const common::AnalyticsEventAudioPlay& event);
    void onAudioDuration(const common::AnalyticsEventAudioDuration& event);
    void onShareApp(const common::AnalyticsEventShareApp& event);
    void onShareContent(const common::AnalyticsEventShareContent& event);
    void onRegisterUser(const common::AnalyticsEventRegisterUser& event);
    void onPauseSession();
    void onResumeSession();

    void postAnalyticsEvent(const common::String& eventName, const common::AnalyticsEventBase& event,
                            const PropertiesCallback& addKindProperties);
    void postPauseResumeEvent(const common::String& name);

    /// Copies "bookCol", "bookId", "bookAbbrev", "chapter" and "project" when not blank.
    static void putBaseAttributes(platform::ValueDictionary& properties, const common::AnalyticsEventBase& event);
    /// Copies the event's attribute under the key when key and value are not blank.
    static void putAttributeIfNotEmpty(platform::ValueDictionary& properties, const common::String& key,
                                       const common::AnalyticsEventBase& event);
    static void putAttributeIfNotEmpty(platform::ValueDictionary& properties, const common::String& key,
                                       const common::AnalyticsEventBase::Attributes& attributes);
    static void putAttributeIfNotEmpty(platform::ValueDictionary& properties, const common::String& key,
                                       const common::String& value);
    /// Copies any present value (not tested for blankness) when the key is not blank.
    static void putAttributeIfNotEmpty(platform::ValueDictionary& properties, const common::String& key,
                                       const std::optional<platform::Value>& value);

    /// Empty after trimming white space and line ends; null counts as blank.
    static bool isBlank(const common::String& text);
    static bool isNotBlank(const common::String& text) { return !isBlank(text); }

private:
    platform::NotificationCenter& mCenter;
    common::Analytics mAnalyticsSettings;
    Listeners mListenerObjects;
};

}  // namespace app
