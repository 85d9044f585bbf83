// A hostile page in a real web engine (under `xvfb-run -a`; skips without a display): it tries
// to leave its pane, to reach the desktop with any address, to read local files and to feed
// the pane bad messages. The pane must stay on its page and let only web, mail and telephone
// addresses out.
#include "../support/LogLines.h"
#include "../support/TempFolder.h"

#include "context/Vedodurod.h"
#include "webpanes/WebPaneViewController.h"
#include "platform/testing/WindowTestDisplay.h"

#include <gtest/gtest.h>
#include "platform/ui/GtkScreenWindow.h"

#include <functional>
#include <iostream>

namespace {

using common::String;

constexpr const char* HOSTILE_PAGE = R"HTML(<!DOCTYPE html><html><body>
<a id="web" href="https://example.org/x">web</a>
<a id="mail" href="mailto:someone@example.org">mail</a>
<a id="tel" href="tel:+4412345">tel</a>
<a id="file" href="file:///etc/passwd">file</a>
<a id="custom" href="x-custom:open">custom</a>
<a id="lookalike" href="http://127.0.0.1.evil.example:8123/F-1">look-alike</a>
<a id="backslash" href="http://evil.example\@127.0.0.1:8123/">backslash</a>
<form id="form" action="https://evil.example/steal" method="post"><input name="x" value="1"></form>
<script>
function report(text) {
    window.webkit.messageHandlers.receiveMessage.postMessage(JSON.stringify({messageType: 'hostile', message: text}));
}
function fail() { setTimeout(function () { throw new Error('hostile failure'); }, 0); }
</script>
</body></html>)HTML";

class HostilePageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sDisplay = platform::testsupport::prepareWindowTestDisplay(); }

    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        savedAssets = app::runtimeAssetsUrl();
        app::runtimeAssetsUrl() = folder.path;
        app::WebPaneViewController::setWebViewFactory({});
        app::WebPaneViewController::setOutsideAddressOpener([this](const String& address) { opened.push_back(address.toUtf8()); });
        pane = std::make_shared<app::WebPaneViewController>();
        pane->html = String::fromUtf8(HOSTILE_PAGE);
        pane->pane1 = true;
        pane->loadViewIfNeeded();
        ASSERT_NE(pane->webView(), nullptr);
        // The page's own document: the view's first, empty one is complete too, and a script
        // run in it would be lost with it when the page replaces it.
        ASSERT_TRUE(waitFor([&] {
            return run(u"document.readyState === 'complete' && document.getElementById('web') !== null") == "true";
        })) << "the page loads";
        page = pane->webView()->currentUrl();
    }
    void TearDown() override {
        if (!sDisplay) return;
        if (HasFailure()) {
            for (const auto& line : log.lines) std::cerr << line.substr(0, 300) << "\n";
        }
        if (pane) pane->cleanupBeforeRemoval();
        pane.reset();
        app::WebPaneViewController::setOutsideAddressOpener({});
        app::runtimeAssetsUrl() = savedAssets;
    }

    /// Runs the main loop until the condition holds; false after the (generous) bound.
    static bool waitFor(const std::function<bool()>& done) {
        return platform::GtkScreenWindow::processEventsUntil(done, 20000);
    }
    /// The script's result as JSON text ("" when it gave none).
    std::string run(const String& script) {
        std::optional<platform::ScriptResult> result;
        pane->webView()->evaluateScript(script, [&](const platform::ScriptResult& r) { result = r; });
        waitFor([&] { return result.has_value(); });
        return result && result->json ? result->json->toUtf8() : std::string();
    }
    /// Runs the page's attempt and waits until the pane has decided it (a log line with the text).
    void attempt(const String& script, const std::string& decided) {
        const int before = log.count(decided);
        run(script);
        EXPECT_TRUE(waitFor([&] { return log.count(decided) > before; })) << script.toUtf8() << ": no " << decided;
    }

    static inline bool sDisplay = false;
    testsupport::TempFolder folder;
    std::optional<std::filesystem::path> savedAssets;
    LogLines log;
    std::shared_ptr<app::WebPaneViewController> pane;
    String page;
    std::vector<std::string> opened;
};

TEST_F(HostilePageTest, ThePageCannotLeaveNorOpenAnyAddressButWebMailAndTelephone) {
    // The engine itself refuses a file page's move to another file; it must not reach the desktop either.
    run(u"document.getElementById('file').click()");
    for (const char16_t* id : {u"web", u"mail", u"tel", u"custom", u"lookalike", u"backslash"}) {
        attempt(String(u"document.getElementById('") + id + u"').click()", "Link Activated ");
    }
    attempt(u"document.getElementById('form').submit()", "something else");
    attempt(u"location.href = 'https://evil.example/moved'", "cancelled a move of the page");
    // A video player's address is allowed for embedded frames; the main frame still stays.
    attempt(u"location.href = 'https://www.youtube.com/embed/abc'", "stopped a page load the app did not start");
    attempt(u"var f = document.createElement('iframe'); f.src = 'https://evil.example/frame'; document.body.appendChild(f)",
            "cancelled a move of the page");

    EXPECT_EQ(pane->webView()->currentUrl(), page) << "the page stayed";
    EXPECT_EQ(run(u"document.getElementById('web') !== null"), "true");
    ASSERT_EQ(opened.size(), 5u);
    EXPECT_EQ(opened[0], "https://example.org/x");
    EXPECT_EQ(opened[1], "mailto:someone@example.org");
    EXPECT_EQ(opened[2], "tel:+4412345");
    EXPECT_EQ(opened[3], "http://127.0.0.1.evil.example:8123/F-1") << "a look-alike host is not the page's";
    // The engine reads the backslash as a path: the address leads to evil.example, not to 127.0.0.1.
    EXPECT_EQ(opened[4].rfind("http://evil.example/", 0), 0u) << opened[4];
}

TEST_F(HostilePageTest, FilesOutsideThePageStayUnreadAndBadMessagesChangeNothing) {
    run(u"fetch('file:///etc/hostname').then(function (r) { return r.text(); })"
        u".then(function () { report('read'); }, function () { report('refused'); })");
    ASSERT_TRUE(waitFor([&] { return log.anyContains("Default handling: hostile"); }));
    EXPECT_TRUE(log.anyContains(R"(\"message\":\"refused\")")) << "file pages cannot read other files";

    for (const char16_t* post : {u"returnElementBottom.postMessage(1e10)", u"returnElementBottom.postMessage('5')",
                                 u"returnElementBottom.postMessage(0.5)", u"addSelectedText.postMessage(12)",
                                 u"receiveMessage.postMessage({messageType: 'backButtonClicked'})",
                                 u"receiveMessage.postMessage('[not an object')"}) {
        run(String(u"window.webkit.messageHandlers.") + post);
    }
    run(u"window.webkit.messageHandlers.returnElementBottom.postMessage(1234)");
    ASSERT_TRUE(waitFor([&] { return pane->lastVerseBottom == 1234; }));
    EXPECT_TRUE(log.anyContains("Conversion failed"));

    run(u"fail()");
    ASSERT_TRUE(waitFor([&] { return log.anyContains("Error message received: "); })) << "errors reach the log";
    // A file page's errors reach the engine's listeners muted ("Script error."), still with
    // the place they came from.
    EXPECT_TRUE(log.anyContains(" at ")) << "with file, line and column";
    run(u"Promise.reject('no reason')");
    EXPECT_TRUE(waitFor([&] { return log.anyContains("UnhandledRejection: no reason"); }));
}

}  // namespace
