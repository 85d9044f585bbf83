#include "startup/AppSelectViewController.h"
#include "context/Constants.h"
#include "container/ContainerAppSupport.h"
#include "ApplicationCommon/SupportFolders.h"

#include "platform/tests/support/LocalHttpServer.h"
#include "ZipBuilder.h"
#include "../support/TempDataHome.h"

#include "common/settings/CommonPrefs.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"

#include <gtest/gtest.h>

using app::AppSelectViewController;
using Alert = AppSelectViewController::Alert;

namespace {

const std::vector<std::string> kReaderFolders = {"Audio", "Video", "Annotations", "History",
                                                 "Data", "VideoShare", "AudioShare"};

/// A container app with a previous publication, reader data and preferences in a throwaway
/// support folder, a local server for the list page's archives, and the choice screen's model.
class PublicationSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        supportFolder = *app::getSupportSubdirectoryUrl(u"");
        appAssets = supportFolder / "AppAssets";
        writeFile(appAssets / "assets" / "Config.xml", "<old/>");
        writeFile(appAssets / "assets" / "appdata.json", "{\"url\":\"old\"}");
        for (const std::string& folder : kReaderFolders) writeFile(supportFolder / folder / "note.txt", folder);
        defaults.set(common::CommonPrefs::PREF_REGISTERED_USER_ID, platform::Value(u"reader-17"));
        defaults.set(u"font-size", platform::Value(22));
        defaults.set(u"theme", platform::Value(u"Dark"));
        app::ContainerAppSupport::sharedInstance().setNeedReset(true);

        server.set("/good.zip", {200, buildZip(home.path, {{"Config.xml", "<new/>"}, {"books/01GEN.usfm", "\\id GEN"}}),
                                 {{"ETag", "\"e1\""}, {"Last-Modified", "Mon, 07 Dec 2026 08:00:00 GMT"}}});
        makeScreen(true);
    }
    void TearDown() override {
        screen.reset();
        app::ContainerAppSupport::sharedInstance().setNeedReset(false);
        platform::setMainQueue(nullptr);
    }

    void makeScreen(bool allowPlainHttp) {
        AppSelectViewController::Hooks hooks;
        hooks.isConnectedToNetwork = [this] { return online; };
        hooks.resetSharedObjects = [this] { ++sharedResets; };
        hooks.displayErrorAlert = [this](Alert alert) { alerts.push_back(alert); };
        hooks.displayInProgressPopup = [this] { ++popups; };
        hooks.dismissDownloadPopover = [this] { ++dismissals; };
        hooks.close = [this] { ++closes; };
        AppSelectViewController::Options options;
        options.appAssetsFolder = appAssets;
        options.allowPlainHttp = allowPlainHttp;
        screen = std::make_unique<AppSelectViewController>(options, hooks, defaults);
    }

    /// Runs the main queue until the download has finished (bounded wait).
    void finishDownload() {
        for (int i = 0; i < 100 && screen->isDownloadInProgress(); ++i) queue.waitAndRun(std::chrono::seconds(5));
        ASSERT_FALSE(screen->isDownloadInProgress());
    }

    void expectNothingChanged() {
        EXPECT_EQ(readFile(appAssets / "assets" / "Config.xml"), "<old/>");
        for (const std::string& folder : kReaderFolders) EXPECT_TRUE(std::filesystem::exists(supportFolder / folder)) << folder;
        EXPECT_TRUE(defaults.get(u"font-size").has_value());
        EXPECT_TRUE(app::ContainerAppSupport::sharedInstance().getNeedReset());
        EXPECT_EQ(sharedResets, 0);
        EXPECT_EQ(closes, 0);
        // No staging folder is left beside AppAssets.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(supportFolder)) {
            names.push_back(entry.path().filename().string());
        }
        for (const std::string& name : names) EXPECT_EQ(name.find("AppAssets."), std::string::npos) << name;
    }

    TempDataHome home;
    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    LocalHttpServer server;
    std::filesystem::path supportFolder;
    std::filesystem::path appAssets;
    std::unique_ptr<AppSelectViewController> screen;
    bool online = true;
    int sharedResets = 0, popups = 0, dismissals = 0, closes = 0;
    std::vector<Alert> alerts;
};

TEST_F(PublicationSwitchTest, AGoodArchiveReplacesThePublicationAndClearsTheReaderData) {
    EXPECT_EQ(screen->decidePolicy(AppSelectViewController::NavigationType::LinkActivated,
                                   common::String::fromUtf8(server.url("/good.zip"))),
              AppSelectViewController::PolicyDecision::Cancel);
    EXPECT_TRUE(screen->isDownloadInProgress());
    EXPECT_EQ(popups, 1);
    // Nothing of the old publication is touched while the download runs.
    EXPECT_EQ(readFile(appAssets / "assets" / "Config.xml"), "<old/>");
    finishDownload();

    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(readFile(appAssets / "assets" / "Config.xml"), "<new/>");
    EXPECT_EQ(readFile(appAssets / "assets" / "books" / "01GEN.usfm"), "\\id GEN");
    EXPECT_FALSE(std::filesystem::exists(appAssets / "assets.zip"));
    EXPECT_EQ(readFile(appAssets / "assets" / "appdata.json"),
              "{\"url\":\"" + server.url("/good.zip") +
                  "\",\"etag\":\"\\\"e1\\\"\",\"last-modified\":\"Mon, 07 Dec 2026 08:00:00 GMT\"}");

    for (const std::string& folder : kReaderFolders) EXPECT_FALSE(std::filesystem::exists(supportFolder / folder)) << folder;
    EXPECT_EQ(defaults.keys().size(), 1u);
    EXPECT_EQ(defaults.get(common::CommonPrefs::PREF_REGISTERED_USER_ID)->text(), common::String(u"reader-17"));
    EXPECT_EQ(sharedResets, 1);
    EXPECT_FALSE(app::ContainerAppSupport::sharedInstance().getNeedReset());
    std::size_t siblings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(supportFolder)) {
        siblings += entry.path().filename().string().rfind("AppAssets.", 0) == 0;
    }
    EXPECT_EQ(siblings, 0u);
}

// The switch is a transaction: whatever fails before the new publication is complete leaves
// the old publication, the reader's data, the preferences and the reset mark as they were.
TEST_F(PublicationSwitchTest, AFailedSwitchChangesNothing) {
    const std::string story = "In the beginning was the word, and the word was stored.";
    const std::string stored = buildZip(home.path, {{"Config.xml", story, 0, true}});
    server.set("/damaged.zip", {200, damage(stored, story), {}});
    server.set("/escape.zip", {200, buildZip(home.path, {{"Config.xml", "<x/>"}, {"../../evil.txt", "x"}}), {}});
    server.set("/nodefinition.zip", {200, buildZip(home.path, {{"readme.txt", "no app here"}}), {}});
    server.set("/notzip.zip", {200, "<html>sorry</html>", {}});
    server.set("/cut.zip", {200, stored, {}, 20});
    struct Case {
        const char* path;
        Alert alert;
    };
    const Case cases[] = {
        {"/missing.zip", Alert::DownloadError},   {"/cut.zip", Alert::DownloadError},
        {"/damaged.zip", Alert::ProcessingError}, {"/escape.zip", Alert::ProcessingError},
        {"/nodefinition.zip", Alert::ProcessingError}, {"/notzip.zip", Alert::ProcessingError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        alerts.clear();
        ASSERT_TRUE(screen->downloadFile(common::String::fromUtf8(server.url(c.path))));
        finishDownload();
        EXPECT_EQ(alerts, std::vector<Alert>{c.alert});
        expectNothingChanged();
        EXPECT_FALSE(std::filesystem::exists(home.path / "evil.txt"));
    }
}

TEST_F(PublicationSwitchTest, OfflineShowsTheConnectErrorAndTouchesNothing) {
    online = false;
    EXPECT_FALSE(screen->downloadFile(common::String::fromUtf8(server.url("/good.zip"))));
    EXPECT_EQ(alerts, std::vector<Alert>{Alert::ConnectError});
    EXPECT_FALSE(screen->isDownloadInProgress());
    EXPECT_EQ(popups, 0);
    expectNothingChanged();
}

TEST_F(PublicationSwitchTest, PlainHttpArchivesAreRefusedUnlessAllowed) {
    makeScreen(false);
    ASSERT_TRUE(screen->downloadFile(common::String::fromUtf8(server.url("/good.zip"))));
    finishDownload();
    EXPECT_EQ(alerts, std::vector<Alert>{Alert::DownloadError});
    expectNothingChanged();
}

TEST_F(PublicationSwitchTest, WithoutTheResetMarkTheReaderDataStays) {
    app::ContainerAppSupport::sharedInstance().setNeedReset(false);
    ASSERT_TRUE(screen->downloadFile(common::String::fromUtf8(server.url("/good.zip"))));
    // A second archive link while the first is under way is ignored.
    EXPECT_FALSE(screen->downloadFile(common::String::fromUtf8(server.url("/good.zip"))));
    finishDownload();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(readFile(appAssets / "assets" / "Config.xml"), "<new/>");
    EXPECT_EQ(sharedResets, 0);
    EXPECT_TRUE(defaults.get(u"font-size").has_value());
    for (const std::string& folder : kReaderFolders) EXPECT_TRUE(std::filesystem::exists(supportFolder / folder));
}

TEST_F(PublicationSwitchTest, ClosingTheScreenDuringADownloadLeavesNoFolderBehind) {
    server.set("/slow.zip", {200, std::string(4000000, 's'), {}});
    ASSERT_TRUE(screen->downloadFile(common::String::fromUtf8(server.url("/slow.zip"))));
    screen.reset();
    queue.runPending();
    expectNothingChanged();
}

}  // namespace
