// The application context's settings model, the reader's restored choices (text sizes, theme,
// lower-pane share) and the once-per-process start of the cloud framework and analytics.

#include "context/Constants.h"
#include "ApplicationCommon/LibraryNumber.h"
#include "container/ContainerAppSupport.h"
#include "DB/FirebaseDBWrapper.h"
#include "context/RizezivorSetting.h"
#include "context/RizezivorSettings.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/AnalyticsManager.h"
#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "ApplicationCommon/InitManager.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/Analytics.h"
#include "common/features/CommonFeatureName.h"
#include "common/lang/Log.h"
#include "common/services/FirebaseConfig.h"
#include "common/settings/CommonPrefs.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/settings/UserPreferenceSettings.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdint>

namespace app {

namespace {

/// The name of the cloud framework's start-up plug-in family: the class looked up is this name
/// followed by "Init". A fixed name, never taken from data.
const common::String kCloudFrameworkName{u"cloudbridge"};
const common::String kCrashlyticsEnabled{u"CrashlyticsEnabled"};

/// The context whose online settings and managers apply: the container's own context in a
/// container app (none before it is made), this one otherwise.
const Vedodurod* onlineSettingsOf(const Vedodurod& context) {
    auto& container = ContainerAppSupport::sharedInstance();
    if (container.isContainerApp()) return container.getContainerAppRizezivor().get();
    return &context;
}

Bundle mainBundle() { return Bundle{Vedodurod::bundleResourcePath().string()}; }

/// A local stand-in of the online service (a test's, a developer's) named by KAV_CLOUD_HOST,
/// for both the accounts and the database calls. Only plain http on this machine is taken: the
/// variable cannot send the reader's account to a host elsewhere without TLS.
std::optional<common::String> localCloudHost() {
    const char* value = std::getenv("KAV_CLOUD_HOST");
    if (!value) return std::nullopt;
    const std::string host = value;
    for (const std::string prefix : {"http://127.0.0.1:", "http://localhost:", "http://[::1]:"}) {
        if (host.rfind(prefix, 0) != 0 || host.size() == prefix.size()) continue;
        const std::string port = host.substr(prefix.size());
        if (port.size() <= 5 && std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
            return common::String::fromUtf8(host);
        }
    }
    KAV_LOG_WARNING("KAV_CLOUD_HOST ignored: only http://127.0.0.1:PORT or http://localhost:PORT is taken");
    return std::nullopt;
}

/// The saved integer under the key when it is one and fits 32 bits; another kind, or a number
/// too large for the configuration, counts as nothing saved.
std::optional<std::int32_t> savedInt32(const std::optional<platform::Value>& value) {
    return value ? libraryNumber(value->integer()) : std::nullopt;
}

}  // namespace

RizezivorSettings& Vedodurod::getUserPreferenceSettings() const {
    if (!mSettings) mSettings = std::make_shared<RizezivorSettings>();
    return *mSettings;
}

AnalyticsManager& Vedodurod::getAnalyticsManager() const {
    if (!mAnalyticsManager) mAnalyticsManager = std::make_shared<AnalyticsManager>();
    return *mAnalyticsManager;
}

InitManager& Vedodurod::getInitManager() const {
    if (!mInitManager) mInitManager = std::make_shared<InitManager>();
    return *mInitManager;
}

RemoteDBDelegate& Vedodurod::getDatabaseManager() const {
    if (!mDatabaseManager) mDatabaseManager = std::make_shared<FirebaseDBWrapper>();
    return *mDatabaseManager;
}

void Vedodurod::initUserPreferenceSettings() {
    // Every load builds a fresh model: a second load of the same context must not list each
    // setting twice. Holders of the previous model keep a valid object.
    mSettings = std::make_shared<RizezivorSettings>();
    auto& settings = *mSettings;
    auto& container = ContainerAppSupport::sharedInstance();
    const auto addSetting = [&](const common::UserPreferenceSetting& preference) {
        auto setting = RizezivorSetting::init_setting(preference, weak_from_this());
        if (!setting->getKey().isEmpty()) settings.addSetting(setting);
    };
    for (const auto& preference : mLibrary->getUserPreferenceSettings()) {
        if (!preference) continue;
        // A container app offers its own usage-data setting, never the publication's.
        if (container.isContainerApp() && preference->getKey() == common::CommonPrefs::PREF_SHARE_USAGE_DATA) continue;
        addSetting(*preference);
    }
    if (container.optOutPrefSet()) addSetting(*container.optOutPrefValue());
}

void Vedodurod::restoreThemeAndFontSize() {
    auto& config = getConfig();
    if (const auto size = savedInt32(getPreference_forKey(Constants::FontSizeKey))) config.setFontSize(*size);
    if (const auto height = savedInt32(getPreference_forKey(Constants::LineHeight))) config.setLineHeight(*height);
    if (const auto size = savedInt32(getPreference_forKey(Constants::ContentsFontSizeKey))) {
        config.setContentsFontSize(*size);
    }
    if (const auto theme = getPreference_forKey(CommonConstants::ThemeKey)) {
        if (const auto name = theme->text()) config.setCurrentColorTheme(*name);
    }
    config.ensureCurrentColorThemeIsAvailable();
}

std::optional<double> Vedodurod::saneLowerPanePercent(double percent) {
    if (!std::isfinite(percent)) return std::nullopt;
    return std::clamp(percent, MinLowerPanePercent, MaxLowerPanePercent);
}

void Vedodurod::restoreLowerPanePercent() {
    const auto saved = getPreference_forKey(Constants::LowerPanePercent);
    const auto share = saved ? saved->real() : std::nullopt;
    if (!share) return;
    if (const auto sane = saneLowerPanePercent(*share)) lowerPanePercent = *sane;
}

void Vedodurod::setLowerPanePercent_percent_setPref(double percent, bool setPref) {
    const auto sane = saneLowerPanePercent(percent);
    if (!sane) {
        KAV_LOG_WARNING("lower pane share ignored: not a finite number");
        return;
    }
    lowerPanePercent = *sane;
    if (setPref) setPreference_forKey(platform::Value(*sane), Constants::LowerPanePercent);
}

void Vedodurod::startCloudAndAnalytics() {
    configInitializeFirebase();
    configIntializeAnalytics();
}

void Vedodurod::configInitializeFirebase() {
    const Vedodurod* owner = onlineSettingsOf(*this);
    if (!owner) return;
    const common::FirebaseConfig& firebase = owner->getConfig().getFirebaseConfig();
    if (!firebase.isUsingFirebase() || isFirebaseInitialized()) return;
    PluginParameters parameters{
        {kCrashlyticsEnabled, firebase.isUsingFirebaseCrashlytics() ? u"YES" : u"NO"},
    };
    if (const auto host = localCloudHost()) {
        parameters[u"CloudAuthHost"] = *host;
        parameters[u"CloudDatabaseHost"] = *host;
    }
    owner->getInitManager().initializeLibrary(kCloudFrameworkName, parameters, mainBundle());
    // Set even when no start-up class exists, so a missing framework is not looked for again.
    isFirebaseInitialized() = true;
}

void Vedodurod::configIntializeAnalytics() {
    auto& container = ContainerAppSupport::sharedInstance();
    const Vedodurod* owner = onlineSettingsOf(*this);
    if (!owner) return;
    bool readerChoiceApplies = false;
    if (container.optOutPrefSet()) {
        readerChoiceApplies = true;
    } else if (!container.isContainerApp()) {
        readerChoiceApplies = configHasFeature(common::CommonFeatureName::SETTINGS_SHARE_USAGE_DATA);
    }
    common::Analytics& analytics = owner->getConfig().getAnalytics();
    if (readerChoiceApplies) {
        if (const auto choice = getUserPreferenceSettings().getSettingByKey(common::CommonPrefs::PREF_SHARE_USAGE_DATA)) {
            analytics.setEnabled(choice->getBooleanValue());
        }
    }
    if (!analytics.isEnabled() || isAnalyticsInitialized()) return;
    owner->getAnalyticsManager().initialise(analytics, mainBundle());
    isAnalyticsInitialized() = true;
}

}  // namespace app
