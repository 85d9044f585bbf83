#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// True in a program built with the compile definition KAV_TEST_BUILD (the test programs). A macro,
// so that it answers for the program that uses it, not for the app library, which both share.
#ifdef KAV_TEST_BUILD
#define KAV_IS_TEST_BUILD true
#else
#define KAV_IS_TEST_BUILD false
#endif

namespace app {

/// What the process entry knows of the process besides its arguments.
struct ProcessInformation {
    /// The environment variables, by name.
    std::map<std::string, std::string> environment;
    /// The folder against which a relative LOAD_APPDATA path is resolved.
    std::filesystem::path baseFolder;
    /// Whether the program is a test build: only then, or with the argument
    /// TestSupport::AllowTestOptionsArgument, are the options that wipe data or grant
    /// permission obeyed.
    bool testBuild = false;

    /// This process: its environment and working folder; the caller passes KAV_IS_TEST_BUILD.
    static ProcessInformation current(bool testBuild);
};

/// The launch options: prepare a known state before the app runs (a publication copied in, a
/// clean slate of preferences and data folders, fixed reading preferences) and keep flags that
/// other parts read for the rest of the process. One shared instance; main thread only.
///
/// The environment options are inherited by everything a desktop session starts, so the two that
/// delete the reader's data or make the app report notification permission without asking
/// (UNIT_TEST, LOAD_APPDATA) are obeyed only by a test build or when the launch arguments also
/// hold AllowTestOptionsArgument; otherwise they are ignored with a log line.
class TestSupport {
public:
    // Environment options.
    inline static const std::string LoadAppDataVariable{"LOAD_APPDATA"};
    inline static const std::string UnitTestVariable{"UNIT_TEST"};
    // Argument options.
    inline static const common::String TestDefaultsArgument{u"TestDefaults"};
    inline static const common::String TestOnboardingArgument{u"TestOnboarding"};
    inline static const common::String TestStreamArgument{u"TestStream"};
    inline static const common::String TestContentsArgument{u"TestContents"};
    inline static const common::String TestNoArrowArgument{u"TestNoArrow"};
    inline static const common::String TitleTypeNoneArgument{u"TitleTypeNone"};
    inline static const common::String TitleTypeAppNameArgument{u"TitleTypeAppName"};
    inline static const common::String TitleTypeScreenArgument{u"TitleTypeScreen"};
    /// Lets a program that is not a test build obey UNIT_TEST and LOAD_APPDATA.
    inline static const common::String AllowTestOptionsArgument{u"--allow-test-options"};
    /// A stored device identifier of the analytics digest, cleared with the layout preferences.
    inline static const common::String AnalyticsDeviceIdKey{u"S3_ANALYTICS_s31_DEVICE_ID"};

    TestSupport();
    virtual ~TestSupport();

    TestSupport(const TestSupport&) = delete;
    TestSupport& operator=(const TestSupport&) = delete;

    virtual void setAllowContents(bool allow);
    virtual void setContentsTitleType(const common::String& titleType);
    virtual void setShowArrow(bool show);
    virtual void setTestRun(bool testRun);

    /// Whether the contents (home) screen may be used.
    virtual bool allowContents() const;
    virtual bool showArrow() const;
    /// The title type the contents screen gets in a prepared launch: "custom", "none",
    /// "app-name" or "screen".
    virtual common::String contentsTitleType() const;
    /// The launch is a prepared one (LOAD_APPDATA or TestDefaults).
    virtual bool isTestRun() const;

    /// Evaluates every option once, in order: LOAD_APPDATA, UNIT_TEST, TestDefaults (with
    /// TestOnboarding and TestStream), TestContents, TestNoArrow, the title types. An argument
    /// option is present when one argument equals its name; an environment option when the
    /// variable is set, whatever its value.
    virtual void setTestEnvironment(const common::StringList& arguments, const ProcessInformation& process);
    /// Clears the layout preferences and removes the app's data folders; a folder that cannot be
    /// removed is logged and the next one follows.
    virtual void removePrefsAndDirs();

    /// The shared instance, made on first use.
    static std::shared_ptr<TestSupport> sharedInstance();
    /// Replaces the shared instance with a fresh one.
    static void resetSharedInstance();
    /// Removes the stored layout and collection choices and writes the store at once.
    static void clearLayoutPrefs();

private:
    void loadAppData(const std::string& folder, const ProcessInformation& process);
    void applyTestDefaults(const common::StringList& arguments);

    bool mAllowContents = true;
    common::String mContentsTitleType{u"custom"};
    bool mShowArrow = true;
    bool mTestRun = false;
};

} // namespace app
