/*
 * Checks what an app definition works out for a build: output file names, identifiers, Android
 * permissions and the lowest SDK level it needs. The answers follow the current names, versions
 * and config() settings, so the tests change one input and ask the same object again. A package
 * file name is put together from a base name, an optional version, an optional ABI suffix and the
 * extension, in that order. Permissions are gathered from the common settings first and then from
 * the addPermissions hook of a subclass, with repeats dropped.
 */
#include "common/appdef/AppDefinition.h"

#include "AppDefinitionTestSupport.h"

#include <gtest/gtest.h>

using common::AndroidPermission;
using common::AppDefinition;
using common::String;
using common::StringList;
using common::test::TestAppDefinition;

namespace {

// Leaves the version name at its starting value of 1.0, on which the expected file names rely.
std::shared_ptr<TestAppDefinition> appNamed(const char16_t* name) {
    auto app = common::create<TestAppDefinition>();
    app->setAppName(name);
    return app;
}

} // namespace

TEST(AppDefinitionBuildTest, DefaultFileNamesComeFromTheAppName) {
    // Spaces turn into underscores. The APK, bundle and IPA names carry the version from the
    // start, while the asset name has none.
    auto app = appNamed(u"My Bible App");
    EXPECT_EQ(app->getDefaultAppFilename(u"apk"), u"My_Bible_App.apk");
    EXPECT_EQ(app->getTargetApkFilename(), u"My_Bible_App-1.0.apk");
    EXPECT_EQ(app->getTargetAndroidAppBundleFilename(), u"My_Bible_App-1.0.aab");
    EXPECT_EQ(app->getTargetIpaFilename(), u"My_Bible_App-1.0.ipa");
    EXPECT_EQ(app->getTargetAssetFilename(), u"My_Bible_App.zip");

    // The APK setting governs the app bundle as well; the IPA has its own switch.
    app->setVersionNameAppendedToApkFilename(false);
    app->setVersionNameAppendedToIpaFilename(false);
    EXPECT_EQ(app->getTargetApkFilename(), u"My_Bible_App.apk");
    EXPECT_EQ(app->getTargetAndroidAppBundleFilename(), u"My_Bible_App.aab");
    EXPECT_EQ(app->getTargetIpaFilename(), u"My_Bible_App.ipa");

    app->setIpaVersionName(u"3.2");
    app->setVersionNameAppendedToIpaFilename(true);
    EXPECT_EQ(app->getTargetIpaFilename(), u"My_Bible_App-3.2.ipa");
}

TEST(AppDefinitionBuildTest, DefaultFileNameBase) {
    struct Case {
        const char16_t* appName;
        const char16_t* packageName;
        const char16_t* expected;
    };
    // The base is tried in order: the app name, then the package name, then "app". Café Bible
    // holds a letter outside ASCII, so org.example.cafe is used, and with a blank package name the
    // result is app.apk. A dash with spaces around it shrinks to one underscore. An extension
    // already present is recognised without regard to case and is not repeated.
    const Case cases[] = {
        {u"Word - Other", u"", u"Word_Other.apk"},
        {u"Café Bible", u"org.example.cafe", u"org.example.cafe.apk"},
        {u"Café Bible", u"org.example.apk", u"org.example.apk"}, // no second extension
        {u"Café Bible", u"org.example.APK", u"org.example.APK"},
        {u"Café Bible", u"", u"app.apk"},
        {u"Café Bible", u"  ", u"app.apk"},
        {u"", u"org.example.app", u"org.example.app.apk"}, // no name to use
        {u"Names.apk", u"", u"Names.apk"},
    };
    for (const Case& c : cases) {
        auto app = appNamed(c.appName);
        app->setPackageName(c.packageName);
        EXPECT_EQ(app->getDefaultAppFilename(u"apk"), c.expected) << String(c.appName);
    }

    // Names without a "default" entry must not fail either.
    auto app = common::create<TestAppDefinition>();
    app->getAppNames().add(u"fr", u"Bible");
    EXPECT_EQ(app->getDefaultAppFilename(u"zip"), u"app.zip");
}

TEST(AppDefinitionBuildTest, PackageNameBaseGetsTheVersionAfterItsDots) {
    auto app = appNamed(u"Ñandú");
    app->setPackageName(u"org.example.app");
    // The last part of a package name must not be mistaken for a file extension: the version
    // follows the whole name, where cutting at the last dot would give org.example-1.0.app.
    EXPECT_EQ(app->getTargetApkFilename(), u"org.example.app-1.0.apk");
    EXPECT_EQ(app->getTargetIpaFilename(), u"org.example.app-1.0.ipa");
    EXPECT_EQ(app->getTargetAssetFilename(), u"org.example.app.zip");
}

TEST(AppDefinitionBuildTest, ConfiguredApkNames) {
    auto app = appNamed(u"My App");
    // With the version off, the next checks show the handling of the extension alone: Custom.APK
    // keeps its capitals, and Custom gets .apk added.
    app->setVersionNameAppendedToApkFilename(false);
    app->setApkFilename(u"Custom.APK");
    EXPECT_EQ(app->getTargetApkFilename(), u"Custom.APK");
    app->setApkFilename(u"Custom");
    EXPECT_EQ(app->getTargetApkFilename(), u"Custom.apk");

    app->setVersionNameAppendedToApkFilename(true);
    app->setVersionName(u"2.0");
    app->setApkFilename(u"Custom.apk");
    // The version goes in front of the extension, so Custom.apk is taken apart and rebuilt as
    // Custom, -2.0 and .apk.
    EXPECT_EQ(app->getTargetApkFilename(), u"Custom-2.0.apk");
    // The bundle has no configured name of its own here; it takes the APK name and swaps the
    // extension.
    EXPECT_EQ(app->getTargetAndroidAppBundleFilename(), u"Custom-2.0.aab");
    app->setVersionNameAppendedToApkFilename(false);
    EXPECT_EQ(app->getTargetAndroidAppBundleFilename(), u"Custom.aab");

    app->setIpaFilename(u"Store.ipa");
    app->setAssetFilename(u"content");
    // Still 1.0 although the version name is now 2.0: the IPA version is a separate value and does
    // not follow it.
    EXPECT_EQ(app->getTargetIpaFilename(), u"Store-1.0.ipa");
    EXPECT_EQ(app->getTargetAssetFilename(), u"content.zip");
    EXPECT_TRUE(app->hasAssetFilename());
}

TEST(AppDefinitionBuildTest, AbiSuffixFollowsTheVersion) {
    auto app = appNamed(u"My App");
    // Two ABI names are shortened, arm64-v8a to arm64 and armeabi-v7a to arm; x86_64 and x86 pass
    // unchanged. A blank ABI counts as none and must not leave a trailing dash.
    EXPECT_EQ(app->getTargetApkFilename(u"arm64-v8a"), u"My_App-1.0-arm64.apk");
    EXPECT_EQ(app->getTargetApkFilename(u"armeabi-v7a"), u"My_App-1.0-arm.apk");
    EXPECT_EQ(app->getTargetApkFilename(u"x86_64"), u"My_App-1.0-x86_64.apk");
    EXPECT_EQ(app->getTargetApkFilename(u" "), u"My_App-1.0.apk");
    // The suffix does not depend on the version: with the version off it follows the base name
    // directly.
    app->setVersionNameAppendedToApkFilename(false);
    EXPECT_EQ(app->getTargetApkFilename(u"arm64-v8a"), u"My_App-arm64.apk");
    EXPECT_EQ(AppDefinition::getAbiSuffixForApkFilename(u"x86"), u"x86");
}

TEST(AppDefinitionBuildTest, MinSdkVersionNeverBelow21) {
    auto app = common::create<TestAppDefinition>();
    // A level that is too low is not refused: 16 and -5 both read back as 21, with no exception,
    // while 24 is kept.
    app->setMinSdkVersion(16);
    EXPECT_EQ(app->getMinSdkVersion(), 21);
    app->setMinSdkVersion(24);
    EXPECT_EQ(app->getMinSdkVersion(), 24);
    app->setMinSdkVersion(-5);
    EXPECT_EQ(app->getMinSdkVersion(), 21);
}

TEST(AppDefinitionBuildTest, IdentifiersAndExpansionFile) {
    auto app = common::create<TestAppDefinition>();
    app->setPackageName(u"org.example.app");
    EXPECT_FALSE(app->hasBundleId());
    EXPECT_EQ(app->getIpaBundleId(), u"org.example.app");
    // Blank text and null both count as no bundle id, so the package name keeps serving as the
    // fallback; a plain test for emptiness would let the space and tab through.
    app->setBundleId(u" \t ");
    EXPECT_FALSE(app->hasBundleId());
    EXPECT_EQ(app->getIpaBundleId(), u"org.example.app");
    app->setBundleId(String());
    EXPECT_FALSE(app->hasBundleId());
    app->setBundleId(u"com.example.ios");
    EXPECT_EQ(app->getIpaBundleId(), u"com.example.ios");

    EXPECT_EQ(app->getFileProviderAuthority(), u"org.example.app.file.provider");
    // The static form takes any package name, so the authority can be worked out without a
    // definition.
    EXPECT_EQ(AppDefinition::getFileProviderAuthority(u"x.y"), u"x.y.file.provider");
    app->setVersionCode(42);
    // The number in the name is the version code, not the version name, so each new code gives a
    // new expansion file name.
    EXPECT_EQ(app->getMainExpansionFileName(), u"main.42.org.example.app.obb");

    EXPECT_FALSE(app->hasAppContainerUrl());
    app->setAppContainerUrl(u"https://example.org/c");
    EXPECT_TRUE(app->hasAppContainerUrl());
}

TEST(AppDefinitionBuildTest, AddPermissionKeepsEachOnce) {
    StringList permissions;
    AppDefinition::addPermission(permissions, AndroidPermission::INTERNET);
    // The constant and its written-out text count as the same permission, so entries are compared
    // by text. The place of the first addition is kept.
    AppDefinition::addPermission(permissions, String(u"android.permission.INTERNET"));
    AppDefinition::addPermission(permissions, AndroidPermission::VIBRATE);
    ASSERT_EQ(permissions.size(), 2u);
    EXPECT_EQ(permissions[0], u"android.permission.INTERNET");
    EXPECT_EQ(permissions[1], u"android.permission.VIBRATE");
}

namespace {

using common::AudioSourceType;
using common::MediaAccessMethod;

/// Adds its own permission after the common ones, as a subclass does.
class PermissionsDefinition : public TestAppDefinition {
public:
    // INTERNET is added here even though the common part may have added it already; addPermission
    // drops the repeat, so a subclass need not check first.
    void addPermissions(StringList& permissions) override {
        addPermission(permissions, AndroidPermission::POST_NOTIFICATIONS);
        addPermission(permissions, AndroidPermission::INTERNET);
    }
};

const String kInternet(u"android.permission.INTERNET");
const String kNetworkState(u"android.permission.ACCESS_NETWORK_STATE");

} // namespace

TEST(AppDefinitionBuildTest, PermissionsInOrderAndOnce) {
    auto app = common::create<PermissionsDefinition>();
    // With nothing configured the common part adds nothing, so the list shows just what the hook
    // adds, in its own order.
    EXPECT_EQ(app->getPermissions(), (StringList{u"android.permission.POST_NOTIFICATIONS", kInternet}));

    app->config().getAnalytics().setEnabled(true);
    app->config().getFirebaseConfig().getFeatures().addOrModify(common::FirebaseConfig::FIREBASE_ANALYTICS, u"on");
    app->config().getFeatures().addOrModify(u"share-apk-file", u"true");
    app->config().getKeyboards().add(u"keyboard.kmp");
    // INTERNET has moved from last to first: the common part now adds it before the hook runs, and
    // the second addition is dropped. POST_NOTIFICATIONS comes from the hook alone and therefore
    // stands at the end.
    EXPECT_EQ(app->getPermissions(),
              (StringList{kInternet, kNetworkState, u"android.permission.WAKE_LOCK",
                          u"android.permission.READ_EXTERNAL_STORAGE", u"android.permission.WRITE_EXTERNAL_STORAGE",
                          u"android.permission.VIBRATE", u"android.permission.POST_NOTIFICATIONS"}));
}

TEST(AppDefinitionBuildTest, VideosNeedTheInternetThroughAddressOrSource) {
    auto app = common::create<TestAppDefinition>();
    auto video = std::make_shared<common::Video>();
    video->setVideoFilename(u"v.mp4");
    // The video names its source by id, and the id is looked up among the audio sources of the
    // configuration. An id that is not found asks for no permission and must not fail.
    video->setSourceId(u"d1");
    app->getVideos().add(video);
    EXPECT_TRUE(app->getPermissions().empty()); // no such source

    app->config().getAudioSources().add(u"d1")->setType(AudioSourceType::ASSETS);
    EXPECT_TRUE(app->getPermissions().empty());
    // Changing the type of the existing source is enough, so the permissions have to be worked out
    // afresh at each call. ASSETS needs no network, DOWNLOAD does.
    app->config().getAudioSources().getFromId(u"d1")->setType(AudioSourceType::DOWNLOAD);
    EXPECT_EQ(app->getPermissions(), (StringList{kInternet, kNetworkState}));

    // A separate app whose video has no source id shows that an online address is sufficient by
    // itself.
    auto online = common::create<TestAppDefinition>();
    online->getVideos().add(std::make_shared<common::Video>());
    online->getVideos().get(0)->setOnlineVideoUrl(u"https://example.org/v.mp4");
    EXPECT_EQ(online->getPermissions(), (StringList{kInternet, kNetworkState}));
}

TEST(AppDefinitionBuildTest, RequiredMinSdkVersion) {
    auto app = common::create<TestAppDefinition>();
    auto required = app->getRequiredMinSdkVersion();
    // Stops the test on null, as the lines below dereference the result. Even a bare definition
    // has a requirement: level 21, with no functionality named as its cause.
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(required->getApi(), 21);
    EXPECT_EQ(required->getFunctionality(), u"");

    // Firebase (19) and the keyboard engine (16) need less than the lowest level.
    app->config().getFirebaseConfig().getFeatures().addOrModify(common::FirebaseConfig::FIREBASE_MESSAGING, u"yes");
    app->config().getKeyboards().add(u"keyboard.kmp");
    app->config().getDeepLinking().setUsingBranch(true); // 21, but the first 21 stays
    // A requirement replaces the current one when its level is strictly higher. 19, 16 and 21 do
    // not exceed 21, so the functionality stays empty.
    EXPECT_EQ(app->getRequiredMinSdkVersion()->getFunctionality(), u"");

    // 26 is above 21, so this requirement takes over, and its name is reported with the level.
    app->config().getFonts().getFontHandling().setGeckoViewUsed(true);
    required = app->getRequiredMinSdkVersion();
    EXPECT_EQ(required->getApi(), 26);
    EXPECT_EQ(required->getFunctionality(), u"GeckoView");
}

TEST(AppDefinitionBuildTest, MultipleApksNeedGeckoView) {
    auto app = common::create<TestAppDefinition>();
    // The wish is stored even while it cannot be met: isCreateMultipleApks needs both the setting
    // and GeckoView, and turns true once GeckoView is on, without setting the wish again.
    app->setMultipleApks(true);
    EXPECT_FALSE(app->canBuildMultipleApks());
    EXPECT_FALSE(app->isCreateMultipleApks());
    app->config().getFonts().getFontHandling().setGeckoViewUsed(true);
    EXPECT_TRUE(app->isCreateMultipleApks());
    // GeckoView is still on, so this shows the other half of the condition: being able to build
    // several APKs is not enough without the setting.
    app->setMultipleApks(false);
    EXPECT_FALSE(app->isCreateMultipleApks());
    EXPECT_FALSE(app->isGlossboardEmbedded());
    // No separate switch is set: adding a keyboard to the configuration is what makes
    // isGlossboardEmbedded true.
    app->config().getKeyboards().add(u"keyboard.kmp");
    EXPECT_TRUE(app->isGlossboardEmbedded());
}
