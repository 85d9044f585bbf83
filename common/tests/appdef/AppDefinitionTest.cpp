/*
 * Checks the general state of an app definition: its defaults, names and data folder, its keys,
 * the replacing of variables in texts, notification messages, clearing and the users database
 * path. Definitions are made with common::create, which calls virtual setters in a second phase,
 * so subclasses take part from the start. Where many inputs matter, a test runs a table of cases
 * against one definition and thereby also shows that results follow the current values. The string
 * table and the log sink outlive a definition, so the tests that install them take them out again.
 */
#include "common/appdef/AppDefinition.h"

#include "AppDefinitionTestSupport.h"

#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "common/utils/StringManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using common::AppContainerType;
using common::AppDefinition;
using common::AppInstallLocation;
using common::CommonStringId;
using common::String;
using common::StringList;
using common::StringManager;
using common::TranslationMappings;
using common::Video;
using common::test::TestAppDefinition;

TEST(AppDefinitionTest, NewDefinitionHasTheDefaults) {
    auto app = common::create<TestAppDefinition>();
    EXPECT_EQ(app->getAppName(), u""); // no names at all: empty, not absent
    EXPECT_FALSE(app->getAppName().isNull());
    EXPECT_EQ(app->getVersionName(), u"1.0");
    EXPECT_EQ(app->getVersionCode(), 1);
    EXPECT_EQ(app->getMinSdkVersion(), 21);
    EXPECT_EQ(app->getIpaBuildNumber(), 1);
    EXPECT_EQ(app->getIpaVersionName(), u"1.0");
    EXPECT_EQ(app->getPackageName(), u"");
    // The file name, program version and ISO code start as null, so code that reads them must be
    // ready for a missing value.
    EXPECT_TRUE(app->getFilename().isNull());
    EXPECT_TRUE(app->getProgramVersion().isNull());
    EXPECT_EQ(app->getDataDir(), u"");
    EXPECT_FALSE(app->hasDataDir());
    EXPECT_TRUE(app->isDataCompressed());
    EXPECT_TRUE(app->isVersionNameAppendedToApkFilename());
    EXPECT_TRUE(app->isVersionNameAppendedToIpaFilename());
    EXPECT_EQ(app->getInstallLocation(), AppInstallLocation::PREFER_EXTERNAL);
    EXPECT_EQ(app->getAppContainerType(), AppContainerType::DEDICATED);
    // Filling in the defaults must not leave this flag on, or a new definition would look edited
    // before anyone touched it.
    EXPECT_FALSE(app->isModified());
    EXPECT_FALSE(app->isLoading());
    EXPECT_FALSE(app->isLoaded());
    EXPECT_FALSE(app->isTomewright());
    EXPECT_TRUE(app->getAbout().isEnabled());
    EXPECT_EQ(app->getAbout().getText(), u"");
    EXPECT_EQ(app->getAboutText(), u"");
    EXPECT_EQ(app->getFirstMetadata(), nullptr);
    EXPECT_TRUE(app->getIsoCode().isNull());
    EXPECT_EQ(AppDefinition::getIllustrationsFolderNameInAssets(), u"illustrations");
}

namespace {

/// Records what the construction's second phase passes through the overridable setters.
class RecordingDefinition : public TestAppDefinition {
public:
    // Keeps what came in and passes on something different, so a test can tell both that the
    // override ran and that its result was the one stored.
    void setVersionName(const String& versionName) override {
        mSeenVersionName = versionName;
        // The call names the base class on purpose; a plain setVersionName would call this
        // override again without end.
        AppDefinition::setVersionName(versionName + u"-ios");
    }
    void setMinSdkVersion(std::int32_t level) override {
        mSeenMinSdk = level;
        AppDefinition::setMinSdkVersion(level + 5);
    }
    // Both fields are initialised after the base class has been constructed. The recorded values
    // are still there later only because the setters run once the whole object exists.
    String mSeenVersionName;
    std::int32_t mSeenMinSdk = 0;
};

} // namespace

TEST(AppDefinitionTest, ConstructionReachesTheSubclassSetters) {
    // A virtual call made in the base constructor would not reach these overrides, so create has
    // to call the setters afterwards. For the SDK level, 21 arrives and 21 + 5 = 26 is stored.
    auto app = common::create<RecordingDefinition>();
    EXPECT_EQ(app->mSeenVersionName, u"1.0");
    EXPECT_EQ(app->mSeenMinSdk, 21);
    EXPECT_EQ(app->getVersionName(), u"1.0-ios");
    EXPECT_EQ(app->getMinSdkVersion(), 26);
}

TEST(AppDefinitionTest, AppNameIsTheDefaultEntry) {
    auto app = common::create<TestAppDefinition>();
    app->getAppNames().add(u"fr", u"Ma Bible");
    EXPECT_TRUE(app->getAppName().isNull()); // names, but none is "default"
    app->setAppName(u"My Bible");
    EXPECT_EQ(app->getAppName(), u"My Bible");
    app->setAppName(u"Our Bible"); // changes the entry, adds none
    EXPECT_EQ(app->getAppName(), u"Our Bible");
    // The two entries are fr and default; a third would mean that the second setAppName had added
    // instead of replaced.
    EXPECT_EQ(app->getAppNames().size(), 2);

    common::Translations names;
    names.add(u"fr", u"Bible");
    // Replaces the whole list, so the default entry goes as well and the app name is null again.
    app->setAppNames(names);
    EXPECT_EQ(app->getAppNames().size(), 1);
    EXPECT_TRUE(app->getAppName().isNull());
}

TEST(AppDefinitionTest, BlankTestsAndDataDir) {
    auto app = common::create<TestAppDefinition>();
    // Spaces and tabs alone count as no name.
    app->setPackageName(u" \t");
    app->setProjectGroup(u"  ");
    app->setDatabaseFilename(u"");
    EXPECT_FALSE(app->hasPackageName());
    EXPECT_FALSE(app->hasProjectGroup());
    EXPECT_FALSE(app->hasDatabaseFilename());
    EXPECT_FALSE(app->hasFilename());

    struct Case {
        const char16_t* filename;
        const char16_t* dataDir;
    };
    // The data folder is the file name without its last extension, plus "_data". Only the last dot
    // counts: "MyApp.v2.appDef" loses ".appDef" and becomes "MyApp.v2_data".
    const Case cases[] = {
        {u"My App.appDef", u"My App_data"},
        {u"MyApp", u"MyApp_data"},
        {u"/projects/v1.2/MyApp", u"/projects/v1.2/MyApp_data"}, // a dot before the last separator is no extension
        {u"/projects/MyApp.v2.appDef", u"/projects/MyApp.v2_data"},
        {u"  ", u""},
    };
    for (const Case& c : cases) {
        // The same definition takes each name in turn, so the folder has to follow the current
        // file name and may not be fixed by the first one.
        app->setFilename(c.filename);
        EXPECT_EQ(app->getDataDir(), c.dataDir) << String(c.filename);
    }
}

TEST(AppDefinitionTest, OwnedRecordsStayTheSameObjects) {
    auto app = common::create<TestAppDefinition>();
    // Callers may hold on to such a reference, as the clearing test does with its Signing. A
    // getter that made a new object on each call would leave them editing the wrong one.
    common::Publishing& publishing = app->getPublishing();
    EXPECT_EQ(&publishing, &app->getPublishing());
    EXPECT_EQ(publishing.getMode(), common::PublishingMode::MANUAL);
    EXPECT_EQ(&app->getSigning(), &app->getSigning());
    EXPECT_EQ(&app->getVideos(), &app->getVideos());
}

TEST(AppDefinitionTest, KeysAreMadeOnFirstUseAndComparedExactly) {
    auto app = common::create<TestAppDefinition>();
    EXPECT_FALSE(app->hasKey(u"anything"));
    // A null key must be answered with false too, even while there are no keys at all.
    EXPECT_FALSE(app->hasKey(String()));
    EXPECT_TRUE(app->getKeys().empty());
    // getKeys hands out the live list, and pushing into it is how a key gets in here. With a copy
    // the next check would fail.
    app->getKeys().push_back(u"AbC");
    EXPECT_TRUE(app->hasKey(u"AbC"));
    EXPECT_FALSE(app->hasKey(u"abc"));
    EXPECT_EQ(&app->getKeys(), &app->getKeys());
}

TEST(AppDefinitionTest, ModifiedFlag) {
    auto app = common::create<TestAppDefinition>();
    // Without an argument the flag is set; clearing it takes an explicit false.
    app->setModified();
    EXPECT_TRUE(app->isModified());
    app->setModified(false);
    EXPECT_FALSE(app->isModified());
}

namespace {

/// Answers one variable of its own, as a subclass does, and passes the rest on.
class CopyrightDefinition : public TestAppDefinition {
public:
    String getVariableValue(const String& name) override {
        if (name == u"copyright") return String(u"(c) 2024");
        // Names it does not know must go on to the base class, otherwise %app-name% and the rest
        // would lose their values in this subclass.
        return AppDefinition::getVariableValue(name);
    }
};

} // namespace

TEST(AppDefinitionTest, VariablesAreReplacedAndOtherPercentTextStays) {
    auto app = common::create<CopyrightDefinition>();
    app->setAppName(u"My App");
    app->setVersionName(u"2.1");

    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    // In "10% off %app-name%" the text between the first two signs, " off ", names no variable.
    // The first sign therefore stays as text, and the second is free to open app-name, giving "10%
    // off My App". Skipping past both signs would miss the variable.
    const Case cases[] = {
        {u"Version %version-name% of %app-name%.", u"Version 2.1 of My App."},
        {u"%copyright% %app-name%", u"(c) 2024 My App"},
        {u"No variables here", u"No variables here"},
        {u"", u""},
        // Percent signs that name no variable are ordinary text.
        {u"10% of 20%", u"10% of 20%"},
        {u"50%% off", u"50%% off"},
        {u"a %unknown% b", u"a %unknown% b"},
        {u"%App-Name%", u"%App-Name%"}, // names compare with case
        // A closing sign of non-variable text can open a variable.
        {u"10% off %app-name%", u"10% off My App"},
        {u"%app-name", u"%app-name"},
        {u"%app\nname% x", u"%app\nname% x"}, // no variable across a line break
        // A known variable with no value disappears with its signs.
        {u"[%program-version%]", u"[]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app->processVariablesInText(c.text), c.expected) << String(c.text);
    }
    // A null text stays null, so callers can still tell it from a text without content.
    EXPECT_TRUE(app->processVariablesInText(String()).isNull());
}

TEST(AppDefinitionTest, VariableValuesAreInsertedLiterally) {
    auto app = common::create<TestAppDefinition>();
    // Holds what a replacing routine could treat as special: a group reference, a backslash
    // followed by n (two characters, not a line break), a variable name and a lone percent sign.
    // All of it must come out as it went in.
    app->setAppName(u"$1 \\n %version-name% 5%");
    app->getAbout().setText(u"<p>%app-name%</p>");
    EXPECT_EQ(app->getAboutText(), u"<p>$1 \\n %version-name% 5%</p>"); // not scanned again
    // Null means that the name is no variable, so its text stays in place. A known variable
    // without a value answers with a non-null text and vanishes together with its signs. An
    // override of getVariableValue has to keep the two apart.
    EXPECT_EQ(app->getVariableValue(u"nothing"), String()); // not a variable
    EXPECT_EQ(app->getVariableValue(u"program-version"), u"");
    EXPECT_FALSE(app->getVariableValue(u"program-version").isNull());
}

namespace {

/// Gives a fixed list of notification reasons.
class ReasonsDefinition : public TestAppDefinition {
public:
    // Reads the field at each call, so a test can change the reasons between two messages on the
    // same definition.
    StringList getNotificationReasons() override { return mReasons; }
    StringList mReasons;
};

/// Installs an English interface-string table for one test and removes it afterwards.
class NotificationMessageTest : public ::testing::Test {
protected:
    // The string manager is one shared instance, so the table is installed before each test of
    // this fixture.
    void SetUp() override {
        auto table = std::make_shared<TranslationMappings>();
        table->setLanguage(u"en");
        // One message for each number of reasons, with as many %s places as there are reasons to
        // fill in.
        table->addOrModifyTranslation(u"en", CommonStringId::NOTIFICATION_REASON_1, u"Allow for %s.");
        table->addOrModifyTranslation(u"en", CommonStringId::NOTIFICATION_REASON_2, u"Allow for %s and %s.");
        table->addOrModifyTranslation(u"en", CommonStringId::NOTIFICATION_REASON_3, u"Allow for %s, %s and %s.");
        table->addOrModifyTranslation(u"en", u"R1", u"news");
        table->addOrModifyTranslation(u"en", u"R2", u"verses");
        table->addOrModifyTranslation(u"en", u"R3", u"reminders");
        StringManager::INSTANCE.setMappings(table);
    }
    // gtest also runs this after a failed check, so the table does not stay behind for tests that
    // expect none.
    void TearDown() override { StringManager::INSTANCE.setMappings(nullptr); }
};

} // namespace

TEST_F(NotificationMessageTest, OneToThreeReasonsFillTheirMessage) {
    auto app = common::create<ReasonsDefinition>();
    EXPECT_FALSE(app->needsNotifications());
    EXPECT_EQ(app->getNotificationReasonsMessage(), u"");

    app->mReasons = {u"R1"};
    EXPECT_TRUE(app->needsNotifications());
    EXPECT_EQ(app->getNotificationReasonsMessage(), u"Allow for news.");
    app->mReasons = {u"R1", u"R2"};
    EXPECT_EQ(app->getNotificationReasonsMessage(), u"Allow for news and verses.");
    // The texts fill the places in list order and not by id: R3 comes first, so "reminders" does
    // too.
    app->mReasons = {u"R3", u"R1", u"R2"};
    EXPECT_EQ(app->getNotificationReasonsMessage(), u"Allow for reminders, news and verses.");
    // The table has messages for one, two and three reasons. R1 appears twice and is counted
    // twice, so three different ids still make four reasons.
    app->mReasons = {u"R1", u"R2", u"R3", u"R1"};
    EXPECT_EQ(app->getNotificationReasonsMessage(), u"");
    // A reason without a text shows its id (the string manager's fallback).
    app->mReasons = {u"Unknown_Reason"};
    EXPECT_EQ(app->getNotificationReasonsMessage(), u"Allow for Unknown_Reason.");
}

TEST(AppDefinitionTest, ClearEmptiesVideosScreensAndPlainPasswords) {
    auto app = common::create<TestAppDefinition>();
    app->setAppName(u"Kept");
    app->getAudioClips().addAudioClip(u"clip.mp3");
    // The clip is found by its name without the extension: "clip" matches "clip.mp3".
    ASSERT_NE(app->getAudioClips().getAudioClipForFilename(u"clip"), nullptr); // fills the cache
    app->getVideos().add(std::make_shared<Video>());
    // Taken before clear() and read after it, so clearing has to empty the passwords inside this
    // object. Replacing the object would leave the reference dangling.
    common::Signing& signing = app->getSigning();
    signing.setKeystoreFilename(u"release.keystore");
    signing.setKeystorePassword(u"store secret");
    signing.setKeystorePasswordEncrypted(u"ZW5j");
    signing.setAlias(u"key0");
    signing.setAliasPassword(u"alias secret");

    app->clear();

    EXPECT_FALSE(app->hasVideo());
    EXPECT_FALSE(app->hasOnboardingScreen());
    // Clips survive although the videos are emptied, and the lookup by name must go on working
    // with them.
    EXPECT_EQ(app->getAudioClips().size(), 1);
    EXPECT_NE(app->getAudioClips().getAudioClipForFilename(u"clip"), nullptr);
    EXPECT_EQ(app->getAppName(), u"Kept");
    EXPECT_EQ(signing.getKeystorePassword(), u"");
    EXPECT_EQ(signing.getAliasPassword(), u"");
    // What the definition file holds stays for the reload.
    EXPECT_EQ(signing.getKeystoreFilename(), u"release.keystore");
    EXPECT_EQ(signing.getKeystorePasswordEncrypted(), u"ZW5j");
    EXPECT_EQ(signing.getAlias(), u"key0");
}

TEST(AppDefinitionTest, ConfigurationAnswers) {
    auto app = common::create<TestAppDefinition>();
    EXPECT_EQ(app->getVariableValue(u"program-type"), u"QELMO");
    app->getAbout().setText(u"Made with %program-type%");
    EXPECT_EQ(app->getAboutText(), u"Made with QELMO");
    // Without a program the variable is still known but has no value, so it disappears with its
    // signs and only the text before it is left, trailing space included.
    app->config().setProgram(std::nullopt);
    EXPECT_EQ(app->getAboutText(), u"Made with ");

    EXPECT_FALSE(app->isBorderDisplayed());
    // The definition was already asked once and said no; the new answer shows that the feature is
    // read at each call.
    app->config().getFeatures().addOrModify(u"show-border", u"yes");
    EXPECT_TRUE(app->isBorderDisplayed());

    EXPECT_TRUE(app->getNotificationReasons().empty());
    EXPECT_FALSE(app->needsNotifications());
    // This switch sits in the Firebase config's own features, not in the app's. It is enough by
    // itself to produce the push reason and so to make needsNotifications true.
    app->config().getFirebaseConfig().getFeatures().addOrModify(common::FirebaseConfig::FIREBASE_MESSAGING, u"true");
    EXPECT_EQ(app->getNotificationReasons(), StringList{CommonStringId::NOTIFICATION_REASON_PUSH_NOTIFICATIONS});
    EXPECT_TRUE(app->needsNotifications());
}

TEST(AppDefinitionTest, UsersDatabasePath) {
    auto app = common::create<TestAppDefinition>();
    // A reference to the app's own features, so the changes made through it at the end of the test
    // take effect in the app.
    common::Features& access = app->config().getSecurity().getFeatures();

    struct Case {
        const char16_t* packageName;
        String expected; // null: no path
    };
    // Dots become dashes, which turns "org.example.app" into the single path part
    // "org-example-app"; case, digits and underscores are kept, and a name without a dot is
    // accepted. No part may be empty or start with a digit, so "org..app" and "org.1example" are
    // refused, as are names with a slash, space, line break or percent sign.
    const Case cases[] = {
        {u"org.example.app", u"/apps/org-example-app/users/"},
        {u"ORG.Ex_1.a2", u"/apps/ORG-Ex_1-a2/users/"},
        {u"single", u"/apps/single/users/"},
        // Anything that could reach another part of the database gives no path.
        {u"org/evil", String()},
        {u"../admin", String()},
        {u"org..app", String()},
        {u"org.example.", String()},
        {u"org.1example", String()},
        {u"org.exa mple", String()},
        {u"org.example\napp", String()},
        {u"org.ex%2Fample", String()},
        {u"", String()},
    };
    std::vector<std::string> lines;
    common::Log::setSink([&](common::LogLevel, const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        app->setPackageName(c.packageName);
        String path = app->getUsersDatabasePath();
        EXPECT_EQ(path, c.expected) << String(c.packageName);
        // Checked apart from the text, because a refused name must give null and callers can test
        // for exactly that.
        EXPECT_EQ(path.isNull(), c.expected.isNull()) << String(c.packageName);
    }
    // Reset here so that only the table's messages are counted and the sink no longer refers to
    // the local vector.
    common::Log::setSink(nullptr);
    EXPECT_EQ(lines.size(), 9u); // one per refused name
    // The log may say that a name was refused but not repeat it: "evil" from "org/evil" must
    // appear in none of the lines.
    for (const std::string& line : lines) EXPECT_EQ(line.find("evil"), std::string::npos);

    // The shared path does not use the package name at all.
    access.addOrModify(common::Security::FEATURE_USERS_DATABASE_PATH, u"top-level");
    app->setPackageName(u"../admin");
    EXPECT_EQ(app->getUsersDatabasePath(), u"/users/");
    // A value that is not recognised falls back to the path of the single app, so "a.b.c" gives
    // "a-b-c" again, and not to the shared path.
    access.addOrModify(common::Security::FEATURE_USERS_DATABASE_PATH, u"unknown");
    app->setPackageName(u"a.b.c");
    EXPECT_EQ(app->getUsersDatabasePath(), u"/apps/a-b-c/users/");
}
