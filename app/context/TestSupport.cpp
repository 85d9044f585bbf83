/*
 * Turns launch arguments and environment variables into a prepared application state.
 * ProcessInformation::current captures the environment and working folder; setTestEnvironment
 * combines them with the arguments and checks one gate before the steps that delete data. Those
 * steps work on state outside the object: the standard user defaults, the support folders and
 * runtimeAssetsUrl. The object itself keeps just the values its getters return. Code that reads
 * runtimeAssetsUrl sees a copied publication only after setTestEnvironment has run. The mutex
 * guards the shared slot, not the fields of the instance in it.
 */
#include "app/context/TestSupport.h"

#include "app/ApplicationCommon/Helpers/CommonConstants.h"
#include "app/ApplicationCommon/SupportFolders.h"
#include "app/context/Constants.h"
#include "app/context/Vedodurod.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "platform/core/UserDefaults.h"
#include "rizezivor/config/RizezivorPrefs.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace app {

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns a reference so that resetSharedInstance can assign to the slot; callers hold sharedMutex
// while they use it.
std::shared_ptr<TestSupport>& sharedSlot() {
    static std::shared_ptr<TestSupport> instance;
    return instance;
}

bool hasArgument(const common::StringList& arguments, const common::String& name) {
    // Compares whole arguments, so "TestDefaults=1" does not count as "TestDefaults".
    return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
}

// The message with "%{public}@" replaced by the error's description. The description names no
// path, so no private folder name reaches the log.
std::string withError(std::string message, const std::error_code& error) {
    const std::string placeholder = "%{public}@";
    const auto at = message.find(placeholder);
    // A message without the placeholder is dropped and the error description alone is returned.
    if (at == std::string::npos) return error.message();
    return message.replace(at, placeholder.size(), error.message());
}

// Gets the support folder (created when missing, as the folder helper does) and removes it with
// its contents; a failure is logged with the message and the error.
void removeSupportFolder(const common::String& name, const std::string& message, bool excludeFromBackup = false) {
    const auto folder = getCreateSupportDirectory(name, excludeFromBackup);
    if (!folder) return;
    std::error_code error;
    // The error_code overload reports failure through error instead of throwing, so a folder that
    // resists removal does not stop the launch.
    std::filesystem::remove_all(*folder, error);
    if (error) KAV_LOG_WARNING(withError(message, error));
}

void synchronizeDefaults() {
    if (!platform::standardUserDefaults().synchronize()) {
        KAV_LOG_WARNING("the user defaults could not be written to storage");
    }
}

} // namespace

ProcessInformation ProcessInformation::current(bool testBuild) {
    ProcessInformation process;
    // The environment array ends with a null pointer; the first test also covers a null array.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // Splits at the first equals sign, so "A=b=c" gives the name "A" and the value "b=c".
        // Should a name occur twice, emplace keeps the first entry.
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        process.environment.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    std::error_code error;
    // On failure the path is empty, and a relative LOAD_APPDATA path joined to it stays relative.
    process.baseFolder = std::filesystem::current_path(error);
    process.testBuild = testBuild;
    return process;
}

TestSupport::TestSupport() = default;

TestSupport::~TestSupport() = default;

void TestSupport::setAllowContents(bool allow) {
    mAllowContents = allow;
}

void TestSupport::setContentsTitleType(const common::String& titleType) {
    mContentsTitleType = titleType;
}

void TestSupport::setShowArrow(bool show) {
    mShowArrow = show;
}

void TestSupport::setTestRun(bool testRun) {
    mTestRun = testRun;
}

bool TestSupport::allowContents() const {
    return mAllowContents;
}

bool TestSupport::showArrow() const {
    return mShowArrow;
}

common::String TestSupport::contentsTitleType() const {
    return mContentsTitleType;
}

bool TestSupport::isTestRun() const {
    return mTestRun;
}

void TestSupport::setTestEnvironment(const common::StringList& arguments, const ProcessInformation& process) {
    // One gate serves LOAD_APPDATA, UNIT_TEST and TestDefaults. The contents, arrow and title
    // options further down just set fields and are obeyed without it.
    const bool allowTestOptions = process.testBuild || hasArgument(arguments, AllowTestOptionsArgument);
    const auto variable = [&](const std::string& name) { return process.environment.find(name); };
    const auto end = process.environment.end();

    if (const auto appData = variable(LoadAppDataVariable); appData != end) {
        if (allowTestOptions) {
            loadAppData(appData->second, process);
        } else {
            KAV_LOG_WARNING("LOAD_APPDATA ignored: not a test build and no " + AllowTestOptionsArgument.toUtf8() +
                            " argument");
        }
    }
    if (variable(UnitTestVariable) != end) {
        if (allowTestOptions) {
            removePrefsAndDirs();
            // Set after the clean-up. Unlike the other two gated options, UNIT_TEST leaves
            // mTestRun as it is.
            platform::standardUserDefaults().set(CommonConstants::ThemeKey, platform::Value(u"Normal"));
        } else {
            KAV_LOG_WARNING("UNIT_TEST ignored: not a test build and no " + AllowTestOptionsArgument.toUtf8() +
                            " argument");
        }
    }
    // The test defaults also delete the reader's data folders: gated like the variables.
    if (hasArgument(arguments, TestDefaultsArgument)) {
        if (allowTestOptions) {
            applyTestDefaults(arguments);
        } else {
            KAV_LOG_WARNING(TestDefaultsArgument.toUtf8() + " ignored: not a test build and no " +
                            AllowTestOptionsArgument.toUtf8() + " argument");
        }
    }
    // Must follow applyTestDefaults, which turns contents off: TestDefaults alone ends with false,
    // TestDefaults together with TestContents ends with true.
    if (hasArgument(arguments, TestContentsArgument)) mAllowContents = true;
    if (hasArgument(arguments, TestNoArrowArgument)) mShowArrow = false;

    // The first match wins, so TitleTypeNone beats the other two when several are given. With none
    // of them the current title type stays.
    if (hasArgument(arguments, TitleTypeNoneArgument)) {
        mContentsTitleType = u"none";
    } else if (hasArgument(arguments, TitleTypeAppNameArgument)) {
        mContentsTitleType = u"app-name";
    } else if (hasArgument(arguments, TitleTypeScreenArgument)) {
        mContentsTitleType = u"screen";
    }
}

void TestSupport::loadAppData(const std::string& folder, const ProcessInformation& process) {
    KAV_LOG_INFO("LOAD_APPDATA set");
    // Set before the copy, so the launch counts as prepared even when copying fails.
    mTestRun = true;
    std::filesystem::path source(folder);
    // With the base folder "/work", "data/app" becomes "/work/data/app"; an absolute path is used
    // unchanged.
    if (source.is_relative()) source = process.baseFolder / source;

    removeSupportFolder(Constants::TestAssetsFolderName, "Main: Error on application support directory %{public}@",
                        true);
    const auto copy = removeAndCopyDirectoryToSupport(Constants::TestAssetsFolderName, dataFolderName(), source);
    // When the copy yields nothing, the method returns before touching runtimeAssetsUrl, so the
    // assets folder chosen earlier stays in force.
    if (!copy) {
        std::cout << "TEST SETUP FAILURE: failed to copy assets" << std::endl;
        return;
    }
    // The app now loads the copied publication.
    runtimeAssetsUrl() = *copy;
}

void TestSupport::applyTestDefaults(const common::StringList& arguments) {
    mTestRun = true;
    mAllowContents = false;

    platform::UserDefaults& defaults = platform::standardUserDefaults();
    // The first four values are stored as numbers; the switches and the audio speed are stored as
    // texts, such as "true" and "1.0".
    defaults.set(Constants::BookNumberKey, platform::Value(2));
    defaults.set(Constants::ChapterNumberKey, platform::Value(1));
    defaults.set(Constants::FontSizeKey, platform::Value(20));
    defaults.set(Constants::LineHeight, platform::Value(120));
    defaults.set(Constants::AudioDownloadKey, platform::Value(u"prompt"));
    defaults.set(Constants::BookSelectionKey, platform::Value(u"list"));
    defaults.set(Constants::ShowVerseNumbersKey, platform::Value(u"true"));
    defaults.set(Constants::ShowVerseSelector, platform::Value(u"false"));
    defaults.set(Constants::VerseLayoutKey, platform::Value(u"paragraphs"));
    defaults.set(CommonConstants::ThemeKey, platform::Value(u"Normal"));
    defaults.set(CommonConstants::AppLayoutDirection, platform::Value(u"ltr"));
    defaults.set(CommonConstants::InterfaceLanguage, platform::Value(u"en"));
    defaults.set(rizezivor::RizezivorPrefs::PREF_AUDIO_SPEED, platform::Value(u"1.0"));
    defaults.set(common::CommonPrefs::PREF_AUDIO_DOWNLOAD_MODE, platform::Value(Constants::DM_ALWAYS_PROMPT));

    if (hasArgument(arguments, TestOnboardingArgument)) {
        // Removes the key rather than storing "false", so the store holds no completed mark at
        // all.
        defaults.remove(common::CommonPrefs::PREF_ONBOARDING_COMPLETED);
    } else {
        defaults.set(common::CommonPrefs::PREF_ONBOARDING_COMPLETED, platform::Value(u"true"));
    }
    defaults.set(CommonConstants::AudioAccessMethod,
                 platform::Value(hasArgument(arguments, TestStreamArgument) ? u"stream" : u"download"));

    // Writes the values above before the clean-up starts; removePrefsAndDirs then removes the
    // layout keys and writes the store again.
    synchronizeDefaults();
    removePrefsAndDirs();
}

// Does not check the gate itself: that happens in setTestEnvironment, so a direct call deletes at
// once.
void TestSupport::removePrefsAndDirs() {
    clearLayoutPrefs();
    struct Folder {
        // Refers to the constant instead of copying it, which is enough because the table lives
        // only during this call.
        const common::String& name;
        const char* message;
    };
    const Folder folders[] = {
        {Constants::AudioDirectory, "Main: Error on application support directory %{public}@"},
        {Constants::AnnotationsDirectory, "Main: Error on annotations support directory %{public}@"},
        {Constants::HistoryDirectory, "Main: Error on history support directory %{public}@"},
        {Constants::DataDirectory, "%{public}@"},
        {Constants::AnalyticsDirectory, "Main: Error on analytics support directory %{public}@"},
        {Constants::VideoDirectory, "Main: Error on video support directory %{public}@"},
        {Constants::VideoShareDirectory, "Main: Error on video share support directory %{public}@"},
        {Constants::AudioShareDirectory, "Main: Error on audio share support directory %{public}@"},
        {Constants::YouVersionBiblesDirectory, "Main: Error on you version share support directory %{public}@"},
    };
    // Each failure is handled inside removeSupportFolder. For the data folder the message is just
    // the placeholder, so its log line is the bare error description.
    for (const Folder& folder : folders) removeSupportFolder(folder.name, folder.message);
}

std::shared_ptr<TestSupport> TestSupport::sharedInstance() {
    // Held across both the check and the creation, so two threads asking first cannot make two
    // instances.
    std::lock_guard lock(sharedMutex());
    auto& instance = sharedSlot();
    if (!instance) instance = std::make_shared<TestSupport>();
    return instance;
}

void TestSupport::resetSharedInstance() {
    auto fresh = std::make_shared<TestSupport>();
    std::lock_guard lock(sharedMutex());
    // Callers that still hold the old instance keep a valid object, but its flags are no longer
    // those sharedInstance returns.
    sharedSlot() = std::move(fresh);
}

void TestSupport::clearLayoutPrefs() {
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    // Walks pointers to the key constants, so no strings are copied; a new key to clear needs only
    // an entry here.
    for (const common::String* key :
         {&Constants::LastLayout, &Constants::VerseByVerseID1, &Constants::VerseByVerseID2, &Constants::VerseByVerseID3,
          &Constants::TwoPaneID1, &Constants::TwoPaneID2, &Constants::BookCollectionKey, &AnalyticsDeviceIdKey}) {
        defaults.remove(*key);
    }
    synchronizeDefaults();
}

} // namespace app
