#pragma once

#include "common/android/AndroidMinSDK.h"
#include "common/android/AndroidPermission.h"
#include "common/appdef/About.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/build/AppContainerType.h"
#include "common/build/AppInstallLocation.h"
#include "common/config/Translations.h"
#include "common/files/FilePathResolver.h"
#include "common/files/FileVisitResult.h"
#include "common/files/FileVisitor.h"
#include "common/media/AudioClips.h"
#include "common/media/AudioVideoType.h"
#include "common/media/Documents.h"
#include "common/media/Feeds.h"
#include "common/media/Videos.h"
#include "common/publishing/Publishing.h"
#include "common/publishing/PwaSettings.h"
#include "common/publishing/Resigning.h"
#include "common/publishing/Signing.h"
#include "common/settings/UserPreferenceSettings.h"
#include "common/text/String.h"
#include "common/utils/StringFormatter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace common {

class AppConfig;
class AudioSource;
class ColorSchemes;
class Features;
class Metadata;
class StringManager;

/// The root of the in-memory model of one app: its names, package name and versions, the
/// builder's project data, the Android and iOS build targets, the container settings, the
/// media lists, the about box, the publishing, signing and web-app records, and the entries
/// of the settings screen. The configuration proper is not held here: the subclass supplies
/// it through getAppConfig, together with the about box text, the colour schemes and the
/// settings hook.
///
/// Made in two phases through create<T>(): the constructor gives every field its default,
/// then init() sets the version name and the minimum SDK level through their (overridable)
/// setters. The owned records and lists are made once and never replaced; getters return
/// the objects themselves. A definition is filled and read on one thread at a time.
class AppDefinition {
public:
    /// The language under which the app's names store the app name.
    static const String DEFAULT_APP_NAME;
    /// The length of asset file names.
    static constexpr std::int32_t ASSETS_FILENAME_LENGTH = 10;

    AppDefinition();
    AppDefinition(const AppDefinition&) = delete;
    AppDefinition& operator=(const AppDefinition&) = delete;
    virtual ~AppDefinition();

    /// The second construction phase; create<T>() calls it once the whole object exists.
    /// Overrides call this one first.
    virtual void init();

    // ---- Overridable operations of the subclass ----

    /// Prepares the definition for a reload of the same publication: empties the audio-clip
    /// lookup cache, the videos and the onboarding screens, and wipes the plain signing
    /// passwords (they are never read from a file). Everything else keeps its value.
    /// Overrides call this one first.
    virtual void clear();
    /// Whether the subclass's content is loaded; false here.
    virtual bool isLoaded() const { return false; }
    /// The value of a text variable: "app-name", "version-name", "program-version" and
    /// "program-type" (never null for these). Null for any other name, so that text which
    /// only looks like a variable is kept as written. Overrides answer their own names and
    /// pass the rest here.
    virtual String getVariableValue(const String& name);
    /// The subclass's configuration.
    virtual AppConfig& getAppConfig() = 0;
    /// Hook for the subclass's own Android permissions; adds nothing here.
    virtual void addPermissions(StringList& permissions);
    /// The string ids of the reasons for which the app asks leave to show notifications:
    /// the push-notification reason when the app uses cloud messaging.
    virtual StringList getNotificationReasons();
    /// The minimum Android level that the configuration needs, with its reason.
    virtual std::shared_ptr<AndroidMinSDK> getRequiredMinSdkVersion();
    /// Whether any content uses the audio source; false here.
    virtual bool isAudioSourceUsed(const String& sourceId);
    /// Whether the content has its own audio; false here.
    virtual bool hasContentAudio() { return false; }
    /// Gives every video whose source id equals the old id (exactly) the new id.
    virtual void updateAudioSourceId(const String& oldId, const String& newId);
    /// Visits the audio clips in order (see walkVideoFiles).
    virtual FileVisitResult walkAudioFiles(FileVisitor<AudioFileInfo>& visitor, FilePathResolver& resolver);
    /// Hook that fills the settings list when it is first asked for; adds nothing here.
    virtual void initUserPreferenceSettings(UserPreferenceSettings& settings);
    /// True when the configuration's analytics settings have a provider.
    virtual bool hasAnalytics();
    /// Whether the content has WebM audio; false here.
    virtual bool hasWebmAudio() { return false; }
    /// The subclass's first metadata record; null here.
    virtual std::shared_ptr<Metadata> getFirstMetadata() { return nullptr; }
    /// The language code of the subclass's first text collection; null here.
    virtual String getIsoCode() { return String(); }
    /// Builds the about-box text with the interface strings of the string manager.
    virtual void buildAboutBox(StringManager& stringManager) = 0;
    virtual ColorSchemes& getColorSchemes() = 0;
    virtual void addDefaultColors() = 0;

    // ---- Names, identity and project data ----

    /// The "default" name; "" when there are no names, null when none is "default".
    String getAppName() const;
    void setAppName(const String& name);
    Translations& getAppNames() { return mAppName; }
    const Translations& getAppNames() const { return mAppName; }
    /// Replaces the names by copies of the given ones.
    void setAppNames(const Translations& names) { mAppName = names; }

    const String& getPackageName() const { return mPackageName; }
    void setPackageName(const String& packageName) { mPackageName = packageName; }
    bool hasPackageName() const;

    const String& getProjectName() const { return mProjectName; }
    void setProjectName(const String& name) { mProjectName = name; }
    const String& getProjectDescription() const { return mProjectDescription; }
    void setProjectDescription(const String& description) { mProjectDescription = description; }
    const String& getProjectGroup() const { return mProjectGroup; }
    void setProjectGroup(const String& group) { mProjectGroup = group; }
    bool hasProjectGroup() const;

    /// The file name of the project's definition file; null until set.
    const String& getFilename() const { return mFilename; }
    void setFilename(const String& filename) { mFilename = filename; }
    bool hasFilename() const;
    /// The definition file's name without extension followed by "_data"; "" without a file name.
    String getDataDir() const;
    bool hasDataDir() const;

    const String& getDatabaseFilename() const { return mDatabaseFilename; }
    void setDatabaseFilename(const String& filename) { mDatabaseFilename = filename; }
    bool hasDatabaseFilename() const;

    bool isDataCompressed() const { return mDataCompressed; }
    void setDataCompressed(bool compressed) { mDataCompressed = compressed; }

    const String& getVersionName() const { return mVersionName; }
    virtual void setVersionName(const String& versionName) { mVersionName = versionName; }
    /// The version of the builder program that wrote the file; null until set.
    const String& getProgramVersion() const { return mProgramVersion; }
    void setProgramVersion(const String& version) { mProgramVersion = version; }
    bool isTomewright() const { return mIsTomewright; }
    void setIsTomewright(bool isTomewright) { mIsTomewright = isTomewright; }

    About& getAbout() { return mAbout; }
    const About& getAbout() const { return mAbout; }
    /// The about box's text with its variables replaced.
    String getAboutText();
    String processAboutText(const String& text);
    /// Replaces every variable (a name between two percent signs) whose name getVariableValue
    /// knows by its value, inserted literally; an empty value removes the variable. Text
    /// between percent signs that names no variable stays exactly as written.
    String processVariablesInText(const String& text);

    Signing& getSigning() { return mSigning; }
    const Signing& getSigning() const { return mSigning; }
    Resigning& getResigning() { return mResigning; }
    const Resigning& getResigning() const { return mResigning; }
    PwaSettings& getPwaSettings() { return mPwaSettings; }
    const PwaSettings& getPwaSettings() const { return mPwaSettings; }
    /// The publishing record, made on the first call.
    Publishing& getPublishing();

    /// True when the configuration's features have "show-border".
    bool isBorderDisplayed();
    /// The assets folder that holds the illustrations.
    static String getIllustrationsFolderNameInAssets() { return String(u"illustrations"); }

    // ---- State and keys ----

    bool isLoading() const { return mLoading; }
    void setLoading(bool loading) { mLoading = loading; }
    bool isModified() const { return mModified; }
    void setModified(bool modified = true) { mModified = modified; }
    /// The hidden-mode codes listed in the definition file, made empty on the first call.
    StringList& getKeys();
    /// True when the code is listed (exactly); false while the list was never made.
    bool hasKey(const String& key) const;

    // ---- Interface strings and notification reasons ----

    /// The id's text for the current interface language, from the shared string manager.
    static String getString(const String& id);
    static String getStringFormat(const String& id, const std::vector<StringFormatter::Argument>& arguments);
    bool needsNotifications() { return !getNotificationReasons().empty(); }
    /// The interface message for one to three notification reasons; "" for none or more.
    String getNotificationReasonsMessage();

    /// Where the online database keeps this app's users: "/users/" for the shared path,
    /// else "/apps/", the package name with "-" for ".", and "/users/". Null (and a log line)
    /// when the app-specific path is asked for and the package name is not a valid package
    /// name, so that no text from the file can steer the path elsewhere.
    String getUsersDatabasePath();

    // ---- Build targets and package names ----

    std::int32_t getVersionCode() const { return mVersionCode; }
    void setVersionCode(std::int32_t versionCode) { mVersionCode = versionCode; }
    const String& getApkFilename() const { return mApkFilename; }
    void setApkFilename(const String& filename) { mApkFilename = filename; }
    const String& getAndroidDeveloperIdentifier() const { return mAndroidDeveloperIdentifier; }
    void setAndroidDeveloperIdentifier(const String& identifier) { mAndroidDeveloperIdentifier = identifier; }
    bool isVersionNameAppendedToApkFilename() const { return mVersionNameAppendedToApkFilename; }
    void setVersionNameAppendedToApkFilename(bool appended) { mVersionNameAppendedToApkFilename = appended; }
    void setMultipleApks(bool multiple) { mMultipleApks = multiple; }
    /// The flag as set; isCreateMultipleApks also asks whether the build can make several.
    bool isMultipleApks() const { return mMultipleApks; }
    std::int32_t getMinSdkVersion() const { return mMinSdkVersion; }
    /// Stores the larger of the level and 21.
    virtual void setMinSdkVersion(std::int32_t level);
    AppInstallLocation getInstallLocation() const { return mInstallLocation; }
    void setInstallLocation(AppInstallLocation location) { mInstallLocation = location; }

    std::int32_t getIpaBuildNumber() const { return mIpaBuildNumber; }
    void setIpaBuildNumber(std::int32_t buildNumber) { mIpaBuildNumber = buildNumber; }
    const String& getIpaVersionName() const { return mIpaVersionName; }
    void setIpaVersionName(const String& versionName) { mIpaVersionName = versionName; }
    const String& getIpaFilename() const { return mIpaFilename; }
    void setIpaFilename(const String& filename) { mIpaFilename = filename; }
    bool isVersionNameAppendedToIpaFilename() const { return mVersionNameAppendedToIpaFilename; }
    void setVersionNameAppendedToIpaFilename(bool appended) { mVersionNameAppendedToIpaFilename = appended; }
    const String& getBundleId() const { return mBundleId; }
    void setBundleId(const String& bundleId) { mBundleId = bundleId; }
    /// True when the bundle id is not blank.
    bool hasBundleId() const;
    /// The bundle id, else the package name.
    const String& getIpaBundleId() const;

    AppContainerType getAppContainerType() const { return mAppContainerType; }
    void setAppContainerType(AppContainerType type) { mAppContainerType = type; }
    const String& getAppContainerUrl() const { return mAppContainerUrl; }
    void setAppContainerUrl(const String& url) { mAppContainerUrl = url; }
    bool hasAppContainerUrl() const;
    const String& getAssetFilename() const { return mAssetFilename; }
    void setAssetFilename(const String& filename) { mAssetFilename = filename; }
    bool hasAssetFilename() const;
    bool getContainerUsesAudio() const { return mContainerUsesAudio; }
    void setContainerUsesAudio(bool usesAudio) { mContainerUsesAudio = usesAudio; }

    /// The package name followed by ".file.provider".
    String getFileProviderAuthority() const { return getFileProviderAuthority(mPackageName); }
    static String getFileProviderAuthority(const String& packageName);
    /// "main.", the version code, ".", the package name and ".obb".
    String getMainExpansionFileName() const;
    /// A file name made from the app name (or from the package name or "app" when the app
    /// name is blank or not plain ASCII) with the extension (given without dot).
    String getDefaultAppFilename(const String& extension) const;
    /// The APK file name, with the version name and the ABI suffix when they apply.
    String getTargetApkFilename(const String& abi = String(u"")) const;
    /// "arm" for "armeabi-v7a", "arm64" for "arm64-v8a", any other ABI name unchanged.
    static String getAbiSuffixForApkFilename(const String& abi);
    String getTargetAndroidAppBundleFilename() const;
    String getTargetIpaFilename() const;
    String getTargetAssetFilename() const;
    /// True when the configuration's font handling uses GeckoView.
    bool canBuildMultipleApks();
    bool isCreateMultipleApks();
    /// True when the configuration has an on-screen keyboard (the keyboard engine is built in).
    bool isGlossboardEmbedded();
    /// The permission texts of the Android manifest, each once.
    StringList getPermissions();
    /// Appends the permission unless the list already holds it.
    static void addPermission(StringList& permissions, const String& permission);
    static void addPermission(StringList& permissions, AndroidPermission permission);

    // ---- Media lists and file walking ----

    AudioClips& getAudioClips() { return mAudioClips; }
    const AudioClips& getAudioClips() const { return mAudioClips; }
    Documents& getDocuments() { return mDocuments; }
    const Documents& getDocuments() const { return mDocuments; }
    Feeds& getFeeds() { return mFeeds; }
    const Feeds& getFeeds() const { return mFeeds; }
    Videos& getVideos() { return mVideos; }
    const Videos& getVideos() const { return mVideos; }
    OnboardingScreens& getOnboardingScreens() { return mOnboardingScreens; }
    const OnboardingScreens& getOnboardingScreens() const { return mOnboardingScreens; }
    bool hasAudioClip() const { return !mAudioClips.isEmpty(); }
    bool hasDocument() const { return !mDocuments.isEmpty(); }
    bool hasFeed() const { return !mFeeds.isEmpty(); }
    bool hasVideo() const { return !mVideos.isEmpty(); }
    bool hasOnboardingScreen() const { return !mOnboardingScreens.isEmpty(); }

    /// The configuration's audio source of the file's source id; null for no file or no source.
    std::shared_ptr<AudioSource> getAudioSource(const AudioFileInfo* file);
    /// Visits the videos in order: each visit's answer becomes the walk's result, and the
    /// walk stops after an item answers TERMINATE. CONTINUE for an empty list.
    FileVisitResult walkVideoFiles(FileVisitor<Video>& visitor, FilePathResolver& resolver);
    bool isAudioStreamingSelected(const AudioSource* source) {
        return isStreamingSelected(source, AudioVideoType::AUDIO);
    }
    /// Whether the source is to be reached by streaming: it streams, and when it also offers
    /// downloads the configuration's "audio-access-method" or "video-access-method" feature
    /// (default "download") chooses "stream".
    bool isStreamingSelected(const AudioSource* source, AudioVideoType type);

    // ---- User-setting builders ----

    /// The settings list; the first call makes it and then calls initUserPreferenceSettings.
    UserPreferenceSettings& getUserPreferenceSettings();
    bool hasUserPreferenceSettings() { return !getUserPreferenceSettings().isEmpty(); }

    // Each builder appends one standard setting when the features and content call for it.
    void addSettingForAudioAccessMethod(UserPreferenceSettings& settings, const Features& features);
    void addSettingForVideoAccessMethod(UserPreferenceSettings& settings, const Features& features);
    void addSettingForAudioDownloadMode(UserPreferenceSettings& settings, const Features& features);
    void addSettingForAppLayoutDirection(UserPreferenceSettings& settings, const Features& features);
    void addSettingForInterfaceLanguage(UserPreferenceSettings& settings, const Features& features);
    void addSettingForKeepScreenOn(UserPreferenceSettings& settings, const Features& features);
    void addSettingForResizeKeyboard(UserPreferenceSettings& settings, const Features& features);
    void addSettingForShareUsageData(UserPreferenceSettings& settings, const Features& features);

private:
    /// The lowest minimum Android SDK level.
    static constexpr std::int32_t DEFAULT_MIN_SDK_VERSION = 21;

    /// Whether the videos need the internet: the first video with an online address, or with
    /// a file and a source that needs internet permission, decides.
    bool videosNeedInternet();

    Translations mAppName;
    String mPackageName{u""};
    String mProjectName{u""};
    String mProjectDescription{u""};
    String mProjectGroup{u""};
    String mFilename;
    String mApkFilename{u""};
    String mAndroidDeveloperIdentifier{u""};
    String mDatabaseFilename{u""};
    bool mVersionNameAppendedToApkFilename = true;
    bool mMultipleApks = false;
    AppInstallLocation mInstallLocation = AppInstallLocation::PREFER_EXTERNAL;
    bool mDataCompressed = true;
    About mAbout;
    AudioClips mAudioClips;
    Documents mDocuments;
    Feeds mFeeds;
    Videos mVideos;
    OnboardingScreens mOnboardingScreens;
    std::unique_ptr<Publishing> mPublishing;
    Signing mSigning;
    Resigning mResigning;
    bool mModified = false;
    std::int32_t mVersionCode = 1;
    String mVersionName{u"1.0"};
    std::int32_t mMinSdkVersion = DEFAULT_MIN_SDK_VERSION;
    bool mIsTomewright = false;
    std::int32_t mIpaBuildNumber = 1;
    String mIpaVersionName{u"1.0"};
    String mIpaFilename{u""};
    AppContainerType mAppContainerType = AppContainerType::DEDICATED;
    String mAppContainerUrl{u""};
    String mAssetFilename{u""};
    bool mContainerUsesAudio = false;
    String mBundleId{u""};
    PwaSettings mPwaSettings;
    std::unique_ptr<UserPreferenceSettings> mUserPreferenceSettings;
    bool mVersionNameAppendedToIpaFilename = true;
    String mProgramVersion;
    std::unique_ptr<StringList> mKeys;
    bool mLoading = false;
};

} // namespace common
