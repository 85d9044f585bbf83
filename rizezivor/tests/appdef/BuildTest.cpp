/*
 * Checks how the build settings of an app (package and version data, file names, signing, web app
 * and publishing) are read from XML and written back. Most tests wrap a small body into a full
 * document, parse it into a library and compare the getters, or fill a library through its setters
 * and compare the text of one section writer with an exact string. The section writers take a flag
 * that picks the builder form, with indents and line breaks, or the compact app form. Some
 * settings exist in the builder form alone, so tests that go through both forms check those apart.
 * Values that a body does not mention are expected at the defaults of a new library.
 */
#include "rizezivor/tests/appdef/FeaturesTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/config/font/Fonts.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace featurestest;

/// Parses the body and gives its problems.
common::StringList readWithProblems(const std::shared_ptr<AppLibrary>& library, const std::string& body) {
    // The parser fills the library of the caller, who checks it afterwards. A wrong value must not
    // fail the parse, so success is expected here even for bodies full of bad values.
    ConfigParser parser;
    parser.setLibrary(library);
    EXPECT_TRUE(parser.parseString(String::fromUtf8(wrap(body))));
    return parser.getProblems();
}

// Looks for a part of the problem text, so callers can leave out the position in front of it. An
// empty list gives false.
bool anyContains(const common::StringList& problems, const char16_t* text) {
    for (const String& problem : problems) {
        if (problem.contains(std::u16string_view(text))) return true;
    }
    return false;
}

// Covers the reading side with one shared fragment. The expected values repeat what stands in
// 11-build.xml, so a change to that fragment has to be made here as well.
TEST(BuildTest, FragmentFillsEveryBuildSetting) {
    auto library = readLibrary(wrap(readFragment("11-build.xml")));
    const AppLibrary& app = *library;
    EXPECT_TRUE(app.isVersionNameAppendedToApkFilename());
    EXPECT_EQ(app.getApkFilename(), u"Bible_English");
    EXPECT_EQ(app.getPackageName(), u"org.example.bible.english");
    EXPECT_EQ(app.getVersionCode(), 12);
    EXPECT_EQ(app.getVersionName(), u"1.2");
    EXPECT_FALSE(app.isMultipleApks());
    EXPECT_EQ(app.getMinSdkVersion(), 23);
    EXPECT_EQ(app.getInstallLocation(), common::AppInstallLocation::AUTO);
    EXPECT_EQ(app.getAndroidDeveloperIdentifier(), u"8123456789012345678");
    EXPECT_FALSE(app.isVersionNameAppendedToIpaFilename());
    EXPECT_EQ(app.getIpaFilename(), u"Bible_English");
    EXPECT_EQ(app.getIpaBuildNumber(), 7);
    EXPECT_EQ(app.getIpaVersionName(), u"1.2.1");
    EXPECT_EQ(app.getAssetFilename(), u"bible-english-assets");
    EXPECT_EQ(app.getAppContainerUrl(), u"https://apps.example.org/bible-english");
    EXPECT_EQ(app.getAppContainerType(), common::AppContainerType::CONTAINER);
    EXPECT_TRUE(app.getContainerUsesAudio());
    EXPECT_EQ(app.getBundleId(), u"org.example.bible.english");

    // The fragment names a repository URL, and that alone turns the default repository off;
    // WebAppSettingsReading shows the same with a small body.
    const common::PwaSettings& pwa = app.getPwaSettings();
    EXPECT_EQ(pwa.getName(), u"Bible (English)");
    EXPECT_EQ(pwa.getShortName(), u"Bible");
    EXPECT_EQ(pwa.getDescription(), u"The Bible in English and Fran\u00e7ais");
    EXPECT_EQ(pwa.getLanguageCode(), u"en");
    EXPECT_EQ(pwa.getTextDirection(), common::TextDirection::LEFT_TO_RIGHT);
    EXPECT_EQ(pwa.getAppStoreLink(), u"https://apps.example.org/ios/bible-english");
    EXPECT_EQ(pwa.getPlayLink(), u"https://apps.example.org/android/bible-english");
    EXPECT_FALSE(pwa.isUseDefaultRepository());
    EXPECT_EQ(pwa.getRepositoryUrl(), u"https://git.example.org/bible-english.git");
    EXPECT_EQ(pwa.getRepositoryBranch(), u"gh-pages");
    EXPECT_EQ(pwa.getSubDirectory(), u"bible-english");

    // The passwords of the file land in the encrypted fields exactly as written. The plain
    // password stays empty, because reading does not decrypt anything into it.
    const common::Signing& signing = app.getSigning();
    EXPECT_EQ(signing.getKeystoreFilename(), u"keys/release.keystore");
    EXPECT_EQ(signing.getKeystorePasswordEncrypted(), u"ENC(b3BhcXVlLWtleXN0b3Jl)");
    EXPECT_EQ(signing.getAlias(), u"release");
    EXPECT_EQ(signing.getAliasPasswordEncrypted(), u"ENC(b3BhcXVlLWFsaWFz)");
    EXPECT_EQ(signing.getKeystorePassword(), u"");
    const common::Resigning& resigning = app.getResigning();
    EXPECT_EQ(resigning.getSigningIdentity(), u"Apple Distribution: Example Org (ABCDE12345)");
    EXPECT_EQ(resigning.getSigningIdentityHash(), u"0123456789ABCDEF0123456789ABCDEF01234567");
    EXPECT_EQ(resigning.getProvisioningProfile(), u"profiles/bible_english.mobileprovision");
    EXPECT_EQ(resigning.getExtensionAppProvisioningProfile(), u"profiles/bible_english_ext.mobileprovision");

    common::Publishing& publishing = library->getPublishing();
    EXPECT_EQ(publishing.getMode(), common::PublishingMode::SERVICE);
    EXPECT_EQ(publishing.getUrl(), u"https://play.example.org/store/apps/org.example.bible.english");
    EXPECT_EQ(publishing.getProjectUrl(), u"https://projects.example.org/bible-english");
    // The setting is an optional bool, so the comparison tells an explicit true from a value that
    // was not set.
    EXPECT_EQ(publishing.getVerifyPlayListing(), std::optional<bool>(true));
    EXPECT_EQ(publishing.getAudioSyncMode(), common::PublishingMediaSyncMode::ALL);
    EXPECT_EQ(publishing.getVideoSyncMode(), common::PublishingMediaSyncMode::NONE);
    EXPECT_TRUE(publishing.getNotifyVersefield());
    EXPECT_EQ(publishing.getNotifyVersefieldDescription(), u"Update with French names");
}

TEST(BuildTest, FragmentRoundTripIsStable) {
    const std::string xml = wrap(readFragment("11-build.xml"));
    // Compares written text with text written again after reading, so a setting lost in the first
    // read would go unnoticed here. FragmentFillsEveryBuildSetting covers that side.
    expectStableRoundTrips(xml);
    // Signing and publishing belong to the builder only.
    std::string app = writeApp(readLibrary(xml));
    // The names without a closing bracket match whatever follows them: publishing carries a mode
    // attribute, and "<keystore" finds both keystore and keystore-password.
    for (const char* element : {"<signing>", "<resigning>", "<publishing", "<keystore"}) {
        EXPECT_EQ(app.find(element), std::string::npos) << element;
    }
    // The app text must still hold the web app settings. Without this check an empty text would
    // pass the loop above.
    EXPECT_NE(app.find("<pwa-manifest"), std::string::npos);
}

TEST(BuildTest, AndroidAndIosLinesInTheBuilderForm) {
    auto library = readLibrary(wrap(readFragment("11-build.xml")));
    // The second argument is forApp: false gives indented lines, true gives one run of text
    // without line breaks.
    TestConfigWriter writer(library, false);
    // Both calls add to the same text, so their order decides the order below, and the blank line
    // between the two blocks is part of what is compared.
    writer.writeAndroidApkConfig();
    writer.writeIosIpaConfig();
    // The comparison is exact down to the line ends and the space before the slash in
    // android-developer-identifier, which the neighbouring elements do not have.
    EXPECT_EQ(writer.text().toUtf8(),
              "  <apk-filename append-version=\"true\">Bible_English</apk-filename>\r\n"
              "  <package>org.example.bible.english</package>\r\n"
              "  <version code=\"12\" name=\"1.2\"/>\r\n"
              "  <multiple-apks value=\"false\"/>\r\n"
              "  <android-sdk min=\"23\"/>\r\n"
              "  <install-location value=\"auto\"/>\r\n"
              "  <android-developer-identifier value=\"8123456789012345678\" />\r\n"
              "\r\n"
              "  <ipa-filename append-version=\"false\">Bible_English</ipa-filename>\r\n"
              "  <ipa-version build=\"7\" name=\"1.2.1\"/>\r\n"
              "  <ipa-asset-filename>bible-english-assets</ipa-asset-filename>\r\n"
              "  <ipa-container-url>https://apps.example.org/bible-english</ipa-container-url>\r\n"
              "  <ipa-app-type>container</ipa-app-type>\r\n"
              "  <ipa-container-audio>true</ipa-container-audio>\r\n"
              "  <ipa-bundle-id>org.example.bible.english</ipa-bundle-id>\r\n");

    // A new app: optional iOS lines left out, defaults written.
    TestConfigWriter plain(newLibrary(), true);
    // Nothing was set in this library. The asset file name, container URL and bundle id are empty
    // and their lines are missing, while the ipa-filename line is written even without a name.
    plain.writeIosIpaConfig();
    EXPECT_EQ(plain.text(), u"<ipa-filename append-version=\"true\"></ipa-filename><ipa-version build=\"1\" name=\"1.0\"/>"
                            u"<ipa-app-type>dedicated</ipa-app-type><ipa-container-audio>false</ipa-container-audio>");
}

TEST(BuildTest, FlagsAndMinimumSdk) {
    // Each body sets one thing, and the other columns hold the defaults: no multiple APKs, minimum
    // SDK 21, version name appended. Flags accept "yes" and "TRUE", while "maybe" counts as false.
    // A minimum below 21 is raised, so 16 gives 21 and 24 stays 24. An apk-filename without
    // append-version keeps the default true.
    struct Case {
        const char* body;
        bool multiple;
        int minSdk;
        bool apkAppend;
    } cases[] = {
        {"<multiple-apks value=\"yes\"/>", true, 21, true},
        {"<multiple-apks value=\"maybe\"/>", false, 21, true},
        {"<android-sdk min=\"16\"/>", false, 21, true},
        {"<android-sdk min=\"24\"/>", false, 24, true},
        {"<apk-filename append-version=\"TRUE\">a</apk-filename>", false, 21, true},
        {"<apk-filename append-version=\"no\">a</apk-filename>", false, 21, false},
        {"<apk-filename>a</apk-filename>", false, 21, true},
    };
    // Every row checks all three values, so a body that changes a setting it does not name is
    // caught as well.
    for (const auto& c : cases) {
        auto library = readLibrary(wrap(c.body));
        EXPECT_EQ(library->isMultipleApks(), c.multiple) << c.body;
        EXPECT_EQ(library->getMinSdkVersion(), c.minSdk) << c.body;
        EXPECT_EQ(library->isVersionNameAppendedToApkFilename(), c.apkAppend) << c.body;
    }
}

TEST(BuildTest, EndOfDocumentRaisesMinimumSdkForGeckoView) {
    auto library = newLibrary();
    // The font flag has to be set before the document is read, because the minimum is raised when
    // the parse reaches its end. That is why this test reads into a prepared library instead of
    // using readLibrary, which takes only the XML.
    library->getAppConfig().getFonts().getFontHandling().setGeckoViewUsed(true);
    library->setMultipleApks(true);
    ASSERT_TRUE(readInto(library, wrap("<android-sdk min=\"24\"/>")).ok);
    // The document asks for 24, but with GeckoView in use the end of the document lifts it to 26.
    EXPECT_EQ(library->getMinSdkVersion(), 26);
    TestConfigWriter writer(library, true);
    writer.writeAndroidApkConfig();
    EXPECT_TRUE(writer.text().contains(std::u16string_view(u"<multiple-apks value=\"true\"/>")));

    // This library also asks for multiple APKs but does not use GeckoView, and the writer gives
    // "false". The stored flag alone does not decide what is written.
    auto without = newLibrary();
    without->setMultipleApks(true);
    TestConfigWriter plain(without, true);
    plain.writeAndroidApkConfig();
    EXPECT_TRUE(plain.text().contains(std::u16string_view(u"<multiple-apks value=\"false\"/>")));
}

TEST(BuildTest, DeveloperIdentifierFromAttributeOrOlderText) {
    // The value attribute holds only a space, which counts as blank, so the text 4711 of the
    // element is taken. In the second document the attribute has a value and the empty text does
    // not replace it.
    auto fromText = readLibrary(wrap("<android-developer-identifier value=\" \">4711</android-developer-identifier>"));
    EXPECT_EQ(fromText->getAndroidDeveloperIdentifier(), u"4711");
    auto fromAttribute = readLibrary(wrap("<android-developer-identifier value=\"42\"></android-developer-identifier>"));
    EXPECT_EQ(fromAttribute->getAndroidDeveloperIdentifier(), u"42");
}

TEST(BuildTest, BadValuesAreReportedAndTheRestLoads) {
    auto library = newLibrary();
    // Nine values here are wrong: code, min, build, install location, app type, two file names,
    // publishing mode and audio sync mode. Some elements pair a bad attribute with a good one, and
    // the last element is correct, to show that reading goes on within an element and after it.
    common::StringList problems = readWithProblems(library,
        "<version code=\"twelve\" name=\"1.2\"/>"
        "<android-sdk min=\"2x\"/>"
        "<ipa-version build=\"\" name=\"3.0\"/>"
        "<install-location value=\"sdcard\"/>"
        "<ipa-app-type>cloud</ipa-app-type>"
        "<apk-filename>../../outside</apk-filename>"
        "<ipa-filename>/abs/app</ipa-filename>"
        "<ipa-asset-filename>ok-assets</ipa-asset-filename>"
        "<publishing mode=\"automatic\"><sync-options audio=\"some\" video=\"all\"/></publishing>"
        "<package>org.example.after</package>");
    // A bad number leaves the default in place: "twelve" gives version code 1, "2x" gives SDK 21
    // and the empty build gives 1. The name next to each bad number is still taken.
    EXPECT_EQ(library->getVersionCode(), 1);
    EXPECT_EQ(library->getVersionName(), u"1.2");
    EXPECT_EQ(library->getMinSdkVersion(), 21);
    EXPECT_EQ(library->getIpaBuildNumber(), 1);
    EXPECT_EQ(library->getIpaVersionName(), u"3.0");
    EXPECT_EQ(library->getInstallLocation(), common::AppInstallLocation::PREFER_EXTERNAL);
    EXPECT_EQ(library->getAppContainerType(), common::AppContainerType::DEDICATED);
    // A file name that climbs out with ".." or starts at the root is dropped completely; it is not
    // shortened to its last part.
    EXPECT_EQ(library->getApkFilename(), u"");
    EXPECT_EQ(library->getIpaFilename(), u"");
    EXPECT_EQ(library->getAssetFilename(), u"ok-assets");
    EXPECT_EQ(library->getPublishing().getMode(), common::PublishingMode::MANUAL);
    // The bad audio mode falls back to ASSET on its own, while video in the same element is read
    // as ALL.
    EXPECT_EQ(library->getPublishing().getAudioSyncMode(), common::PublishingMediaSyncMode::ASSET);
    EXPECT_EQ(library->getPublishing().getVideoSyncMode(), common::PublishingMediaSyncMode::ALL);
    EXPECT_EQ(library->getPackageName(), u"org.example.after");
    // The exact count shows that each wrong value is reported once and that the correct ones add
    // nothing. The empty build number counts as wrong here, unlike an empty bibleId of a
    // collection.
    EXPECT_EQ(problems.size(), 9u);
    EXPECT_TRUE(anyContains(problems, u"Not a whole number in attribute code of version: \"twelve\""));
    EXPECT_TRUE(anyContains(problems, u"Unknown install location in install-location: \"sdcard\""));
    EXPECT_TRUE(anyContains(problems, u"Unsafe file name in apk-filename"));
    EXPECT_TRUE(anyContains(problems, u"Unknown sync mode in sync-options: \"some\""));
}

TEST(BuildTest, ValuesWithMarkupCharactersSurvive) {
    // Holds the five characters that XML escapes: ampersand, both angle brackets and both kinds of
    // quotes. It is used for element texts and for attributes, so a writer that forgets to escape
    // either place breaks the reading below.
    const String tricky = u"A&B <\"x\"> 'y'";
    auto library = newLibrary();
    library->setApkFilename(u"Bible & Songs");
    library->setIpaFilename(u"Bible & Songs");
    library->setAssetFilename(u"assets & more");
    library->setPackageName(tricky);
    library->setVersionName(tricky);
    library->setIpaVersionName(tricky);
    library->setAppContainerUrl(u"https://example.org/?a=1&b=2");
    library->setBundleId(tricky);
    library->setAndroidDeveloperIdentifier(tricky);
    library->getSigning().setKeystoreFilename(u"keys & more.keystore");
    library->getSigning().setAlias(tricky);
    library->getResigning().setSigningIdentity(tricky);
    library->getResigning().setSigningIdentityHash(tricky);
    common::PwaSettings& pwa = library->getPwaSettings();
    pwa.setName(tricky);
    pwa.setShortName(tricky);
    pwa.setDescription(tricky);
    pwa.setLanguageCode(tricky);
    // With the default repository on, no pwa-repository element is written, so the URL and branch
    // set next would be lost on the way back.
    pwa.setUseDefaultRepository(false);
    pwa.setRepositoryUrl(u"https://example.org/r?x=1&y=2");
    pwa.setRepositoryBranch(tricky);
    pwa.setSubDirectory(tricky);
    // The verse-field element appears in the service form and not in the manual one. In manual
    // mode the description set below would not come back.
    library->getPublishing().setMode(common::PublishingMode::SERVICE);
    library->getPublishing().setUrl(u"https://example.org/?a=1&b=2");
    library->getPublishing().setNotifyVersefieldDescription(tricky);

    // Written once, then used for the text checks, for the first pass of the loop and for the
    // builder-only checks at the end.
    const std::string builder = writeBuilder(library);
    EXPECT_NE(builder.find("<apk-filename append-version=\"true\">Bible &amp; Songs</apk-filename>"), std::string::npos);
    EXPECT_NE(builder.find("<keystore>keys &amp; more.keystore</keystore>"), std::string::npos);
    // The first pass reads the builder text, the second the app text. The loop holds only settings
    // that both forms carry.
    for (bool forApp : {false, true}) {
        auto copy = readLibrary(forApp ? writeApp(library) : builder);
        EXPECT_EQ(copy->getApkFilename(), u"Bible & Songs") << forApp;
        EXPECT_EQ(copy->getIpaFilename(), u"Bible & Songs");
        EXPECT_EQ(copy->getAssetFilename(), u"assets & more");
        EXPECT_EQ(copy->getPackageName(), tricky);
        EXPECT_EQ(copy->getVersionName(), tricky);
        EXPECT_EQ(copy->getIpaVersionName(), tricky);
        EXPECT_EQ(copy->getAppContainerUrl(), u"https://example.org/?a=1&b=2");
        EXPECT_EQ(copy->getBundleId(), tricky);
        EXPECT_EQ(copy->getAndroidDeveloperIdentifier(), tricky);
        EXPECT_EQ(copy->getPwaSettings().getName(), tricky);
        EXPECT_EQ(copy->getPwaSettings().getShortName(), tricky);
        EXPECT_EQ(copy->getPwaSettings().getDescription(), tricky);
        EXPECT_EQ(copy->getPwaSettings().getLanguageCode(), tricky);
        EXPECT_EQ(copy->getPwaSettings().getRepositoryUrl(), u"https://example.org/r?x=1&y=2");
        EXPECT_EQ(copy->getPwaSettings().getRepositoryBranch(), tricky);
        EXPECT_EQ(copy->getPwaSettings().getSubDirectory(), tricky);
    }
    // Signing and publishing are left out of the app form, so they are compared on a copy read
    // from the builder text.
    auto copy = readLibrary(builder);
    EXPECT_EQ(copy->getSigning().getKeystoreFilename(), u"keys & more.keystore");
    EXPECT_EQ(copy->getSigning().getAlias(), tricky);
    EXPECT_EQ(copy->getResigning().getSigningIdentity(), tricky);
    EXPECT_EQ(copy->getResigning().getSigningIdentityHash(), tricky);
    EXPECT_EQ(copy->getPublishing().getUrl(), u"https://example.org/?a=1&b=2");
    EXPECT_EQ(copy->getPublishing().getNotifyVersefieldDescription(), tricky);
}

TEST(BuildTest, SigningAndResigningSections) {
    // An alias with a password does not bring out the signing section without a keystore name, and
    // a profile does not bring out the resigning section without a signing identity. The empty
    // text proves both at once.
    auto library = newLibrary();
    library->getSigning().setAlias(u"release");
    library->getSigning().setKeystorePassword(u"plain-secret");
    library->getResigning().setProvisioningProfile(u"/no/such/profile.mobileprovision");
    TestConfigWriter nothing(library, false);
    nothing.writeSigning();
    EXPECT_EQ(nothing.text(), u"");

    // With a keystore name the signing section appears. The spaces around the name and around the
    // encrypted password are trimmed in the output: "  release.keystore  " becomes
    // "release.keystore".
    library->getSigning().setKeystoreFilename(u"  release.keystore  ");
    library->getSigning().setAliasPasswordEncrypted(u" ENC(x) ");
    library->getResigning().setSigningIdentity(u"Example Identity");
    TestConfigWriter writer(library, false);
    writer.writeSigning();
    // The keystore password was set only in plain form, so its element is written empty. The
    // profile path is written as it was given.
    EXPECT_EQ(writer.text().toUtf8(),
              "\r\n  <signing>\r\n    <keystore>release.keystore</keystore>\r\n    <keystore-password></keystore-password>\r\n"
              "    <alias>release</alias>\r\n    <alias-password>ENC(x)</alias-password>\r\n  </signing>\r\n"
              "\r\n  <resigning>\r\n    <signing-identity>Example Identity</signing-identity>\r\n"
              "    <provisioning-profile>/no/such/profile.mobileprovision</provisioning-profile>\r\n  </resigning>\r\n");
    // Looks through the whole builder document, not just the signing section, so the plain
    // password must not turn up in any other element either.
    EXPECT_EQ(writeBuilder(library).find("plain-secret"), std::string::npos);
}

TEST(BuildTest, SigningElementsCountOnlyInTheirContainers) {
    // The same elements as in the real sections, but directly under the root. Their texts are
    // ignored there, so a stray keystore or alias cannot fill the signing data. The hash is an
    // attribute and is taken wherever the element stands, as the first check shows.
    auto library = readLibrary(wrap("<signing-identity hash=\"ABC\">Outside</signing-identity>"
                                    "<keystore>stray.keystore</keystore><alias>stray</alias>"
                                    "<provisioning-profile>stray.mobileprovision</provisioning-profile>"));
    EXPECT_EQ(library->getResigning().getSigningIdentityHash(), u"ABC");
    EXPECT_EQ(library->getResigning().getSigningIdentity(), u"");
    EXPECT_EQ(library->getResigning().getProvisioningProfile(), u"");
    EXPECT_EQ(library->getSigning().getKeystoreFilename(), u"");
    EXPECT_EQ(library->getSigning().getAlias(), u"");
}

TEST(BuildTest, WebAppSettingsWriting) {
    // The setup is a plain function pointer, which works because the lambdas capture nothing.
    // Links alone write nothing, since they belong inside pwa-manifest and that element needs a
    // name or a short name. Once it is written, missing texts appear as empty attributes, while a
    // missing link gives no element. The sub-directory is written without a manifest.
    struct Case {
        void (*setUp)(common::PwaSettings&);
        const char16_t* expected;
    } cases[] = {
        {[](common::PwaSettings& p) { p.setAppStoreLink(u"https://s"); p.setPlayLink(u"https://p"); }, u""},
        {[](common::PwaSettings& p) { p.setSubDirectory(u"web"); }, u"<pwa-sub-directory>web</pwa-sub-directory>"},
        {[](common::PwaSettings& p) { p.setShortName(u"Bible"); },
         u"<pwa-manifest name=\"\" short-name=\"Bible\"><pwa-text lang=\"\" direction=\"LTR\"/></pwa-manifest>"},
        {[](common::PwaSettings& p) {
             p.setName(u"B");
             p.setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
             p.setPlayLink(u"https://p");
             p.setUseDefaultRepository(false);
             p.setRepositoryUrl(u"https://r");
         },
         u"<pwa-manifest name=\"B\" short-name=\"\"><pwa-text lang=\"\" direction=\"RTL\"/>"
         u"<pwa-play-link>https://p</pwa-play-link></pwa-manifest><pwa-repository url=\"https://r\" branch=\"\"/>"},
    };
    for (const auto& c : cases) {
        // A new library for each row keeps the settings of one row out of the next.
        auto library = newLibrary();
        c.setUp(library->getPwaSettings());
        TestConfigWriter writer(library, true);
        writer.writePwaSettings();
        EXPECT_EQ(writer.text(), c.expected);
    }
}

TEST(BuildTest, WebAppSettingsReading) {
    // A null lang means that the read string must be null: the word "null" in the attribute gives
    // a null string, while an empty attribute gives an empty one. The direction ignores case, so
    // "Rtl" works, and an unknown or missing direction gives left to right.
    struct Case {
        const char* body;
        const char16_t* lang;
        common::TextDirection direction;
    } cases[] = {
        {"<pwa-text lang=\"\" direction=\"Rtl\"/>", u"", common::TextDirection::RIGHT_TO_LEFT},
        {"<pwa-text lang=\"null\" direction=\"up\"/>", nullptr, common::TextDirection::LEFT_TO_RIGHT},
        {"<pwa-text lang=\"fr\"/>", u"fr", common::TextDirection::LEFT_TO_RIGHT},
    };
    for (const auto& c : cases) {
        auto library = readLibrary(wrap(c.body));
        const common::PwaSettings& pwa = library->getPwaSettings();
        // A null pointer is no text to compare with, so that row is checked through isNull.
        if (c.lang) {
            EXPECT_EQ(pwa.getLanguageCode(), c.lang) << c.body;
        } else {
            EXPECT_TRUE(pwa.getLanguageCode().isNull()) << c.body;
        }
        EXPECT_EQ(pwa.getTextDirection(), c.direction) << c.body;
    }
    // The URL decides: a branch without a URL leaves the default repository on. A URL without a
    // branch turns it off, and the branch is then written as an empty attribute.
    auto noUrl = readLibrary(wrap("<pwa-repository branch=\"main\"/>"));
    EXPECT_TRUE(noUrl->getPwaSettings().isUseDefaultRepository());
    auto noBranch = readLibrary(wrap("<pwa-repository url=\"https://r\"/>"));
    EXPECT_FALSE(noBranch->getPwaSettings().isUseDefaultRepository());
    EXPECT_EQ(noBranch->getPwaSettings().getRepositoryBranch(), u"");
    EXPECT_NE(writeApp(noBranch).find("<pwa-repository url=\"https://r\" branch=\"\"/>"), std::string::npos);
}

TEST(BuildTest, PublishingSettings) {
    // The second url stands after the end of publishing and must not replace the first. A
    // google-play element without verify gives an explicit false, not an unset value.
    auto manual = readLibrary(wrap("<publishing mode=\"manual\"><url>https://u</url><project-url>https://p</project-url>"
                                   "<google-play/></publishing><url>https://outside</url>"));
    EXPECT_EQ(manual->getPublishing().getUrl(), u"https://u");
    EXPECT_EQ(manual->getPublishing().getProjectUrl(), u"https://p");
    EXPECT_EQ(manual->getPublishing().getVerifyPlayListing(), std::optional<bool>(false));
    TestConfigWriter manualWriter(manual, true);
    manualWriter.writePublishing();
    // The google-play element was read, yet manual mode does not write it; only the two URLs
    // remain.
    EXPECT_EQ(manualWriter.text(), u"<publishing mode=\"manual\"><url>https://u</url><project-url>https://p</project-url>"
                                   u"</publishing>");

    auto service = newLibrary();
    // Nothing but the mode is set, so the text shows what service mode writes by default: verify
    // true, both sync modes asset and no notification. The empty URLs give no elements.
    service->getPublishing().setMode(common::PublishingMode::SERVICE);
    TestConfigWriter serviceWriter(service, true);
    serviceWriter.writePublishing();
    EXPECT_EQ(serviceWriter.text(), u"<publishing mode=\"service\"><google-play verify=\"true\"/>"
                                    u"<sync-options audio=\"asset\" video=\"asset\"/>"
                                    u"<verse-field notify=\"false\" description=\"\" /></publishing>");
    // The spelling with an underscore is read like sync-options.
    auto alternative = readLibrary(wrap("<publishing mode=\"service\"><sync_options audio=\"none\"/></publishing>"));
    EXPECT_EQ(alternative->getPublishing().getAudioSyncMode(), common::PublishingMediaSyncMode::NONE);
}

} // namespace
} // namespace rizezivor
