/*
 * Checks which listener AnalyticsManager starts for each analytics provider and what it posts for
 * each event. Fake listeners are put under the class names the manager looks up, so initialise
 * creates them by itself and the tests read the outcome from mListeners. Event tests call one of
 * the manager's event methods and look at the notification it posts, caught by a fake listener or
 * by an Observed. The default notification centre is shared by the whole process, so both kinds of
 * observer unsubscribe when destroyed; otherwise a later test would call into a dead object.
 */
#include "app/ApplicationCommon/AnalyticsManager.h"

#include "PluginTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using app::AnalyticsManager;
using common::AnalyticsProviderType;
using platform::Notification;
using platform::Value;
using platform::ValueDictionary;
using plugintest::LogCapture;
using plugintest::ScopedClass;

namespace {

// A started listener observes the event notifications on the default centre, as the real
// listeners do, and keeps what it received.
class FakeListener : public platform::RegisteredObject, public app::IAnalyticsListener {
public:
    // A token of 0 means initializeAnalytics never ran, so there is nothing to remove.
    ~FakeListener() override {
        if (mToken) platform::NotificationCenter::defaultCenter().removeObserver(mToken);
    }
    // Returning true is the answer that makes the manager keep the listener. The name and
    // parameters are stored so that tests can check what was handed over.
    bool initializeAnalytics(const common::String& packageName, const app::PluginParameters& parameters,
                             const app::Bundle&) override {
        package = packageName;
        this->parameters = parameters;
        // Subscribing here and not in the constructor means that a fake which was created but not
        // started receives nothing.
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            AnalyticsManager::EVENT_NOTIFICATION, [this](const Notification& n) { received.push_back(n); });
        return true;
    }

    common::String package;
    app::PluginParameters parameters;
    std::vector<Notification> received;

private:
    platform::NotificationCenter::Token mToken = 0;
};

// Two separate types let a dynamic_cast tell which of the registered classes the manager created.
class FakeDigestListener : public FakeListener {};
class FakeAmplitudeListener : public FakeListener {};

// An empty type is passed on as it is, which gives a provider without a type.
std::shared_ptr<common::AnalyticsProvider> addProvider(common::Analytics& analytics, const common::String& id,
                                                       std::optional<AnalyticsProviderType> type) {
    auto provider = analytics.getProviders().add(id);
    provider->setType(type);
    return provider;
}

// Observes a notification name on the default centre for one test.
class Observed {
public:
    // Catches what is posted from now on, so create it before the call under test. The callback
    // holds this, so the object must stay where it was constructed.
    explicit Observed(const common::String& name) {
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            name, [this](const Notification& n) { notifications.push_back(n); });
    }
    ~Observed() { platform::NotificationCenter::defaultCenter().removeObserver(mToken); }

    // The whole payload travels as the notification's object. An index past the end throws and
    // fails the test; the reference lives as long as the notifications list is unchanged.
    const ValueDictionary& payload(std::size_t index = 0) const {
        return *notifications.at(index).object->dictionary();
    }
    // The properties are a dictionary nested inside the payload, beside the event's name.
    const ValueDictionary& properties(std::size_t index = 0) const {
        return *payload(index).at(AnalyticsManager::EVENT_PROPERTIES).dictionary();
    }

    std::vector<Notification> notifications;

private:
    platform::NotificationCenter::Token mToken;
};

}  // namespace

// The provider has a type with a registered listener class, so the missing setEnabled(true) is the
// one thing that keeps the list empty.
TEST(AnalyticsManagerTest, DisabledSettingsStartNothing) {
    ScopedClass digest(u"WkVozoDigestListener", plugintest::factoryOf<FakeDigestListener>());
    common::Analytics analytics;
    addProvider(analytics, u"s3", AnalyticsProviderType::S3_DIGEST);
    AnalyticsManager manager;
    // Puts an entry in the list beforehand; without it, an initialise that returned early and left
    // the list alone would pass as well.
    manager.setMListeners({std::make_shared<plugintest::SilentObject>()});
    manager.initialise(analytics, app::Bundle{});
    EXPECT_FALSE(manager.isAnalyticsEnabled());
    EXPECT_TRUE(manager.mListeners().empty());  // the earlier list is replaced too
}

// Six providers lead to three listeners. m1 and the untyped provider have no package and fb1's
// package is not loaded, which leaves s3-1, amp-1 and vozo-1 in that order.
TEST(AnalyticsManagerTest, StartsOneListenerPerProviderWithAListenerClassInProviderOrder) {
    ScopedClass digest(u"WkVozoDigestListener", plugintest::factoryOf<FakeDigestListener>());
    ScopedClass amplitude(u"WkAmplitudeListener", plugintest::factoryOf<FakeAmplitudeListener>());
    common::Analytics analytics;
    analytics.setEnabled(true);
    addProvider(analytics, u"m1", AnalyticsProviderType::MATOMO);
    addProvider(analytics, u"fb1", AnalyticsProviderType::FIREBASE);  // no cloud framework in this build
    auto s3 = addProvider(analytics, u"s3-1", AnalyticsProviderType::S3_DIGEST);
    s3->getParameters()[u"bucket"] = u"b1";
    auto amp = addProvider(analytics, u"amp-1", AnalyticsProviderType::AMPLITUDE);
    amp->getParameters()[u"api-key"] = u"secret-key-123";
    // A provider-id among the provider's own parameters must give way to the provider's real id,
    // so amp-1 is expected below.
    amp->getParameters()[u"provider-id"] = u"overwritten";
    addProvider(analytics, u"vozo-1", AnalyticsProviderType::VOZO_DIGEST);
    addProvider(analytics, u"untyped", std::nullopt);

    // Starts before initialise, as the package lines are logged during that call.
    LogCapture log;
    AnalyticsManager manager;
    manager.initialise(analytics, app::Bundle{"/res"});

    // An ASSERT, because the lines below index into the list and must not run if it is shorter.
    ASSERT_EQ(manager.mListeners().size(), 3u);
    auto* first = dynamic_cast<FakeDigestListener*>(manager.mListeners()[0].get());
    auto* second = dynamic_cast<FakeAmplitudeListener*>(manager.mListeners()[1].get());
    auto* third = dynamic_cast<FakeDigestListener*>(manager.mListeners()[2].get());
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(first, third);  // two digest providers, two instances with their own parameters
    EXPECT_EQ(first->parameters, (app::PluginParameters{{u"bucket", u"b1"}, {u"provider-id", u"s3-1"}}));
    EXPECT_EQ(second->parameters.at(u"provider-id"), common::String(u"amp-1"));
    EXPECT_EQ(second->parameters.at(u"api-key"), common::String(u"secret-key-123"));
    EXPECT_EQ(third->parameters, (app::PluginParameters{{u"provider-id", u"vozo-1"}}));
    // The listener is given the package name, which is the class name without its Listener ending:
    // WkVozoDigest for WkVozoDigestListener.
    EXPECT_EQ(first->package, common::String(u"WkVozoDigest"));
    EXPECT_EQ(second->package, common::String(u"WkAmplitude"));

    // This line stems from a provider without a package name. The log text is printed on failure,
    // to show what was written instead.
    EXPECT_TRUE(log.contains("[AnalyticsManager] Package=(none), IsLoaded=No")) << log.text();
    EXPECT_TRUE(log.contains("[AnalyticsManager] Package=cloudbridge, IsLoaded=No"));
    EXPECT_TRUE(log.contains("[AnalyticsManager] Package=WkVozoDigest, IsLoaded=Yes"));
    EXPECT_TRUE(log.contains("[AnalyticsManager] ClassName=WkAmplitude"));
    // The key did reach the listener, as checked above, but must not appear in the log.
    EXPECT_FALSE(log.contains("secret-key-123"));
}

// Separates a class that exists from a listener that works. The class is found and its package
// counts as loaded, yet the object does not answer as a listener and is left out.
TEST(AnalyticsManagerTest, ListenerThatDoesNotAnswerIsNotKept) {
    ScopedClass silent(u"WkAmplitudeListener", plugintest::factoryOf<plugintest::SilentObject>());
    common::Analytics analytics;
    analytics.setEnabled(true);
    addProvider(analytics, u"amp", AnalyticsProviderType::AMPLITUDE);
    AnalyticsManager manager;
    manager.initialise(analytics, app::Bundle{});
    EXPECT_TRUE(manager.mListeners().empty());
    EXPECT_TRUE(AnalyticsManager::isAnalyticsLoaded(common::String(u"WkAmplitude")));
    // A package without a registered class gives an empty optional, not an empty name.
    EXPECT_FALSE(AnalyticsManager::listenerClassFromPackageName(u"WkNothing").has_value());
}

TEST(AnalyticsManagerTest, PackageNamesFollowTheProviderType) {
    // Both digest types share one package, and so one listener class. Types without a listener
    // must give no value at all, which differs from an empty string.
    const std::vector<std::pair<std::optional<AnalyticsProviderType>, std::optional<common::String>>> cases{
        {AnalyticsProviderType::S3_DIGEST, common::String(u"WkVozoDigest")},
        {AnalyticsProviderType::VOZO_DIGEST, common::String(u"WkVozoDigest")},
        {AnalyticsProviderType::FIREBASE, common::String(u"cloudbridge")},
        {AnalyticsProviderType::AMPLITUDE, common::String(u"WkAmplitude")},
        {AnalyticsProviderType::MATOMO, std::nullopt},
        {AnalyticsProviderType::FACEBOOK, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [type, package] : cases) {
        common::AnalyticsProvider provider(u"p");
        provider.setType(type);
        // Names the provider type in the failure message, since every case runs through this same
        // line.
        EXPECT_EQ(AnalyticsManager::packageNameFromProvider(provider), package)
            << (type ? type->getText() : common::String(u"none"));
    }
}

TEST(AnalyticsManagerTest, StartedListenerReceivesEventsThroughTheNotification) {
    ScopedClass amplitude(u"WkAmplitudeListener", plugintest::factoryOf<FakeAmplitudeListener>());
    common::Analytics analytics;
    analytics.setEnabled(true);
    addProvider(analytics, u"amp", AnalyticsProviderType::AMPLITUDE);
    AnalyticsManager manager;
    manager.initialise(analytics, app::Bundle{});
    // A borrowed pointer: the manager owns the listener, and it is valid only until the second
    // initialise below.
    auto* listener = dynamic_cast<FakeListener*>(manager.mListeners().at(0).get());
    ASSERT_NE(listener, nullptr);

    common::AnalyticsEventScreenView event;
    event.withScreenName(u"Reading");
    manager.onScreenView(event);
    ASSERT_EQ(listener->received.size(), 1u);  // delivered before onScreenView returned
    const Notification& n = listener->received[0];
    EXPECT_TRUE(n.userInfo.empty());  // the payload travels as the object
    EXPECT_EQ(n.object->dictionary()->at(u"EventName"), Value(u"wk_screen_view"));

    // After this line neither listener nor n may be used, since both refer to the dropped object.
    manager.initialise(common::Analytics(), app::Bundle{});  // drops the listener: it stops observing
    // There is nothing left to compare; the call itself is the check, as a subscription that
    // outlived its listener would run its callback on a destroyed object.
    manager.onScreenView(event);
}

// Posts five events of different kinds through one observer and compares the properties that are
// left in each.
TEST(AnalyticsManagerTest, EventPropertiesKeepOnlyTheKindsKeysAndNoBlankValues) {
    Observed observed(AnalyticsManager::EVENT_NOTIFICATION);
    AnalyticsManager manager;  // not initialised: posting does not depend on settings

    common::AnalyticsEventAudioDuration duration;
    // Nine attributes and one metric go in and four properties come out. bookAbbrev and project
    // are blank; verse, playStart, playEnd and the entry without a key are not among this kind's
    // properties. The metric's value 0 is not blank and stays.
    duration.withAttribute(u"bookCol", u"C01")
        .withAttribute(u"bookId", u"JHN")
        .withAttribute(u"bookAbbrev", u" \t\n")  // blank
        .withAttribute(u"project", u"")          // blank
        .withAttribute(u"damId", u"ENGESVN2DA")
        .withAttribute(u"verse", u"3")            // not a property of this kind
        .withAttribute(u"playStart", u"1000")
        .withAttribute(u"playEnd", u"2000")
        .withAttribute(u"", u"keyless")
        .withMetric(u"playDuration", 0);
    manager.onAudioDuration(duration);

    common::AnalyticsEventShareContent share;
    // The same verse attribute that the duration event drops is kept here, so the filter depends
    // on the kind of event.
    share.withAttribute(u"contentType", u"verse").withAttribute(u"verse", u"16").withAttribute(u"chapter", u"3");
    manager.onShareContent(share);

    common::AnalyticsEventAudioPlay play;
    // A lone line separator counts as blank, which leaves access as the single property.
    play.withAttribute(u"access", u"server").withAttribute(u"damId", u"\u2028");
    manager.onAudioPlay(play);

    common::AnalyticsEventShareApp app;
    app.withAttribute(u"shareType", u"link").withAttribute(u"shareAppName", u"Reader").withAttribute(u"shareAppVersion", u"2.1");
    manager.onShareApp(app);

    // A view without a name is still posted, and its properties are an empty dictionary, not a
    // missing entry.
    common::AnalyticsEventScreenView screen;  // no screen name set
    manager.onScreenView(screen);

    // The indexes below follow the order of posting: 0 duration, 1 share content, 2 play, 3 share
    // app, 4 screen view.
    ASSERT_EQ(observed.notifications.size(), 5u);
    // The payload holds just the event's name and its properties.
    EXPECT_EQ(observed.payload(0).size(), 2u);
    EXPECT_EQ(observed.payload(0).at(u"EventName"), Value(u"wk_audio_duration"));
    EXPECT_EQ(observed.properties(0), (ValueDictionary{{u"bookCol", Value(u"C01")},
                                                       {u"bookId", Value(u"JHN")},
                                                       {u"damId", Value(u"ENGESVN2DA")},
                                                       {u"playDuration", Value(0)}}));
    EXPECT_EQ(observed.properties(1),
              (ValueDictionary{{u"chapter", Value(u"3")}, {u"contentType", Value(u"verse")}, {u"verse", Value(u"16")}}));
    EXPECT_EQ(observed.properties(2), (ValueDictionary{{u"access", Value(u"server")}}));
    EXPECT_EQ(observed.properties(3), (ValueDictionary{{u"shareAppName", Value(u"Reader")},
                                                       {u"shareAppVersion", Value(u"2.1")},
                                                       {u"shareType", Value(u"link")}}));
    EXPECT_EQ(observed.payload(4).at(u"EventName"), Value(u"wk_screen_view"));
    EXPECT_TRUE(observed.properties(4).empty());
}

// The two halves belong together: the id must arrive in the notification unchanged, and the log
// must not contain it.
TEST(AnalyticsManagerTest, RegisterUserEventCarriesTheUserIdButNeverLogsIt) {
    Observed observed(AnalyticsManager::EVENT_NOTIFICATION);
    // Created before the manager, so that the capture covers everything the manager logs.
    LogCapture log;
    AnalyticsManager manager;
    common::AnalyticsEventRegisterUser event;
    event.withAttribute(u"regUserAppName", u"Reader")
        .withAttribute(u"regUserAppVersion", u"2.1")
        .withAttribute(u"regUserId", u"uid-98765");
    manager.onRegisterUser(event);
    ASSERT_EQ(observed.notifications.size(), 1u);
    EXPECT_EQ(observed.properties().at(u"regUserId"), Value(u"uid-98765"));
    EXPECT_EQ(observed.payload().at(u"EventName"), Value(u"wk_reg_user"));
    EXPECT_FALSE(log.contains("uid-98765"));
}

TEST(AnalyticsManagerTest, PauseAndResumeArePostedEvenWhenDisabled) {
    // Watching both names shows that pause and resume have a notification of their own and do not
    // also go out as ordinary events.
    Observed observed(AnalyticsManager::PAUSE_RESUME_NOTIFICATION);
    Observed events(AnalyticsManager::EVENT_NOTIFICATION);
    LogCapture log;
    AnalyticsManager manager;
    // Default settings leave analytics disabled, so what arrives below was posted in spite of
    // that.
    manager.initialise(common::Analytics(), app::Bundle{});
    manager.onPauseSession();
    manager.onResumeSession();
    ASSERT_EQ(observed.notifications.size(), 2u);
    // Comparing the whole dictionary also proves that there is no properties entry, unlike in the
    // other events.
    EXPECT_EQ(observed.payload(0), (ValueDictionary{{u"EventName", Value(u"Pause")}}));
    EXPECT_EQ(observed.payload(1), (ValueDictionary{{u"EventName", Value(u"Resume")}}));
    EXPECT_TRUE(events.notifications.empty());
    EXPECT_TRUE(log.contains("[AnalyticsManager] postPauseResumeEvent=Pause"));
}

// The manager drops blank attribute values, so this table marks the border between a dropped value
// and a kept one.
TEST(AnalyticsManagerTest, BlankMeansOnlyWhiteSpaceAndLineEnds) {
    // Unicode spaces count as well as the ASCII ones: the no-break space U+00A0 and the
    // ideographic space U+3000 are blank. One visible character is enough to make a text not
    // blank, even with spaces around it.
    const std::vector<std::pair<common::String, bool>> cases{
        {common::String(), true},   {u"", true},          {u" ", true},       {u"\t\r\n", true},
        {u"\u2028\u00a0", true},    {u"\u3000", true},    {u"x", false},      {u" x ", false},
        {u"\u200b", false},  // a zero-width space is not white space
    };
    for (const auto& [text, blank] : cases) {
        EXPECT_EQ(AnalyticsManager::isBlank(text), blank) << text;
        // Checked for every case, so that the two functions remain exact opposites.
        EXPECT_EQ(AnalyticsManager::isNotBlank(text), !blank) << text;
    }
}
