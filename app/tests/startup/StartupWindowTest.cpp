// The start-up screen in a real window: run under `xvfb-run -a`; skips without a display.
#include "startup/StartupViewController.h"

#include "container/ContainerAppSupport.h"
#include "onboarding/OnboardingScreenViewController.h"
#include "interfaces/PageLoading.h"
#include "context/PublicationLoadError.h"
#include "context/Vedodurod.h"
#include "platform/web/WebKitWebView.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "../support/ScopedDefaults.h"
#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs the start-up screen in a GTK window. The events come from the real toolkit, while calls
// scheduled on the main queue stay with the manual queue.
class StartupWindowTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first test. The environment has to be in place before
    // `GtkScreenWindow::initialize` starts the toolkit, so that call comes last.
    static void SetUpTestSuite() {
        // The final 0 keeps a value that the caller has already set; the 1 further down replaces
        // it.
        setenv("GDK_DEBUG", "gl-disable", 0);
        if (!platform::testsupport::accessibilityBusRunning()) setenv("GTK_A11Y", "none", 0);
        // Where bubblewrap cannot run, only this test program turns the engine's sandbox off.
        if (std::system("bwrap --ro-bind / / --unshare-all true >/dev/null 2>&1") != 0) {
            setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
        }
        // The toolkit is started only if a display variable is set; otherwise the flag stays false
        // and each test skips itself.
        sDisplay = (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && platform::GtkScreenWindow::initialize();
    }
    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        platform::setMainQueue(&queue);
        app::ContainerAppSupport::sharedInstance().setContainerApp(false);
    }
    void TearDown() override {
        // GoogleTest calls `TearDown` even after a skip in `SetUp`. In that case nothing was
        // installed, so there is nothing to undo.
        if (!sDisplay) return;
        app::ContainerAppSupport::sharedInstance().setContainerApp(false);
        app::runtimeAssetsUrl().reset();
        platform::setMainQueue(nullptr);
    }
    static bool sDisplay;
    platform::ManualMainQueue queue;
    ScopedDefaults defaults;
    TempDataHome home;
};
bool StartupWindowTest::sDisplay = false;

TEST_F(StartupWindowTest, LoadingWaitsUntilTheSplashHasBeenDrawn) {
    int loads = 0;
    int readingScreens = 0;
    app::StartupViewController::Hooks hooks;
    hooks.infoValue = [](const common::String&) { return std::optional<platform::Value>(); };
    hooks.loadContext = [&] { ++loads; };
    // No splash time, so the drawing of the splash is the one thing the load has to wait for, and
    // the reading screen follows in the same pass.
    hooks.splashDuration = [] { return 0; };
    hooks.onboardingScreenCount = [] { return 0; };
    hooks.makeReadingScreen = [&]() -> std::shared_ptr<platform::Screen> {
        ++readingScreens;
        return std::make_shared<platform::Screen>();
    };
    // The hooks refer to the local counters, which are declared earlier and so outlive both the
    // screen and the window.
    auto startup = std::make_shared<app::StartupViewController>(std::move(hooks));
    platform::GtkScreenWindow window(startup);
    EXPECT_EQ(loads, 0) << "the pass ran before the splash was drawn";
    window.show();
    // Works through toolkit events until the load has run. Drawing happens in these events, which
    // is why the count was still 0 after the window had merely been made.
    EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return loads == 1; }));
    EXPECT_EQ(readingScreens, 1);
    EXPECT_NE(startup->presentedScreen(), nullptr);
}

TEST_F(StartupWindowTest, AnErrorReplacesTheSplashAndTheWindowTakesThePublicationsName) {
    struct Case {
        bool fails;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.fails ? "fails" : "loads");
        bool loaded = false;
        app::StartupViewController::Hooks hooks;
        hooks.infoValue = [](const common::String&) { return std::optional<platform::Value>(); };
        hooks.loadContext = [&] {
            // Set before the throw, so that the wait below ends in the failing case too.
            loaded = true;
            if (c.fails) throw app::PublicationLoadError("/p/Config.xml", "The app definition /p/Config.xml is empty.");
        };
        // Long enough to keep the start on the splash. The manual queue is not advanced in this
        // test, so the window's content can be looked at without a reading screen over it.
        hooks.splashDuration = [] { return 60000; };
        hooks.onboardingScreenCount = [] { return 0; };
        hooks.publicationName = [] { return common::String(u"WEB Sample"); };
        auto startup = std::make_shared<app::StartupViewController>(std::move(hooks));
        platform::GtkScreenWindow window(startup);
        window.show();
        ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return loaded; }));
        auto* root = static_cast<GtkWidget*>(startup->nativeContentWidget());
        // The first child of the content is what the reader sees: the error label after a failure,
        // the splash otherwise.
        GtkWidget* shown = gtk_widget_get_first_child(root);
        ASSERT_NE(shown, nullptr);
        GtkWindow* native = GTK_WINDOW(window.nativeWindow());
        if (c.fails) {
            ASSERT_TRUE(GTK_IS_LABEL(shown)) << "the window must not stay blank";
            EXPECT_STREQ(gtk_widget_get_name(shown), "startupError");
            EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(shown)), "The app definition /p/Config.xml is empty.");
            EXPECT_TRUE(gtk_widget_get_visible(shown));
            // A window without a title gives a null pointer, which must not reach the
            // `std::string` constructor. A publication that failed to load must not lend the
            // window its name.
            EXPECT_NE(gtk_window_get_title(native) ? std::string(gtk_window_get_title(native)) : "", "WEB Sample");
        } else {
            // The name is compared only if the widget is a label, so another kind of widget passes
            // at once.
            EXPECT_FALSE(GTK_IS_LABEL(shown) && std::string(gtk_widget_get_name(shown)) == "startupError");
            ASSERT_NE(gtk_window_get_title(native), nullptr);
            EXPECT_STREQ(gtk_window_get_title(native), "WEB Sample");
        }
    }
}

TEST_F(StartupWindowTest, AContainerAppsOnboardingPageFileIsGoneOnceThePageHasLoaded) {
    app::ContainerAppSupport::sharedInstance().setContainerApp(true);
    auto folder = app::pageFileFolder();
    ASSERT_TRUE(folder.has_value());
    // Read access to the folder is granted before the page is made, because the web view has to
    // load a file written there.
    ASSERT_TRUE(platform::WebKitWebView::allowReadAccess(folder->string()));
    app::runtimeAssetsUrl() = *folder;
    // The writer is shared by all onboarding pages of the process, so it is set before the page
    // exists and emptied again at the end of the test.
    app::OnboardingScreenViewController::setHtmlWriter(
        [](int, const auto&) { return common::String(u"<html><body><p>Welcome</p></body></html>"); });

    auto page = std::make_shared<app::OnboardingScreenViewController>();
    platform::GtkScreenWindow window(page);
    window.show();
    // Copied while the file is still in use: the page clears its name once it has loaded, and the
    // last check needs the name to look for the file.
    const common::String written = page->htmlFileName();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(*folder / written.toUtf8()));
    // The cleared name is the sign that loading has finished. The wait gets a limit of its own,
    // 20000, as a real web view has to load the page.
    EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return page->htmlFileName().isEmpty(); }, 20000));
    EXPECT_FALSE(std::filesystem::exists(*folder / written.toUtf8()));
    app::OnboardingScreenViewController::setHtmlWriter({});
}

}  // namespace
