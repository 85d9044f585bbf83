/*
 * Holds the container flag and the container's own context, and answers which texts, settings and
 * colours apply. The flag is set first, then parseContainerAssets makes the context, and the
 * getters build on both. Most settings getters choose by the flag between the container's context
 * and the current shared one, while the text and colour getters look only at whether the
 * container's context exists. Before that context is made, or after its definition failed to load,
 * they give fallback values instead of failing.
 */
#include "container/ContainerAppSupport.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"

#include "common/config/Analytics.h"
#include "common/config/CommonStringId.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/services/FirebaseConfig.h"
#include "rizezivor/config/Config.h"
#include "common/features/CommonFeatureName.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/settings/UserPreferenceSettings.h"
#include "ios/AppLibraryIOS.h"
#include "ios/FileManagerIOS.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"

namespace app {

ContainerAppSupport& ContainerAppSupport::sharedInstance() {
    static ContainerAppSupport instance;  // function-local static: made once, also across threads
    return instance;
}

void ContainerAppSupport::checkForContainerApp(const std::optional<platform::Value>& containerAppUrl) {
    std::optional<common::String> text;
    if (containerAppUrl) text = containerAppUrl->text();
    // The flag is written on each call, so a later call with a missing or empty value turns it off
    // again.
    mContainerApp = text && !text->isNull() && !text->isEmpty();
}

std::optional<std::filesystem::path> ContainerAppSupport::getContainerAppAssetsUrl() const {
    const std::filesystem::path& resources = Vedodurod::bundleResourcePath();
    if (resources.empty()) return std::nullopt;
    return resources / Constants::AssetsFolderName.toUtf8();
}

}  // namespace app

namespace app {
namespace {

/// The interface string through the shared lookup, as the container context answers it; the
/// empty text without a container context or for an id that resolves to nothing.
common::String containerString(const std::shared_ptr<Vedodurod>& container, const common::String& id) {
    // The context serves only as a gate here. The text itself comes from the mappings in the
    // shared lookup, so it follows whatever mappings are installed there at the time of the call.
    if (!container) return common::String(u"");
    common::String text = rizezivor::FactoryCommon::getString(id);
    // A null text becomes an empty one, so callers need no null test of their own.
    return text.isNull() ? common::String(u"") : text;
}

// Covers a missing context, a context without a library and a null text alike, so getAboutText can
// join the results without tests.
common::String aboutTextOf(const std::shared_ptr<Vedodurod>& context) {
    if (!context || !context->getLibrary()) return common::String(u"");
    common::String text = context->getLibrary()->getAboutText();
    return text.isNull() ? common::String(u"") : text;
}

}  // namespace

// The container flag is not tested here; needToParseAssets is the question that takes it into
// account.
void ContainerAppSupport::parseContainerAssets() {
    if (!mAssetsNeedParsed) return;
    // Cleared before the work starts, so a failed attempt is not repeated by a later call.
    mAssetsNeedParsed = false;
    const std::optional<std::filesystem::path> folder = getContainerAppAssetsUrl();
    if (!folder) {
        KAV_LOG_ERROR("the bundle has no resource folder; the container has no assets");
        return;
    }
    std::error_code ec;
    // Resolves links and dot parts in the path. If that fails, the folder is used as it was given.
    const std::filesystem::path standard = std::filesystem::weakly_canonical(*folder, ec);
    const common::String path = common::String::fromUtf8((ec ? *folder : standard).string());
    std::shared_ptr<Vedodurod> context = Vedodurod::init_basePath(path);
    try {
        context->loadConfig_assetsPath(path);
    } catch (const std::exception& error) {
        KAV_LOG_ERROR(std::string("the container's own definition cannot be read: ") + error.what());
        return;
    }
    // Stored only once the configuration has loaded, so the getters never see a context whose
    // definition could not be read.
    mContainerAppRizezivor = context;
    rizezivor::FactoryCommon::setMappings(*context->getLibrary());
    try {
        // A missing about text is only worth a warning: the context is already stored and stays in
        // use.
        context->getFileManager()->loadAbout();
    } catch (const std::exception& error) {
        KAV_LOG_WARNING(std::string("the container's about text cannot be read: ") + error.what());
    }
    // Has to follow the assignment of the container context, since it returns at once without one.
    getContainerShareUsageData();
}

// In a container app the result is null until the container's assets have been parsed; there is no
// fall back to the shared context.
std::shared_ptr<Vedodurod> ContainerAppSupport::getRizezivorInstance() const {
    return mContainerApp ? mContainerAppRizezivor : Vedodurod::sharedInstance();
}

// An ordinary app is not restricted, so the answer is true without looking at any configuration.
bool ContainerAppSupport::containerAppTextOnImageAllowed() const {
    if (!mContainerApp) return true;
    return mContainerAppRizezivor && mContainerAppRizezivor->configHasFeature(rizezivor::RizezivorFeatureName::TEXT_ON_IMAGE);
}

// This and the five text getters below differ only in the id they look up, and share the
// empty-text fallback of containerString.
common::String ContainerAppSupport::getOkString() const {
    return containerString(mContainerAppRizezivor, common::CommonStringId::BUTTON_OK);
}
common::String ContainerAppSupport::getCancelString() const {
    return containerString(mContainerAppRizezivor, rizezivor::RizezivorStringId::SEARCH_CANCEL_BUTTON);
}
common::String ContainerAppSupport::getConnectErrorString() const {
    return containerString(mContainerAppRizezivor, common::CommonStringId::AUDIO_CHECK_CONNECTION);
}
common::String ContainerAppSupport::getDownloadingAppString() const {
    return containerString(mContainerAppRizezivor, common::CommonStringId::APP_DOWNLOADING_APP);
}
common::String ContainerAppSupport::getDownloadErrorString() const {
    return containerString(mContainerAppRizezivor, common::CommonStringId::AUDIO_DOWNLOAD_ERROR);
}
common::String ContainerAppSupport::getDownloadProcessingErrorString() const {
    return containerString(mContainerAppRizezivor, common::CommonStringId::APP_FILE_ERR);
}

platform::Color ContainerAppSupport::getBarBackgroundColor() const {
    return mContainerAppRizezivor ? mContainerAppRizezivor->getBarBackgroundColor() : platform::Color{0, 0, 0, 1};
}

// Makes the same choice as getRizezivorInstance, and the result may be null, so each caller tests
// it.
std::shared_ptr<Vedodurod> ContainerAppSupport::ownSettings() const {
    return mContainerApp ? mContainerAppRizezivor : Vedodurod::sharedInstance();
}

// The pointer leads into the context's configuration and owns nothing. The local shared pointer
// ends on return, so the result is valid only while something else keeps that context alive. The
// same holds for the two getters below.
const common::FirebaseConfig* ContainerAppSupport::getFirebaseConfig() const {
    const auto context = ownSettings();
    return context ? &context->getConfig().getFirebaseConfig() : nullptr;
}

const common::DeepLinking* ContainerAppSupport::getDeepLinking() const {
    const auto context = ownSettings();
    return context ? &context->getConfig().getDeepLinking() : nullptr;
}

const common::Analytics* ContainerAppSupport::getAnalytics() const {
    const auto context = ownSettings();
    return context ? &context->getConfig().getAnalytics() : nullptr;
}

// Unlike getFirebaseConfig, this does not read the current publication's settings in an ordinary
// app; the answer there is simply true.
bool ContainerAppSupport::isUsingFirebaseDatabase() const {
    if (!mContainerApp) return true;
    return mContainerAppRizezivor && mContainerAppRizezivor->getConfig().getFirebaseConfig().isUsingFirebaseDatabase();
}

void ContainerAppSupport::getContainerShareUsageData() {
    // Leaving early keeps the stored setting null, which optOutPrefSet then reports as false.
    if (!mContainerAppRizezivor ||
        !mContainerAppRizezivor->configHasFeature(common::CommonFeatureName::SETTINGS_SHARE_USAGE_DATA)) {
        return;
    }
    common::UserPreferenceSettings& settings = mContainerAppRizezivor->getLibrary()->getUserPreferenceSettings();
    for (int i = 0; i < settings.size(); ++i) {
        const auto& setting = settings.get(i);
        // Empty slots are skipped and the first setting with the key wins.
        if (setting && setting->getKey() == common::CommonPrefs::PREF_SHARE_USAGE_DATA) {
            mOptOutPrefSetting = setting;
            return;
        }
    }
}

common::String ContainerAppSupport::getAboutText() const {
    // The container's part comes first and no separator is added, so "A" and "B" give "AB". In an
    // ordinary app only the shared context's text is used.
    common::String text(u"");
    if (mContainerApp) text += aboutTextOf(mContainerAppRizezivor);
    text += aboutTextOf(Vedodurod::sharedInstance());
    return text;
}

}  // namespace app
