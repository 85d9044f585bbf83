// The process entry: its command line, the steps before the loop, and the built program run on
// the sample publication until its first chapter page has loaded.
#include "startup/ProcessEntry.h"

#include "Notifications/NotificationManager.h"
#include "interfaces/AppDelegate.h"
#include "platform/core/ManualMainQueue.h"

#include "context/Vedodurod.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/testing/WindowTestDisplay.h"
#include "../support/LogLines.h"
#include "../support/TempDataHome.h"
#include "common/tests/support/GLibMessages.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using app::LaunchOptions;
using app::ProcessEntry;

// Tests the entry at two levels. In-process cases call parseArguments, prepare and makeAppDelegate
// and look at the returned options or the static state they leave. The ProgramRunTest cases start
// the built kav-reader through the shell and judge it by its exit status and its captured output.
// Because prepare writes to state shared by the whole process, its cases run in a fixture that
// puts that state back.
TEST(ProcessEntryTest, OwnOptionsAreTakenAndEveryOtherArgumentIsALaunchArgument) {
    // The word after --bundle is consumed as its folder, while the one after
    // --exit-after-first-page is not: TestOnboarding must come out as a launch argument.
    LaunchOptions options = ProcessEntry::parseArguments(
        {"kav-reader", "TestDefaults", "--bundle", "/opt/kav", "--exit-after-first-page", "TestOnboarding"});
    EXPECT_FALSE(options.error);
    EXPECT_EQ(options.bundleFolder, std::filesystem::path("/opt/kav"));
    EXPECT_TRUE(options.exitAfterFirstPage);
    // The program's name stays as the first element, and the options leave no gap: six words go
    // in, three come out in their old order.
    EXPECT_EQ(options.arguments,
              (common::StringList{u"kav-reader", u"TestDefaults", u"TestOnboarding"}));

    EXPECT_EQ(ProcessEntry::parseArguments({"kav-reader", "--bundle=/b"}).bundleFolder, std::filesystem::path("/b"));
    EXPECT_TRUE(ProcessEntry::parseArguments({"kav-reader", "--help"}).help);
    // The program's own name is never taken for an option.
    EXPECT_EQ(ProcessEntry::parseArguments({"--help"}).arguments, (common::StringList{u"--help"}));
}

TEST(ProcessEntryTest, LinksAreTakenApartFromTheLaunchArguments) {
    LaunchOptions options = ProcessEntry::parseArguments(
        {"kav-reader", "kav://JHN.3.16", "TestDefaults", "https://web.example.org/bible/ROM.8.28", "x:y"});
    EXPECT_FALSE(options.error);
    // Links keep their order and leave the argument list. The word x:y has a colon too, yet it
    // stays a launch argument.
    EXPECT_EQ(options.links, (common::StringList{u"kav://JHN.3.16", u"https://web.example.org/bible/ROM.8.28"}));
    EXPECT_EQ(options.arguments, (common::StringList{u"kav-reader", u"TestDefaults", u"x:y"}));
    // Each word breaks the shape of a link in its own way: no colon, nothing after the colon,
    // nothing before it, a leading digit, a space in the scheme, leading dashes.
    for (const char* notALink : {"TestDefaults", "kav:", ":JHN", "1kav:x", "ka v:x", "--kav:x"}) {
        EXPECT_FALSE(ProcessEntry::isLinkArgument(notALink)) << notALink;
    }
}

TEST(ProcessEntryTest, TheFirstPageExitTakesAWaitBeforeTheTreesMemory) {
    LaunchOptions later = ProcessEntry::parseArguments({"kav-reader", "--exit-after-first-page=2000"});
    EXPECT_FALSE(later.error);
    EXPECT_TRUE(later.exitAfterFirstPage);
    EXPECT_EQ(later.treeMemoryAfterMs, std::optional<int>(2000));
    // Zero is a wait like any other. The optional keeps it apart from the plain option, which sets
    // no wait at all.
    EXPECT_EQ(ProcessEntry::parseArguments({"kav-reader", "--exit-after-first-page=0"}).treeMemoryAfterMs,
              std::optional<int>(0));
    EXPECT_FALSE(ProcessEntry::parseArguments({"kav-reader", "--exit-after-first-page"}).treeMemoryAfterMs);
    // The value must be a whole number without sign or unit. 60001 is refused as too long, and
    // 999999999999 does not fit a 32-bit int, so the conversion has to notice the overflow instead
    // of wrapping round.
    for (const char* wrong : {"--exit-after-first-page=", "--exit-after-first-page=-1", "--exit-after-first-page=2s",
                              "--exit-after-first-page=60001", "--exit-after-first-page=999999999999"}) {
        EXPECT_TRUE(ProcessEntry::parseArguments({"kav-reader", wrong}).error.has_value()) << wrong;
    }
}

TEST(ProcessEntryTest, ABundleOptionWithoutFolderIsAnError) {
    // The folder can be lacking in three ways: the list ends, the next word is empty, or nothing
    // follows the equals sign. An empty folder must not pass for a given one.
    for (auto argv : {std::vector<std::string>{"kav-reader", "--bundle"},
                      std::vector<std::string>{"kav-reader", "--bundle", ""},
                      std::vector<std::string>{"kav-reader", "--bundle="}}) {
        EXPECT_TRUE(ProcessEntry::parseArguments(argv).error.has_value()) << argv.back();
    }
}

TEST(ProcessEntryTest, AnUnknownOptionIsAnErrorWhileLaunchWordsAndTheTestOptionsFlagPass) {
    // Near misses count as unknown: a misspelling, one letter too many, a value on an option that
    // takes none. A bare -- is refused as well and does not end the options.
    for (const char* unknown : {"--bundel", "--exit-after-first-pages", "-x", "-", "--", "--help=yes"}) {
        LaunchOptions options = ProcessEntry::parseArguments({"kav-reader", "TestDefaults", unknown});
        ASSERT_TRUE(options.error.has_value()) << unknown;
        // The error holds only the reason and the word. The program's name in front of it appears
        // in the printed output, which the run with --no-such-option checks.
        EXPECT_EQ(*options.error, std::string("unknown option ") + unknown);
    }
    LaunchOptions options = ProcessEntry::parseArguments(
        {"kav-reader", "--allow-test-options", "TestDefaults", "TitleTypeNone", "--bundle", "/b"});
    EXPECT_FALSE(options.error);
    // Unlike --bundle and its folder, --allow-test-options is recognised but stays in the list, at
    // its own place.
    EXPECT_EQ(options.arguments,
              (common::StringList{u"kav-reader", u"--allow-test-options", u"TestDefaults", u"TitleTypeNone"}));
    // A folder given to --bundle may itself start with '-'.
    EXPECT_EQ(ProcessEntry::parseArguments({"kav-reader", "--bundle", "-odd"}).bundleFolder,
              std::filesystem::path("-odd"));
}

// The built program refuses an unknown option with the usage and a failing status, before it
// needs a display.
TEST(ProgramRunTest, AnUnknownOptionPrintsTheUsageAndFails) {
    std::error_code error;
    // The link names the running test binary, so the program is looked for in the same build
    // folder whatever the working directory is. With the error code given, a failed read yields an
    // empty path instead of an exception.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "kav-reader";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not built";
    TempDataHome home;
    const std::filesystem::path output = home.path / "run.log";
    // The quotes keep a path with spaces in one piece for the shell. The file redirection has to
    // stand before 2>&1, or the error output would go to the terminal and be missing from the log.
    const std::string command = "'" + program.string() + "' --no-such-option >'" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512. WEXITSTATUS means something only once WIFEXITED holds, hence the assertion first.
    ASSERT_TRUE(WIFEXITED(status)) << text;
    // Status 2 marks a wrong command line. A publication that cannot be opened ends with 1, so a
    // caller can tell the two apart.
    EXPECT_EQ(WEXITSTATUS(status), 2) << text;
    EXPECT_NE(text.find("kav-reader: unknown option --no-such-option"), std::string::npos) << text;
    EXPECT_NE(text.find("usage: kav-reader"), std::string::npos) << text;
}

// Keeps the bundle path from before each test and restores it afterwards. bundleResourcePath and
// runtimeAssetsUrl hand out references to process-wide values, so a folder set by one test would
// otherwise still be in force in the next.
class ProcessEntryPrepareTest : public ::testing::Test {
protected:
    void SetUp() override { savedBundle = app::Vedodurod::bundleResourcePath(); }
    // Runs even when an ASSERT has ended the test body early, which is why the restoring is done
    // here and not at the end of each test.
    void TearDown() override {
        app::Vedodurod::bundleResourcePath() = savedBundle;
        app::runtimeAssetsUrl().reset();
    }
    std::filesystem::path savedBundle;
    TempDataHome home;
};

TEST_F(ProcessEntryPrepareTest, TheAssetsFolderIsTheBundlesAndTheFlagsStartCleared) {
    const std::filesystem::path bundle = home.path / "bundle";
    std::filesystem::create_directories(bundle / "assets");
    app::Vedodurod::bundleResourcePath() = bundle;
    // The flags are raised first, so that finding them false afterwards is the work of prepare and
    // not merely their starting value.
    app::Vedodurod::appResetInProgress() = true;
    app::Vedodurod::isAnalyticsInitialized() = true;
    app::Vedodurod::isFirebaseInitialized() = true;
    platform::MemoryUserDefaults defaults;

    ASSERT_TRUE(ProcessEntry::prepare(ProcessEntry::parseArguments({"kav-reader"}), defaults,
                                      app::ProcessInformation{{}, home.path, false}));
    ASSERT_TRUE(app::runtimeAssetsUrl().has_value());
    EXPECT_EQ(*app::runtimeAssetsUrl(), bundle / "assets");
    EXPECT_EQ(app::Vedodurod::getBaseAssetsPath().toUtf8(), (bundle / "assets").string());
    EXPECT_FALSE(app::Vedodurod::appResetInProgress());
    EXPECT_FALSE(app::Vedodurod::isAnalyticsInitialized());
    EXPECT_FALSE(app::Vedodurod::isFirebaseInitialized());
}

TEST_F(ProcessEntryPrepareTest, TheLaunchLogCountsStoredKeysButNeverShowsThem) {
    // No assets folder is made under this bundle, and prepare is still expected to succeed: it is
    // the bundle folder itself that has to exist.
    app::Vedodurod::bundleResourcePath() = home.path;
    platform::MemoryUserDefaults defaults;
    // One entry has a telling name and a telling value, the other is just a further key. Together
    // they make the count of 2 expected in the log, where neither the first one's name nor its
    // value may appear.
    defaults.set(u"registered-user-id", platform::Value(u"secret-reader-id"));
    defaults.set(u"key-of-an-earlier-version", platform::Value(7));
    // The capture has to exist before prepare runs, since the lines under test are written during
    // that call.
    LogLines log;
    ASSERT_TRUE(ProcessEntry::prepare(ProcessEntry::parseArguments({"kav-reader", "TestStream"}), defaults,
                                      app::ProcessInformation{{}, home.path, false}));
    EXPECT_TRUE(log.anyContains("App launching with the following arguments: [kav-reader, TestStream]"));
    EXPECT_TRUE(log.anyContains("holds 2 keys"));
    EXPECT_FALSE(log.anyContains("secret-reader-id"));
    EXPECT_FALSE(log.anyContains("registered-user-id"));
}

TEST_F(ProcessEntryPrepareTest, ABundleWithoutResourceFolderCannotStart) {
    // The path is named but never created, which is the one difference from the cases that start.
    app::Vedodurod::bundleResourcePath() = home.path / "missing";
    platform::MemoryUserDefaults defaults;
    LogLines log;
    EXPECT_FALSE(ProcessEntry::prepare(ProcessEntry::parseArguments({"kav-reader"}), defaults,
                                       app::ProcessInformation{{}, home.path, false}));
    // A refused start leaves no assets folder behind, so later code cannot take a half-prepared
    // state for a usable one.
    EXPECT_FALSE(app::runtimeAssetsUrl().has_value());
    EXPECT_TRUE(log.anyContains("cannot start"));
}

// Runs the built program on the sample publication under the test display.
// Only a tapped plan reminder resets the notification lists (which schedules the next reminder);
// a tapped verse of the day or daily reminder only opens its passage.
TEST(ProcessEntryTest, TheProgramsDelegateHandsATappedPlanReminderToTheNotificationManager) {
    // The queue is installed by address and is a local, so it must be in place before the delegate
    // is made and be taken out again before this function returns.
    platform::ManualMainQueue queue;
    platform::setMainQueue(&queue);
    app::NotificationManager& manager = app::NotificationManager::sharedInstance();
    auto delegate = ProcessEntry::makeAppDelegate();
    struct Case {
        const char16_t* identifier;
        const char16_t* category;
        // Expected resets, 0 or 1. Each adds three to the update count, so the plan case must
        // raise it by 3 and the other two by 0.
        int resets;
    };
    for (const Case& c : {Case{u"Sample VOD 6 15", u"vod", 0}, Case{u"Sample DAILY 6 15", u"daily", 0},
                          Case{u"plan-7 PLAN 6 15", u"plan", 1}}) {
        // The manager is shared by the whole process and its count may already be above zero, so
        // only the growth within each case is compared.
        const int before = manager.updateCount();
        bool completed = false;
        // The completion is checked straight after the call without running the queue, so the
        // delegate has to call it before returning, for a reminder that resets nothing too.
        delegate->didReceive({c.identifier, c.category}, [&completed] { completed = true; });
        EXPECT_TRUE(completed);
        // A reset asks for both windows and the plan reminder.
        EXPECT_EQ(manager.updateCount() - before, 3 * c.resets) << common::String(c.category).toUtf8();
    }
    // The delegate goes while the queue is still installed, so anything its destruction does with
    // the main queue finds a live one.
    delegate.reset();
    platform::setMainQueue(nullptr);
}

TEST(ProgramRunTest, TheProgramReportsItsFirstChapterPageAndExits) {
    // Either variable will do: DISPLAY for X11 or WAYLAND_DISPLAY for Wayland.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run -a";
    if (auto missing = testenv::missingVariable("KAV_SOURCE_DIR")) GTEST_SKIP() << *missing;
    const std::filesystem::path source = testenv::sourceDir();
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "kav-reader";
    // Once a display and the sources are there, a program that is not built is a failure and not a
    // skip, so a broken build cannot pass unnoticed.
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    // The cloud plug-in beside it is loaded at start and must be made and undone once each.
    ASSERT_TRUE(std::filesystem::exists(program.parent_path() / "plugins" / "libcloudbridge.so"));

    TempDataHome home;
    const std::filesystem::path bundle = home.path / "bundle";
    std::filesystem::create_directories(bundle);
    // The program expects its publication in a folder named assets inside the bundle. A link
    // supplies that name without copying the samples.
    std::filesystem::create_directory_symlink(std::filesystem::path(source) / "samples" / "web", bundle / "assets");
    const std::filesystem::path output = home.path / "run.log";
    // Where bubblewrap cannot run, only this run switches the engine's sandbox off.
    const bool sandbox = platform::testsupport::sandboxCanRun();
    // Assignments in front of a command hold for that command alone, so the test process keeps its
    // own environment. The sandbox variable ends in a space to stay apart from the next one. The
    // others turn off GL drawing and the accessibility bridge, which a bare test display may lack.
    const std::string command = std::string(sandbox ? "" : "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 ") +
                                "GDK_DEBUG=gl-disable NO_AT_BRIDGE=1 GTK_A11Y=none '" + program.string() +
                                "' --bundle '" + bundle.string() + "' --exit-after-first-page >'" + output.string() +
                                "' 2>&1";
    // Blocks until the program ends by itself, which --exit-after-first-page brings about. The log
    // is read only after that and is therefore complete.
    const int status = std::system(command.c_str());
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("first chapter page loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("ms after process start"), std::string::npos) << text;
    EXPECT_NE(text.find("ClassName=cloudbridgeDatabase"), std::string::npos) << text;
    EXPECT_EQ(text.find("plug-in library not loaded"), std::string::npos) << text;
    // Nor does GLib or GTK tell of a caller's fault, the close included.
    EXPECT_EQ(testenv::callersFaults(text, "org.kav.reader"), std::vector<std::string>{}) << text;
    // The start-up benchmark sets the resident memory then beside its floor's.
    const auto resident = text.find("; resident ");
    // The position must be known to be valid before it is used as an offset below. The searched
    // text is 11 characters long, so adding 11 lands on the first digit; atoll stops at the first
    // character that is no digit and gives 0 if there is none.
    ASSERT_NE(resident, std::string::npos) << text;
    EXPECT_GT(std::atoll(text.c_str() + resident + 11), 0) << text;
}

// A publication that cannot be opened ends a run that waits for the first page at once, with
// the error named in the log and a failing status.
TEST(ProgramRunTest, APublicationThatCannotBeOpenedEndsTheRunWithItsError) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run -a";
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "kav-reader";
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    TempDataHome home;
    const std::filesystem::path assets = home.path / "bundle" / "assets";
    std::filesystem::create_directories(assets);
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the program starts. The space after \x04 also ends the hex escape, which would
    // otherwise take in a following hex digit.
    std::ofstream(assets / "Config.xml") << "PK\x03\x04 this is an archive, not a definition";
    const std::filesystem::path output = home.path / "run.log";
    // Where bubblewrap cannot run, only this run switches the engine's sandbox off.
    const bool sandbox = platform::testsupport::sandboxCanRun();
    const std::string command = std::string(sandbox ? "" : "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 ") +
                                "GDK_DEBUG=gl-disable NO_AT_BRIDGE=1 GTK_A11Y=none '" + program.string() +
                                "' --bundle '" + (home.path / "bundle").string() + "' --exit-after-first-page >'" +
                                output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << text;
    // The option to wait for the first page is given, but no page can ever come. The run has to
    // end with 1 instead of waiting on.
    EXPECT_EQ(WEXITSTATUS(status), 1) << text;
    // Counted from one, P is column 1, K is column 2 and the control character 0x03, which XML
    // does not allow, is column 3.
    EXPECT_NE(text.find("The app definition " + (assets / "Config.xml").string() +
                        " is not XML: Line 1 Column 3: not well-formed (invalid token)"),
              std::string::npos)
        << text;
    // The file starts like an archive, yet the report must stay with the XML error and not bring
    // up decompression.
    EXPECT_EQ(text.find("gzip"), std::string::npos) << text;
}

}  // namespace
