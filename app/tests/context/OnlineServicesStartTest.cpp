#include "PrefsTestSupport.h"

#include "DB/FirebaseDBWrapper.h"
#include "context/RizezivorSetting.h"
#include "context/RizezivorSettings.h"
#include "ApplicationCommon/AnalyticsManager.h"
#include "ApplicationCommon/PluginInterfaces.h"
#include "common/config/Analytics.h"
#include "common/config/AnalyticsProviderType.h"
#include "common/config/AnalyticsProviders.h"
#include "common/services/FirebaseConfig.h"
#include "common/settings/UserPreferenceSetting.h"
#include "rizezivor/config/Config.h"
#include "../ApplicationCommon/PluginTestSupport.h"

#include <cstdlib>
#include <vector>

namespace {

using prefstest::PrefsFixture;

/// What the fake plug-ins were asked, across all instances.
struct Calls {
    std::vector<app::PluginParameters> cloudStarts;
    std::vector<app::PluginParameters> listenerStarts;
};
Calls calls;

class FakeCloudFramework : public platform::RegisteredObject, public app::IInitPlugin {
public:
    bool initializeLibrary(const app::PluginParameters& parameters, const app::Bundle&) override {
        calls.cloudStarts.push_back(parameters);
        return true;
    }
};

class FakeListener : public platform::RegisteredObject, public app::IAnalyticsListener {
public:
    bool initializeAnalytics(const common::String&, const app::PluginParameters& parameters, const app::Bundle&) override {
        calls.listenerStarts.push_back(parameters);
        return true;
    }
};

class OnlineServicesTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        calls = {};
    }

    /// Turns the Firebase features on in the context's configuration.
    static void useFirebase(app::Vedodurod& context, bool analytics, bool crashlytics) {
        auto& features = context.getConfig().getFirebaseConfig().getFeatures();
        features.setValue(common::FirebaseConfig::FIREBASE_ANALYTICS, analytics ? u"true" : u"false");
        features.setValue(common::FirebaseConfig::FIREBASE_CRASHLYTICS, crashlytics ? u"true" : u"false");
    }

    /// Analytics with one Amplitude provider, switched as given.
    static common::Analytics& useAnalytics(app::Vedodurod& context, bool enabled) {
        auto& analytics = context.getConfig().getAnalytics();
        analytics.setEnabled(enabled);
        analytics.getProviders().add(common::AnalyticsProviderType::AMPLITUDE)->setId(u"amp");
        return analytics;
    }

    /// The reader's usage-data choice as the settings screen stores it, in the settings model.
    void readerSharesUsageData(app::Vedodurod& context, bool share) {
        defaults.store.set(u"share-usage-data", platform::Value(share ? u"true" : u"false"));
        common::UserPreferenceSetting preference;
        preference.setKey(u"share-usage-data");
        preference.setType(common::UserPreferenceSettingType::CHECKBOX);
        preference.setTitle(u"Share");
        preference.setDefaultValue(u"true");
        context.getUserPreferenceSettings().addSetting(
            app::RizezivorSetting::init_setting(preference, context.weak_from_this()));
    }

    plugintest::ScopedClass cloud{u"cloudbridgeInit", plugintest::factoryOf<FakeCloudFramework>()};
    plugintest::ScopedClass listener{u"WkAmplitudeListener", plugintest::factoryOf<FakeListener>()};
};

TEST_F(OnlineServicesTest, CloudFrameworkGetsTheCrashReportChoice) {
    struct Case {
        const char* what;
        bool analytics;
        bool crashlytics;
        const char16_t* expected;  // nullptr: not started
    };
    const Case cases[] = {
        {"crash reports only", false, true, u"YES"},
        {"analytics without crash reports", true, false, u"NO"},
        {"both", true, true, u"YES"},
        {"no Firebase service on", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls = {};
        app::Vedodurod::isFirebaseInitialized() = false;
        auto context = contextOver({});
        useFirebase(*context, c.analytics, c.crashlytics);
        context->configInitializeFirebase();
        if (!c.expected) {
            EXPECT_TRUE(calls.cloudStarts.empty());
            EXPECT_FALSE(app::Vedodurod::isFirebaseInitialized()) << "a later publication may still start it";
            continue;
        }
        ASSERT_EQ(calls.cloudStarts.size(), 1u);
        EXPECT_EQ(calls.cloudStarts[0], (app::PluginParameters{{u"CrashlyticsEnabled", c.expected}}));
        EXPECT_TRUE(app::Vedodurod::isFirebaseInitialized());
    }
}

TEST_F(OnlineServicesTest, ALocalServiceIsTakenOnlyOnThisMachine) {
    const struct {
        const char* host;
        bool taken;
    } cases[] = {
        {"http://127.0.0.1:5000", true},
        {"http://localhost:8080", true},
        {"http://127.0.0.1:", false},
        {"http://127.0.0.1:80/path", false},
        {"http://127.0.0.1.example.org:80", false},
        {"https://accounts.example.org", false},
        {"http://10.0.0.2:5000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        calls = {};
        app::Vedodurod::isFirebaseInitialized() = false;
        setenv("KAV_CLOUD_HOST", c.host, 1);
        auto context = contextOver({});
        useFirebase(*context, false, true);
        context->configInitializeFirebase();
        unsetenv("KAV_CLOUD_HOST");
        ASSERT_EQ(calls.cloudStarts.size(), 1u);
        app::PluginParameters expected{{u"CrashlyticsEnabled", u"YES"}};
        if (c.taken) {
            expected[u"CloudAuthHost"] = common::String::fromUtf8(c.host);
            expected[u"CloudDatabaseHost"] = common::String::fromUtf8(c.host);
        }
        EXPECT_EQ(calls.cloudStarts[0], expected);
    }
}

TEST_F(OnlineServicesTest, EachServiceStartsOncePerProcessWhateverContextsAreMade) {
    auto first = contextOver({});
    useFirebase(*first, true, false);
    useAnalytics(*first, true);
    first->configInitializeFirebase();
    first->configIntializeAnalytics();
    first->configInitializeFirebase();
    first->configIntializeAnalytics();

    auto second = contextOver({});
    useFirebase(*second, true, true);
    useAnalytics(*second, true);
    second->configInitializeFirebase();
    second->configIntializeAnalytics();

    EXPECT_EQ(calls.cloudStarts.size(), 1u);
    ASSERT_EQ(calls.listenerStarts.size(), 1u);
    EXPECT_EQ(calls.listenerStarts[0].at(app::AnalyticsManager::ANALYTICS_PROVIDER_ID), common::String(u"amp"));
    EXPECT_TRUE(app::Vedodurod::isFirebaseInitialized());
    EXPECT_TRUE(app::Vedodurod::isAnalyticsInitialized());
}

TEST_F(OnlineServicesTest, ManagersAreTheContextsOwn) {
    auto first = contextOver({});
    auto second = contextOver({});
    EXPECT_EQ(&first->getAnalyticsManager(), &first->getAnalyticsManager());
    EXPECT_NE(&first->getAnalyticsManager(), &second->getAnalyticsManager());
    EXPECT_NE(&first->getInitManager(), &second->getInitManager());
    auto* database = dynamic_cast<app::FirebaseDBWrapper*>(&first->getDatabaseManager());
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->getLibraryName(), common::String(u"cloudbridge"));
    EXPECT_EQ(&first->getDatabaseManager(), database);
}

TEST_F(OnlineServicesTest, AMissingCloudFrameworkIsLookedForOnlyOnce) {
    plugintest::LogCapture log;
    platform::ClassRegistry::shared().unregisterClass(u"cloudbridgeInit");
    auto context = contextOver({});
    useFirebase(*context, false, true);
    context->configInitializeFirebase();
    EXPECT_TRUE(app::Vedodurod::isFirebaseInitialized()) << "set even without a start-up class";
    EXPECT_FALSE(log.contains("[InitManager] ClassName="));
    platform::ClassRegistry::shared().registerClass(u"cloudbridgeInit", plugintest::factoryOf<FakeCloudFramework>());
    context->configInitializeFirebase();
    EXPECT_TRUE(calls.cloudStarts.empty());
}

TEST_F(OnlineServicesTest, TheReadersUsageDataChoiceDecidesWhenThePublicationOffersIt) {
    struct Case {
        const char* what;
        bool offered;                 // "settings-share-usage-data"
        std::optional<bool> share;    // the reader's setting; none: not in the settings model
        bool definitionEnables;
        bool expectEnabled;
    };
    const Case cases[] = {
        {"offered, reader says no", true, false, true, false},
        {"offered, reader says yes", true, true, false, true},
        {"offered, no setting in the model", true, std::nullopt, true, true},
        {"not offered: the stored choice is not consulted", false, false, true, true},
        {"not offered, the definition disables", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls = {};
        app::Vedodurod::isAnalyticsInitialized() = false;
        defaults.store.removeAll();
        auto context = contextOver({});
        context->configSetFeature_feature_value(u"settings-share-usage-data", c.offered ? u"true" : u"false");
        auto& analytics = useAnalytics(*context, c.definitionEnables);
        if (c.share) readerSharesUsageData(*context, *c.share);
        context->configIntializeAnalytics();
        EXPECT_EQ(analytics.isEnabled(), c.expectEnabled);
        EXPECT_EQ(calls.listenerStarts.size(), c.expectEnabled ? 1u : 0u);
        EXPECT_EQ(app::Vedodurod::isAnalyticsInitialized(), c.expectEnabled)
            << "the flag stays down when nothing started";
    }
}

TEST_F(OnlineServicesTest, AContainerAppWithoutItsOwnContextStartsNothing) {
    app::ContainerAppSupport::sharedInstance().setContainerApp(true);
    auto context = contextOver({});
    useFirebase(*context, true, true);
    useAnalytics(*context, true);
    context->configInitializeFirebase();
    context->configIntializeAnalytics();
    EXPECT_TRUE(calls.cloudStarts.empty());
    EXPECT_TRUE(calls.listenerStarts.empty());
    EXPECT_FALSE(app::Vedodurod::isFirebaseInitialized());
    EXPECT_FALSE(app::Vedodurod::isAnalyticsInitialized());
}

TEST_F(OnlineServicesTest, AContainerAppsOwnAnalyticsDecideWithoutTheReadersChoice) {
    prefstest::SampleCopy container;
    if (!container.available) GTEST_SKIP() << "the sample publication is not in the source tree";
    container.rewrite(prefstest::feature("settings-share-usage-data", "false"), "<analytics enabled=\"true\"><analytics-provider type=\"amplitude-analytics\" id=\"box\">"
                          "</analytics-provider></analytics>\n");
    prefstest::SampleCopy bundle(false);
    prefstest::fs::create_directory_symlink(container.path, bundle.path / "assets");
    const auto savedBundle = app::Vedodurod::bundleResourcePath();
    app::Vedodurod::bundleResourcePath() = bundle.path;
    auto& support = app::ContainerAppSupport::sharedInstance();
    support.setContainerApp(true);
    support.parseContainerAssets();
    app::Vedodurod::bundleResourcePath() = savedBundle;
    ASSERT_NE(support.getContainerAppRizezivor(), nullptr);
    ASSERT_FALSE(support.optOutPrefSet());

    // The downloaded publication offers the setting and the reader said no: not consulted.
    auto context = contextOver({});
    context->configSetFeature_feature_value(u"settings-share-usage-data", u"true");
    readerSharesUsageData(*context, false);
    context->configIntializeAnalytics();
    ASSERT_EQ(calls.listenerStarts.size(), 1u);
    EXPECT_EQ(calls.listenerStarts[0].at(app::AnalyticsManager::ANALYTICS_PROVIDER_ID), common::String(u"box"));
    EXPECT_TRUE(support.getContainerAppRizezivor()->getConfig().getAnalytics().isEnabled());
}

}  // namespace
