// The reader's input over a web view, sent through the display server (xdotool): wheel notches,
// a press held and let go, and a scrolling key reach the view's scroll-input handler, while the
// engine still scrolls the page. Run under `xvfb-run -a`; skips without a display or xdotool.
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/DisplayDriver.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

/// A screen that shows one web view and takes no gesture itself.
class WebViewScreen : public Screen {
public:
    void* nativeContentWidget() override { return widgetOf(view); }
    WebKitWebView view;
};

// Turns an input into a word, so that a failed comparison prints a readable list. The question
// mark is reached only by a value outside the four enumerators.
const char* inputName(ScrollInput input) {
    switch (input) {
        case ScrollInput::HoldBegan: return "hold";
        case ScrollInput::HoldEnded: return "let-go";
        case ScrollInput::FlingEnded: return "fling";
        case ScrollInput::Nudge: return "nudge";
    }
    return "?";
}

// Shows a long page in a real window and records in got, in order, each input the view reports.
// Tests send input through driver, then pump GTK events until got or the page's own state shows
// the effect.
class WebViewScrollInputWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sDisplay = testsupport::prepareWindowTestDisplay(); }

    void SetUp() override {
        if (auto missing = testsupport::inputWindowTestUnavailable(sDisplay)) GTEST_SKIP() << *missing;
        // Installed before the screen is made and taken away after it is destroyed, so the view
        // has this queue for its whole life.
        setMainQueue(&queue);
        screen = std::make_shared<WebViewScreen>();
        screen->view.setScrollInputHandler([this](ScrollInput input) { got.push_back(inputName(input)); });
        // 200 paragraphs make the page taller than the window, which leaves room to scroll. The
        // body counts clicks in window.clicks for the test to read back.
        std::string page = "<!DOCTYPE html><html><body style='margin:0' onclick='window.clicks = (window.clicks || 0) + 1'>";
        for (int i = 1; i <= 200; ++i) page += "<p id='" + std::to_string(i) + "'>Line " + std::to_string(i) + "</p>";
        page += "</body></html>";
        bool loaded = false;
        // Set before the load starts, so that its end cannot be missed.
        screen->view.setLoadFinished([&] { loaded = true; });
        screen->view.loadHtml(common::String::fromUtf8(page), u"about:blank");
        window = std::make_unique<GtkScreenWindow>(screen);
        window->show();
        ASSERT_TRUE(GtkScreenWindow::processEventsUntil([&] { return loaded; }, 20000));
        std::string why;
        driver = testsupport::ownWindowDriver(*window, why);
        if (!driver) GTEST_SKIP() << why;
        // Keys go to the focused window, so without focus the key presses in the test would not
        // reach the page.
        ASSERT_TRUE(driver->focus());
    }
    // Also runs when SetUp skipped or failed early, hence the check for a screen. The handler
    // captures this fixture and is cleared first; the window goes before the screen it shows.
    void TearDown() override {
        if (screen) screen->view.setScrollInputHandler({});
        window.reset();
        screen.reset();
        setMainQueue(nullptr);
    }

    // True at once if the word is already in got, so a test clears got before it sends the next
    // input.
    bool arrives(const std::string& input) {
        return GtkScreenWindow::processEventsUntil([&] { return std::count(got.begin(), got.end(), input) > 0; }, 3000);
    }
    // The answer comes through a callback, so events are pumped until it is there. A script
    // without a JSON result and one that does not answer in time both give an empty string.
    std::string run(const common::String& script) {
        std::optional<std::string> answer;
        screen->view.evaluateScript(script, [&](const ScriptResult& result) {
            answer = result.json ? result.json->toUtf8() : std::string();
        });
        GtkScreenWindow::processEventsUntil([&] { return answer.has_value(); }, 5000);
        return answer.value_or("");
    }
    double scrollY() {
        const std::string y = run(u"window.scrollY");
        // -1 stands for no answer; it fails a "> 0" test, so a caller that polls simply asks
        // again.
        return y.empty() ? -1 : std::stod(y);
    }

    static inline bool sDisplay = false;
    ManualMainQueue queue;
    std::shared_ptr<WebViewScreen> screen;
    std::unique_ptr<GtkScreenWindow> window;
    std::optional<testsupport::DisplayDriver> driver;
    std::vector<std::string> got;
};

TEST_F(WebViewScrollInputWindowTest, WheelPressAndKeysReachTheHandlerAndTheEngineStillScrolls) {
    ASSERT_TRUE(driver->wheel(100, 100, 3));
    EXPECT_TRUE(arrives("nudge")) << ::testing::PrintToString(got);
    // The scroll offset is asked for anew on each round, because the page may move later than the
    // handler is told.
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&] { return scrollY() > 0; }, 5000)) << "the engine scrolled";
    EXPECT_TRUE(std::find(got.begin(), got.end(), "hold") == got.end()) << "a wheel holds nothing";

    got.clear();
    ASSERT_TRUE(driver->click(100, 100));
    ASSERT_TRUE(arrives("let-go")) << ::testing::PrintToString(got);
    // Comparing the whole list checks the order too, and that neither a fling nor a nudge slipped
    // in.
    EXPECT_EQ(got, (std::vector<std::string>{"hold", "let-go"})) << "a pointer's press never flings";
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&] { return run(u"window.clicks || 0") == "1"; }, 3000))
        << "the page still gets the click";

    got.clear();
    ASSERT_TRUE(driver->key("Down"));
    EXPECT_TRUE(arrives("nudge"));
    // got is not cleared here: the one nudge from Down stays, so a count of 1 means "a" added
    // none. The short run of events gives a wrong one time to show up.
    ASSERT_TRUE(driver->key("a"));
    GtkScreenWindow::processEvents(100);
    EXPECT_EQ(std::count(got.begin(), got.end(), "nudge"), 1) << "a key that does not scroll is no nudge";
}

}  // namespace
}  // namespace platform
