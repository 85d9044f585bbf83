// Shows the choice screen in a real window over a local list page: run under `xvfb-run -a`;
// skips without a display.
#include "startup/AppSelectScreen.h"
#include "container/ContainerAppSupport.h"

#include "platform/tests/support/LocalHttpServer.h"
#include "ZipBuilder.h"
#include "../support/TempDataHome.h"

#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"

#include "platform/testing/WindowTestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

using app::AppSelectScreen;

namespace {

class ChoiceWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        platform::setMainQueue(&queue);
        app::ContainerAppSupport::sharedInstance().setNeedReset(false);
    }
    void TearDown() override {
        if (!sDisplay) return;
        window.reset();
        host.reset();
        screen.reset();
        queue.runPending();
        platform::setMainQueue(nullptr);
    }

    /// Runs the window's loop and the app's queue until the condition holds (bounded).
    bool settle(const std::function<bool()>& done, int timeoutMilliseconds = 20000) {
        return platform::GtkScreenWindow::processEventsUntil(
            [&] {
                queue.runPending();
                return done();
            },
            timeoutMilliseconds);
    }

    /// Runs the script in the page and waits for its JSON answer (none on failure or time-out).
    std::optional<std::string> run(const char16_t* script) {
        std::optional<std::string> answer;
        bool finished = false;
        screen->webView()->evaluateScript(script, [&](const platform::ScriptResult& result) {
            finished = true;
            if (result.ok() && result.json) answer = result.json->toUtf8();
        });
        settle([&] { return finished; });
        return answer;
    }

    void open() {
        AppSelectScreen::Options options;
        const std::string list = server.url("/list.html");
        options.infoValue = [list](const common::String& key) -> std::optional<platform::Value> {
            if (key != u"ContainerAppUrl") return std::nullopt;
            return platform::Value(common::String::fromUtf8(list));
        };
        options.model.appAssetsFolder = home.path / "AppAssets";
        options.model.allowPlainHttp = true;
        options.hooks.isConnectedToNetwork = [this] {
            ++networkTests;
            return true;
        };
        options.hooks.resetSharedObjects = [] {};
        options.defaults = &defaults;
        screen = std::make_shared<AppSelectScreen>(options);
        auto navigation = std::make_shared<platform::NavigationController>();
        navigation->setViewControllers({screen}, false);
        host = std::make_shared<platform::Screen>();
        window = std::make_unique<platform::GtkScreenWindow>(host);
        window->show();
        host->present(navigation, false);
        queue.runPending();
    }

    static bool sDisplay;
    TempDataHome home;
    LocalHttpServer server;
    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<platform::Screen> host;
    std::shared_ptr<AppSelectScreen> screen;
    std::unique_ptr<platform::GtkScreenWindow> window;
    int networkTests = 0;
};
bool ChoiceWindowTest::sDisplay = false;

TEST_F(ChoiceWindowTest, AClickedArchiveLinkSwitchesAndClosesOtherLinksAreRefused) {
    const std::string archive = server.url("/pub.zip");
    LocalHttpServer::Response page;
    page.headers["Content-Type"] = "text/html; charset=utf-8";
    page.body = "<html><body>"
                "<a id='pub' href='" + archive + "'>Publication</a>"
                "<a id='js' href='javascript:void(0)'>script</a>"
                "<a id='other' href='x-other:thing'>other</a>"
                "</body></html>";
    server.set("/list.html", page);
    LocalHttpServer::Response zip;
    zip.headers["Content-Type"] = "application/zip";
    zip.headers["ETag"] = "\"v1\"";
    zip.body = buildZip(home.path, {{"Config.xml", "<new/>"}, {"books/01GEN.usfm", "\\id GEN"}});
    server.set("/pub.zip", zip);

    open();
    ASSERT_NE(screen->webView(), nullptr);
    ASSERT_TRUE(settle([&] { return run(u"document.getElementById('pub') !== null") == std::optional<std::string>("true"); }))
        << "the list page did not load";
    const common::String listUrl = screen->webView()->currentUrl();
    EXPECT_EQ(listUrl.toUtf8(), server.url("/list.html"));

    // Links that are neither pages nor archives go nowhere and start nothing.
    for (const char16_t* script : {u"document.getElementById('js').click()", u"document.getElementById('other').click()"}) {
        run(script);
        platform::GtkScreenWindow::processEvents(200);
        queue.runPending();
        EXPECT_EQ(networkTests, 0);
        EXPECT_EQ(screen->webView()->currentUrl(), listUrl);
        EXPECT_EQ(run(u"document.getElementById('pub') !== null"), std::optional<std::string>("true"));
    }

    // The archive link: the download runs, the publication is put in place and the screen closes.
    run(u"document.getElementById('pub').click()");
    ASSERT_TRUE(settle([&] { return host->presentedScreen() == nullptr; }))
        << "the screen did not close; network tests " << networkTests << ", downloading "
        << screen->model().isDownloadInProgress();
    EXPECT_EQ(networkTests, 1);
    EXPECT_EQ(readFile(home.path / "AppAssets" / "assets" / "Config.xml"), "<new/>");
    EXPECT_TRUE(std::filesystem::exists(home.path / "AppAssets" / "assets" / "appdata.json"));
    EXPECT_FALSE(std::filesystem::exists(home.path / "AppAssets" / "assets.zip"));
}

}  // namespace
