// Shows the choice screen in a real window over a local list page: run under `xvfb-run -a`;
// skips without a display.
#include "startup/AppSelectScreen.h"
#include "container/ContainerAppSupport.h"
#include "Downloads/AppDownloadProgressViewController.h"
#include "Downloads/DownloadManager.h"

#include "platform/tests/support/LocalHttpServer.h"
#include "ZipBuilder.h"
#include "../support/TempDataHome.h"

#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"

#include "platform/testing/WindowTestDisplay.h"
#include "../support/WidgetPicture.h"

#include <gtest/gtest.h>

#include <chrono>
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
        screen.reset();  // its archive fetch is cancelled: its transfer ends off the main thread
        app::DownloadManager::sharedInstance().waitUntilIdle(std::chrono::seconds(10));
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
    EXPECT_EQ(screen->progressScreen(), nullptr) << "the progress screen stays after the download";
    EXPECT_EQ(readFile(home.path / "AppAssets" / "assets" / "Config.xml"), "<new/>");
    EXPECT_TRUE(std::filesystem::exists(home.path / "AppAssets" / "assets" / "appdata.json"));
    EXPECT_FALSE(std::filesystem::exists(home.path / "AppAssets" / "assets.zip"));
}

/// The text of the label of that name inside the widget, or nothing.
std::optional<std::string> labelText(GtkWidget* widget, const char* name) {
    if (g_strcmp0(gtk_widget_get_name(widget), name) == 0 && GTK_IS_LABEL(widget)) {
        return std::string(gtk_label_get_text(GTK_LABEL(widget)));
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (auto text = labelText(child, name)) return text;
    }
    return std::nullopt;
}

TEST_F(ChoiceWindowTest, AnArchiveHalfwayShowsItsProgressInAPopoverUnderTheBar) {
    const std::string archive = server.url("/pub.zip");
    LocalHttpServer::Response page;
    page.headers["Content-Type"] = "text/html; charset=utf-8";
    page.body = "<html><body><a id='pub' href='" + archive + "'>Publication</a></body></html>";
    server.set("/list.html", page);
    // Half the archive under its whole length, then nothing more: the download stays at 50 %.
    LocalHttpServer::Response zip;
    zip.body = std::string(4096, 'z');
    zip.headers["Content-Type"] = "application/zip";
    zip.headers["Content-Length"] = std::to_string(zip.body.size());
    zip.cutAfter = 2048;
    LocalHttpServer::Timing stalled;
    stalled.stall = true;
    server.set("/pub.zip", zip, stalled);

    open();
    ASSERT_TRUE(settle([&] { return run(u"document.getElementById('pub') !== null") == std::optional<std::string>("true"); }))
        << "the list page did not load";
    run(u"document.getElementById('pub').click()");
    ASSERT_TRUE(settle([&] { return screen->progressScreen() != nullptr; })) << "no progress screen";
    auto shown = screen->progressScreen();
    EXPECT_EQ(screen->presentedScreen(), shown);
    auto* content = static_cast<GtkWidget*>(shown->nativeContentWidget());
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(settle([&] {
        return gtk_widget_get_mapped(content) && labelText(content, "appDownloadProgressPercent") == std::optional<std::string>("50%");
    })) << "the popover shows " << labelText(content, "appDownloadProgressPercent").value_or("nothing");
    EXPECT_EQ(labelText(content, "appDownloadProgressPart"), std::optional<std::string>("50/100"));
    EXPECT_EQ(labelText(content, "appDownloadProgressTitle"),
              std::optional<std::string>(app::ContainerAppSupport::sharedInstance().getDownloadingAppString().toUtf8()));
    // The popover hangs from the window's top edge, its arrow pointing up.
    GtkWidget* popover = GTK_WIDGET(gtk_widget_get_native(content));
    ASSERT_TRUE(GTK_IS_POPOVER(popover));
    EXPECT_EQ(gtk_popover_get_position(GTK_POPOVER(popover)), GTK_POS_BOTTOM);
    // This test loads no container strings: the picture gets a title of its own, shown with the
    // next progress value as the screen draws titles.
    shown->progressTitle = u"Downloading the publication";
    shown->setProgress(shown->progress());
    EXPECT_EQ(labelText(content, "appDownloadProgressTitle"), std::optional<std::string>("Downloading the publication"));
    GdkTexture* drawn = readerpages::waitForWindowPicture(popover, [](GdkTexture*) { return true; });
    if (drawn) g_object_unref(drawn);
    readerpages::saveWindowPicture(popover, "app-download-progress.png");
    // Closing the window's screen leaves the transfer to end with the screen (its worker is
    // cancelled and joined as the screen goes).
}

}  // namespace
