/*
 * Launches TestSupport with chosen arguments and environment variables and checks what they do to
 * stored preferences, data folders, the assets folder and its own flags. The fixture redirects
 * HOME and XDG_DATA_HOME into a temporary folder, fills it with known data and preferences, and
 * points the assets folder at a made-up bundle path. A test then launches and asks the intact and
 * gone helpers what is left. Those helpers walk the same two lists that SetUp writes from, so a
 * new entry in a list is both prepared and checked. The last two tests cover the shared instance
 * and the reading of the process environment, and use no fixture.
 */
#include "LaunchTestSupport.h"

#include "app/ApplicationCommon/SupportFolders.h"
#include "app/context/TestSupport.h"
#include "app/context/Vedodurod.h"

#include <gtest/gtest.h>

#include <fstream>

using app::ProcessInformation;
using app::TestSupport;
using common::String;
using namespace launchtest;
namespace fs = std::filesystem;

namespace {

// Images is not in this list: SetUp puts a picture there separately, to show that clearing the
// data folders spares other folders beside them.
const char* const kDataFolders[] = {"Audio", "Annotations", "History", "Data", "Analytics",
                                    "Video", "VideoShare", "AudioShare", "YouVersion"};
// SetUp stores a text under every one of these keys. The font size is stored apart from them, as a
// preference that clearing the layout must leave alone.
const char16_t* const kLayoutKeys[] = {u"lastLayout", u"vvID1",          u"vvID2",
                                       u"vvID3",      u"splitID1",       u"splitID2",
                                       u"book-collection", u"S3_ANALYTICS_s31_DEVICE_ID"};

// An output stream does not create missing folders, so they are made first; without that the open
// would fail silently and the tests would start without their data.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// GoogleTest builds a new fixture for each test, so the flags of support start from their initial
// values every time.
class TestSupportTest : public ::testing::Test {
protected:
    // Must stay the first member: the two environment members and bundleAssets below are built
    // from its path, and members are initialised in the order they are declared.
    TempFolder home;
    ScopedEnv homeEnv{"HOME", home.path.string()};
    ScopedEnv dataHomeEnv{"XDG_DATA_HOME", (home.path / "data").string()};
    ScopedDefaults defaults;
    // Read while the fixture is being constructed, before SetUp assigns the bundle path, so
    // TearDown can put back the earlier value, or the absence of one.
    std::optional<fs::path> savedAssets = app::runtimeAssetsUrl();
    // Only compared as a path; the fixture writes no files there.
    fs::path bundleAssets = home.path / "bundle" / "assets";
    TestSupport support;

    void SetUp() override {
        app::runtimeAssetsUrl() = bundleAssets;
        // The reader's data and choices, as a launch finds them.
        for (const char* folder : kDataFolders) writeFile(appFolder() / folder / "note.xml", "reader data");
        writeFile(appFolder() / "Images" / "kept.png", "image");
        for (const char16_t* key : kLayoutKeys) defaults.store.set(key, platform::Value(u"stored"));
        // Differs from the 20 that TestDefaults stores, so a test can tell an untouched font size
        // (14) from a replaced one.
        defaults.store.set(u"font-size", platform::Value(14));
    }
    void TearDown() override { app::runtimeAssetsUrl() = savedAssets; }

    // Has to follow XDG_DATA_HOME as set above: data folder first, then the application id.
    fs::path appFolder() const { return home.path / "data" / app::applicationId().toUtf8(); }

    // The environment holds just the given map, not the variables of the running process, and the
    // build counts as no test build unless asked for. Relative paths in the options start at the
    // temporary home.
    ProcessInformation process(std::map<std::string, std::string> environment = {}, bool testBuild = false) const {
        ProcessInformation info;
        info.environment = std::move(environment);
        info.baseFolder = home.path;
        info.testBuild = testBuild;
        return info;
    }

    // Applies the options to the fixture's one TestSupport, whose flags the test reads afterwards.
    void launch(const common::StringList& arguments, const ProcessInformation& info) {
        support.setTestEnvironment(arguments, info);
    }
    // The options under test run as a test build runs them.
    void launch(const common::StringList& arguments) { launch(arguments, process({}, true)); }

    // Looks for the file and not just its folder, so an emptied folder does not pass as intact.
    // When some folders are gone and others not, this check and the next one both answer false.
    bool dataFoldersIntact() const {
        for (const char* folder : kDataFolders) {
            if (!fs::exists(appFolder() / folder / "note.xml")) return false;
        }
        return true;
    }
    // The folder itself must be gone; an empty one left behind counts as a failure.
    bool dataFoldersGone() const {
        for (const char* folder : kDataFolders) {
            if (fs::exists(appFolder() / folder)) return false;
        }
        return true;
    }
    bool layoutPrefsIntact() const {
        for (const char16_t* key : kLayoutKeys) {
            if (defaults.store.getText(key) != String(u"stored")) return false;
        }
        return true;
    }
    bool layoutPrefsGone() const {
        for (const char16_t* key : kLayoutKeys) {
            if (defaults.store.get(key)) return false;
        }
        return true;
    }
    // The flags as they stand when no option has changed them; a test that expects a launch to be
    // ignored calls this afterwards.
    void expectInitialFlags() const {
        EXPECT_FALSE(support.isTestRun());
        EXPECT_TRUE(support.allowContents());
        EXPECT_TRUE(support.showArrow());
        EXPECT_EQ(support.contentsTitleType(), u"custom");
    }
};

// The arguments are near misses: wrong letter case, a trailing space, and two options that merely
// adjust TestDefaults. LOAD_APPDATA_X checks that a variable name is matched whole, not by its
// beginning.
TEST_F(TestSupportTest, ALaunchWithoutOptionsTouchesNothing) {
    // Comparing the full key list before and after shows keys that were added as well as removed.
    const auto keysBefore = defaults.store.keys();
    launch({u"/usr/bin/reader", u"--some-other-flag", u"testdefaults", u"TestDefaults ", u"TestOnboarding",
            u"TestStream"},
           process({{"HOME", "/x"}, {"LOAD_APPDATA_X", "/y"}}));

    expectInitialFlags();
    EXPECT_EQ(defaults.store.keys(), keysBefore);
    EXPECT_EQ(defaults.store.get(u"onboarding-completed"), std::nullopt);
    EXPECT_TRUE(layoutPrefsIntact());
    EXPECT_TRUE(dataFoldersIntact());
    EXPECT_EQ(app::runtimeAssetsUrl(), bundleAssets);
}

TEST_F(TestSupportTest, TestDefaultsStoresTheFixedPreferencesAndClearsLayoutAndData) {
    launch({u"TestDefaults"});

    EXPECT_TRUE(support.isTestRun());
    EXPECT_FALSE(support.allowContents());
    EXPECT_TRUE(support.showArrow());
    EXPECT_EQ(support.contentsTitleType(), u"custom");

    // Numbers are expected as numbers, while the switches and the audio speed are expected as
    // texts.
    const std::pair<const char16_t*, platform::Value> expected[] = {
        {u"book-number", platform::Value(2)},
        {u"chapter-number", platform::Value(1)},
        {u"font-size", platform::Value(20)},
        {u"line-height", platform::Value(120)},
        {u"audio-auto-download", platform::Value(u"prompt")},
        {u"book-selection", platform::Value(u"list")},
        {u"verse-numbers", platform::Value(u"true")},
        {u"verse-selection", platform::Value(u"false")},
        {u"verse-layout", platform::Value(u"paragraphs")},
        {u"theme", platform::Value(u"Normal")},
        {u"app-layout-direction", platform::Value(u"ltr")},
        {u"interface-language", platform::Value(u"en")},
        {u"audio-speed", platform::Value(u"1.0")},
        {u"onboarding-completed", platform::Value(u"true")},
        {u"audio-access-method", platform::Value(u"download")},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(defaults.store.get(key), value) << String(key);
    }
    EXPECT_TRUE(layoutPrefsGone());
    EXPECT_TRUE(dataFoldersGone());
    EXPECT_TRUE(fs::exists(appFolder() / "Images" / "kept.png"));
}

// TestOnboarding takes away the completed mark that TestDefaults would store, and TestStream turns
// the audio access from download to stream. One stands before TestDefaults and one after it, so
// their place in the list must not matter.
TEST_F(TestSupportTest, TestOnboardingAndTestStreamShapeTestDefaults) {
    // Stored beforehand so that the missing value below proves a removal, not just that nothing
    // was written.
    defaults.store.set(u"onboarding-completed", platform::Value(u"true"));
    launch({u"TestStream", u"TestDefaults", u"TestOnboarding"});
    EXPECT_EQ(defaults.store.get(u"onboarding-completed"), std::nullopt);
    EXPECT_EQ(defaults.store.get(u"audio-access-method"), platform::Value(u"stream"));
}

TEST_F(TestSupportTest, ContentsArrowAndTitleTypeFollowTheirArguments) {
    struct Case {
        common::StringList arguments;
        bool allowContents;
        bool showArrow;
        const char16_t* titleType;
    };
    // TestDefaults alone turns the contents off and TestContents turns them on again, hence true
    // in the first row and false in the last. In both rows with two title types the one other than
    // TitleTypeScreen is expected.
    const Case cases[] = {
        {{u"TestDefaults", u"TestContents"}, true, true, u"custom"},
        {{u"TestContents"}, true, true, u"custom"},
        {{u"TestNoArrow"}, true, false, u"custom"},
        {{u"TitleTypeScreen", u"TitleTypeNone"}, true, true, u"none"},
        {{u"TitleTypeScreen", u"TitleTypeAppName"}, true, true, u"app-name"},
        {{u"TitleTypeScreen"}, true, true, u"screen"},
        {{u"TitleTypeNone", u"TestDefaults", u"TestNoArrow"}, false, false, u"none"},
    };
    for (const auto& c : cases) {
        // Flags stay on the object, so a shared one would carry, say, a hidden arrow from one case
        // into the next.
        TestSupport fresh;
        fresh.setTestEnvironment(c.arguments, process({}, true));
        // Uses the first argument as the label, so a case needs at least one argument.
        SCOPED_TRACE(c.arguments.front().toUtf8());
        EXPECT_EQ(fresh.allowContents(), c.allowContents);
        EXPECT_EQ(fresh.showArrow(), c.showArrow);
        EXPECT_EQ(fresh.contentsTitleType(), c.titleType);
    }
}

TEST_F(TestSupportTest, UnitTestClearsLayoutAndDataSetsTheThemeButIsNoPreparedLaunch) {
    // Any value counts, the empty one too.
    launch({}, process({{"UNIT_TEST", ""}}, true));
    EXPECT_TRUE(layoutPrefsGone());
    EXPECT_TRUE(dataFoldersGone());
    EXPECT_EQ(defaults.store.get(u"theme"), platform::Value(u"Normal"));
    // Still the value from SetUp; TestDefaults would have made it 20.
    EXPECT_EQ(defaults.store.get(u"font-size"), platform::Value(14));
    expectInitialFlags();
}

TEST_F(TestSupportTest, DataWipingAndPermissionOptionsAreIgnoredOutsideATestBuild) {
    // The telling folder name is a probe: the log is searched for it at the end of the test.
    const fs::path source = home.path / "private-reader-folder";
    writeFile(source / "appdef.xml", "<app/>");
    LogLines log;

    launch({u"/usr/bin/reader", u"TestDefaults"},
           process({{"UNIT_TEST", "1"}, {"LOAD_APPDATA", source.string()}}, false));

    expectInitialFlags();
    EXPECT_TRUE(dataFoldersIntact());
    EXPECT_TRUE(layoutPrefsIntact());
    // Both UNIT_TEST and TestDefaults would store a theme, so its absence shows that neither was
    // applied.
    EXPECT_EQ(defaults.store.get(u"theme"), std::nullopt);
    EXPECT_EQ(app::runtimeAssetsUrl(), bundleAssets);
    EXPECT_FALSE(fs::exists(appFolder() / "testassets"));
    EXPECT_TRUE(log.anyContains("UNIT_TEST ignored"));
    EXPECT_TRUE(log.anyContains("LOAD_APPDATA ignored"));
    EXPECT_TRUE(log.anyContains("TestDefaults ignored"));
    // The log may say that the variable was ignored, but not which folder it named.
    EXPECT_FALSE(log.anyContains("private-reader-folder"));
}

// The argument stands in for a test build. The cleared folders come from UNIT_TEST and the
// prepared-launch flag from LOAD_APPDATA, as neither option does both.
TEST_F(TestSupportTest, AnExplicitArgumentAllowsThemOutsideATestBuild) {
    const fs::path source = home.path / "publication";
    writeFile(source / "appdef.xml", "<app/>");
    launch({u"--allow-test-options"}, process({{"UNIT_TEST", "1"}, {"LOAD_APPDATA", source.string()}}, false));

    EXPECT_TRUE(support.isTestRun());
    EXPECT_TRUE(dataFoldersGone());
    EXPECT_EQ(app::runtimeAssetsUrl(), appFolder() / "testassets");
}

TEST_F(TestSupportTest, LoadAppDataReplacesTheTestAssetsWithACopyAndUsesIt) {
    // Left from an earlier load; if the new files were merged into the folder instead of replacing
    // it, this one would survive.
    writeFile(appFolder() / "testassets" / "stale.txt", "old publication");
    writeFile(home.path / "pubs" / "web" / "appdef.xml", "<app/>");
    writeFile(home.path / "pubs" / "web" / "books" / "01GEN.sfm", "\\id GEN");
    LogLines log;

    // A relative path is resolved against the base folder.
    launch({}, process({{"LOAD_APPDATA", "pubs/web"}}, true));

    EXPECT_TRUE(support.isTestRun());
    const fs::path copy = appFolder() / "testassets";
    EXPECT_EQ(app::runtimeAssetsUrl(), copy);
    EXPECT_TRUE(fs::exists(copy / "appdef.xml"));
    EXPECT_TRUE(fs::exists(copy / "books" / "01GEN.sfm"));
    EXPECT_FALSE(fs::exists(copy / "stale.txt"));
    // The source must still be there: the publication is copied, not moved.
    EXPECT_TRUE(fs::exists(home.path / "pubs" / "web" / "appdef.xml"));
    EXPECT_TRUE(log.anyContains("LOAD_APPDATA set"));
    // The data folders are not touched by this option.
    EXPECT_TRUE(dataFoldersIntact());
}

TEST_F(TestSupportTest, LoadAppDataFromAMissingFolderKeepsTheBundleAssetsButIsStillPrepared) {
    // The failure message is expected on standard output rather than in the log, so the stream is
    // captured around the launch.
    testing::internal::CaptureStdout();
    launch({}, process({{"LOAD_APPDATA", (home.path / "no-such-folder").string()}}, true));
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_NE(printed.find("TEST SETUP FAILURE: failed to copy assets"), std::string::npos);
    EXPECT_EQ(app::runtimeAssetsUrl(), bundleAssets);
    EXPECT_TRUE(support.isTestRun());
}

TEST_F(TestSupportTest, AFolderThatCannotBeRemovedIsLoggedAndTheOthersStillGo) {
    const fs::path pinned = appFolder() / "Annotations" / "note.xml";
    // A local object, so it is destroyed before the fixture's temporary home.
    ScopedImmutable immutable(pinned);
    if (!immutable.ok()) GTEST_SKIP() << "the file system does not allow immutable files here";
    LogLines log;

    support.removePrefsAndDirs();

    EXPECT_TRUE(fs::exists(pinned));
    EXPECT_TRUE(log.anyContains("Main: Error on annotations support directory"));
    // No logged line may hold the path of the home folder, even in an error about a file inside
    // it.
    for (const auto& line : log.lines) EXPECT_EQ(line.find(home.path.string()), std::string::npos) << line;
    for (const char* folder : kDataFolders) {
        if (std::string(folder) != "Annotations") {
            EXPECT_FALSE(fs::exists(appFolder() / folder)) << folder;
        }
    }
    EXPECT_TRUE(layoutPrefsGone());
}

TEST_F(TestSupportTest, ClearLayoutPrefsRemovesOnlyTheLayoutKeys) {
    TestSupport::clearLayoutPrefs();
    EXPECT_TRUE(layoutPrefsGone());
    EXPECT_EQ(defaults.store.get(u"font-size"), platform::Value(14));
    EXPECT_TRUE(dataFoldersIntact());
}

TEST_F(TestSupportTest, AStoreThatCannotBeWrittenIsLoggedAndTheOptionsStillApply) {
    // Values are still kept in memory and can be read back; just the final write reports failure.
    class UnwritableDefaults : public platform::MemoryUserDefaults {
    public:
        bool synchronize() override { return false; }
    } unwritable;
    platform::setStandardUserDefaults(&unwritable);
    LogLines log;

    launch({u"TestDefaults"});

    EXPECT_TRUE(log.anyContains("could not be written"));
    EXPECT_EQ(unwritable.get(u"theme"), platform::Value(u"Normal"));
    EXPECT_TRUE(dataFoldersGone());
    // Must run before unwritable goes out of scope, or the global pointer would refer to a
    // destroyed object. The checks above are EXPECT, which do not return early, so this line is
    // reached when one of them fails.
    platform::setStandardUserDefaults(&defaults.store);
}

TEST(TestSupportSharedTest, TheSharedInstanceLastsUntilReset) {
    auto shared = TestSupport::sharedInstance();
    EXPECT_EQ(TestSupport::sharedInstance(), shared);
    // Moves three flags off their initial values, so state carried over the reset would show in
    // the checks on the fresh instance.
    shared->setShowArrow(false);
    shared->setTestRun(true);
    shared->setContentsTitleType(u"none");

    TestSupport::resetSharedInstance();
    auto fresh = TestSupport::sharedInstance();
    EXPECT_NE(fresh, shared);
    EXPECT_TRUE(fresh->showArrow());
    EXPECT_FALSE(fresh->isTestRun());
    EXPECT_TRUE(fresh->allowContents());
    EXPECT_EQ(fresh->contentsTitleType(), u"custom");
}

TEST(ProcessInformationTest, CurrentReadsTheEnvironmentAndWorkingFolder) {
    // The value holds an equals sign itself: the entry reads KAV_LAUNCH_PROBE=a=b and must be
    // split at the first sign, giving a=b.
    ScopedEnv variable("KAV_LAUNCH_PROBE", "a=b");
    const auto info = ProcessInformation::current(KAV_IS_TEST_BUILD);
    // Stops the test here if the variable is missing, since at() below would throw.
    ASSERT_EQ(info.environment.count("KAV_LAUNCH_PROBE"), 1u);
    EXPECT_EQ(info.environment.at("KAV_LAUNCH_PROBE"), "a=b");
    EXPECT_EQ(info.baseFolder, fs::current_path());
    EXPECT_EQ(info.testBuild, KAV_IS_TEST_BUILD);
}

} // namespace
