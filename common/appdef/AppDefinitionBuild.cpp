// The build targets of an app definition: package and file names, versions, the minimum
// Android level and the manifest's permissions. Only the desktop builder uses them.

#include "common/appdef/AppDefinition.h"

#include "common/android/AndroidMinSDKs.h"
#include "common/appdef/AppConfig.h"
#include "common/features/CommonFeatureName.h"
#include "common/media/AudioSource.h"
#include "common/text/StringUtils.h"

#include <algorithm>

namespace common {

namespace {

/// The name without its extension, then "-", the suffix and "." with the extension.
String appendToBaseName(const String& filename, const String& suffix, std::u16string_view extension) {
    return StringUtils::filenameWithoutExt(filename) + u"-" + suffix + u"." + extension;
}

/// The name with "." and the extension added unless it already has that extension (any case).
String withExtension(const String& filename, std::u16string_view extension) {
    String ext(extension);
    if (StringUtils::hasFilenameExt(filename, ext)) return filename;
    return filename + u"." + ext;
}

} // namespace

void AppDefinition::setMinSdkVersion(std::int32_t level) {
    mMinSdkVersion = std::max(level, DEFAULT_MIN_SDK_VERSION);
}

bool AppDefinition::hasBundleId() const {
    return !mBundleId.trim().isEmpty();
}

const String& AppDefinition::getIpaBundleId() const {
    return hasBundleId() ? mBundleId : mPackageName;
}

bool AppDefinition::hasAppContainerUrl() const {
    return StringUtils::isNotBlank(mAppContainerUrl);
}

bool AppDefinition::hasAssetFilename() const {
    return StringUtils::isNotBlank(mAssetFilename);
}

String AppDefinition::getFileProviderAuthority(const String& packageName) {
    return StringUtils::nullToEmpty(packageName) + u".file.provider";
}

String AppDefinition::getMainExpansionFileName() const {
    String name(u"main.");
    name.appendNumber(mVersionCode);
    return name + u"." + mPackageName + u".obb";
}

String AppDefinition::getDefaultAppFilename(const String& extension) const {
    String appName = getAppName();
    String base;
    if (StringUtils::isBlank(appName) || StringUtils::containsNonAsciiCharacter(appName)) {
        // No usable name for a file: the package name, else a neutral word.
        base = hasPackageName() ? mPackageName : String(u"app");
    } else {
        base = appName.replace(u" ", u"_").replace(u"_-_", u"_");
    }
    return withExtension(base, StringUtils::nullToEmpty(extension));
}

String AppDefinition::getTargetApkFilename(const String& abi) const {
    String filename = StringUtils::isBlank(mApkFilename) ? getDefaultAppFilename(String(u"apk")) : mApkFilename;
    if (mVersionNameAppendedToApkFilename) filename = appendToBaseName(filename, mVersionName, u"apk");
    if (StringUtils::isNotBlank(abi)) filename = appendToBaseName(filename, getAbiSuffixForApkFilename(abi), u"apk");
    return withExtension(filename, u"apk");
}

String AppDefinition::getAbiSuffixForApkFilename(const String& abi) {
    if (abi == u"armeabi-v7a") return String(u"arm");
    if (abi == u"arm64-v8a") return String(u"arm64");
    return abi;
}

String AppDefinition::getTargetAndroidAppBundleFilename() const {
    String filename = StringUtils::isBlank(mApkFilename) ? getDefaultAppFilename(String(u"aab"))
                                                         : StringUtils::filenameWithoutExt(mApkFilename) + u".aab";
    if (mVersionNameAppendedToApkFilename) filename = appendToBaseName(filename, mVersionName, u"aab");
    return withExtension(filename, u"aab");
}

String AppDefinition::getTargetIpaFilename() const {
    String filename = StringUtils::isBlank(mIpaFilename) ? getDefaultAppFilename(String(u"ipa")) : mIpaFilename;
    if (mVersionNameAppendedToIpaFilename) filename = appendToBaseName(filename, mIpaVersionName, u"ipa");
    return withExtension(filename, u"ipa");
}

String AppDefinition::getTargetAssetFilename() const {
    String filename = StringUtils::isBlank(mAssetFilename) ? getDefaultAppFilename(String(u"zip")) : mAssetFilename;
    return withExtension(filename, u"zip");
}

bool AppDefinition::canBuildMultipleApks() {
    return getAppConfig().getFonts().getFontHandling().isGeckoViewUsed();
}

bool AppDefinition::isCreateMultipleApks() {
    return mMultipleApks && canBuildMultipleApks();
}

bool AppDefinition::isGlossboardEmbedded() {
    return getAppConfig().hasKeyboard();
}

std::shared_ptr<AndroidMinSDK> AppDefinition::getRequiredMinSdkVersion() {
    AppConfig& config = getAppConfig();
    // The first entry of the highest level wins, so the order of these lines matters.
    AndroidMinSDKs sdks;
    sdks.add(DEFAULT_MIN_SDK_VERSION, String(u""));
    if (auto analytics = config.getAnalytics().getAndroidMinSdk()) sdks.add(analytics);
    if (config.getFirebaseConfig().isUsingFirebase()) {
        sdks.add(FirebaseConfig::FIREBASE_MIN_SDK_VERSION, String(u"Firebase"));
    }
    if (canBuildMultipleApks()) sdks.add(FontHandling::GECKOVIEW_MIN_SDK_VERSION, String(u"GeckoView"));
    if (isGlossboardEmbedded()) sdks.add(FontHandling::GLOSSBOARD_MIN_SDK_VERSION, String(u"Glossboard"));
    if (config.getDeepLinking().isUsingBranch()) {
        sdks.add(DeepLinking::BRANCH_MIN_SDK_VERSION, String(u"Branch Deep Linking"));
    }
    return sdks.getMaxSDK();
}

StringList AppDefinition::getPermissions() {
    AppConfig& config = getAppConfig();
    const FirebaseConfig& firebase = config.getFirebaseConfig();
    StringList permissions;
    if (config.getAnalytics().isEnabled()) {
        addPermission(permissions, AndroidPermission::INTERNET);
        addPermission(permissions, AndroidPermission::ACCESS_NETWORK_STATE);
        if (firebase.isUsingFirebaseAnalytics()) addPermission(permissions, AndroidPermission::WAKE_LOCK);
    }
    if (firebase.isUsingFirebase()) {
        addPermission(permissions, AndroidPermission::INTERNET);
        addPermission(permissions, AndroidPermission::ACCESS_NETWORK_STATE);
    }
    if (config.hasFeature(CommonFeatureName::SHARE_APK_FILE)) {
        addPermission(permissions, AndroidPermission::READ_EXTERNAL_STORAGE);
        addPermission(permissions, AndroidPermission::WRITE_EXTERNAL_STORAGE);
    }
    if (config.hasKeyboard()) addPermission(permissions, AndroidPermission::VIBRATE);
    if (videosNeedInternet()) {
        addPermission(permissions, AndroidPermission::INTERNET);
        addPermission(permissions, AndroidPermission::ACCESS_NETWORK_STATE);
    }
    if (hasFeed()) addPermission(permissions, AndroidPermission::INTERNET);
    addPermissions(permissions);
    return permissions;
}

bool AppDefinition::videosNeedInternet() {
    AudioSources& sources = getAppConfig().getAudioSources();
    for (const auto& video : mVideos) {
        if (video->hasOnlineVideoUrl()) return true;
        if (video->hasVideoFilename() && video->hasSourceId()) {
            auto source = sources.getFromId(video->getSourceId());
            if (source && source->needsInternetPermission()) return true;
        }
    }
    return false;
}

void AppDefinition::addPermissions(StringList& /*permissions*/) {}

void AppDefinition::addPermission(StringList& permissions, const String& permission) {
    if (std::find(permissions.begin(), permissions.end(), permission) == permissions.end()) {
        permissions.push_back(permission);
    }
}

void AppDefinition::addPermission(StringList& permissions, AndroidPermission permission) {
    addPermission(permissions, permission.getText());
}

} // namespace common
