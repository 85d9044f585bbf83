// Runs real pages in the web engine: under `xvfb-run -a`; skips without a display.
#include "common/lang/Log.h"
#include "platform/core/ProcessTree.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageReload.h"
#include "platform/web/ScriptArguments.h"
#include "platform/web/MadeUserScripts.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include "platform/testing/WindowTestDisplay.h"
#include "platform/tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

/// The page's user script posts what it finds at document start; the page body posts again.
constexpr const char16_t* USER_SCRIPT =
    u"window.kavStarted = true;"
    u"window.echo = function (a, b) { return {first: a, second: b, count: arguments.length}; };"
    u"window.app = {greet: function (name) { return 'hello ' + name; }};";

constexpr const char16_t* PAGE =
    u"<html><body><a id='link' href='x-w://F-1'>note</a>"
    u"<script>window.webkit.messageHandlers.kav.postMessage({started: window.kavStarted === true, n: 3});</script>"
    u"</body></html>";

class WebKitWebViewTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        sDisplay = testsupport::prepareWindowTestDisplay();
        if (!sDisplay) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-webview-XXXXXX").string();
        sFolder = mkdtemp(pattern.data());
        // Folders for file pages are registered before the first page loads.
        ASSERT_TRUE(WebKitWebView::allowReadAccess(sFolder.string()));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!sFolder.empty()) std::filesystem::remove_all(sFolder, ignored);
    }

    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        view = std::make_unique<WebKitWebView>();
        window = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
        gtk_window_set_child(GTK_WINDOW(window), widgetOf(*view));
        gtk_window_present(GTK_WINDOW(window));
    }
    void TearDown() override {
        if (window) gtk_window_destroy(GTK_WINDOW(window));
        view.reset();
    }

    /// Runs the main loop until the condition holds; false after the timeout.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
        gint64 deadline = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
        guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
        g_source_remove(tick);
        return done();
    }

    ScriptResult evaluate(const common::String& script) {
        std::optional<ScriptResult> result;
        view->evaluateScript(script, [&](const ScriptResult& r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); })) << "no answer to " << script;
        return result.value_or(ScriptResult{});
    }

    /// The JSON as values (the engine orders object members its own way).
    static Value read(const common::String& json) {
        JsonValueReader::Result result = JsonValueReader::read(json);
        EXPECT_TRUE(result.ok && result.value) << json;
        return result.value.value_or(Value(u"(unreadable)"));
    }

    inline static bool sDisplay = false;
    inline static std::filesystem::path sFolder;
    std::unique_ptr<WebKitWebView> view;
    GtkWidget* window = nullptr;
};

// GTK moving the keyboard into a view (the window given its focus back with none, a Tab from the
// view) lands on the view, never on the text view the engine keeps inside it to read key
// bindings: there every key went to a widget that shows nothing, Shift+F10 opened its menu at
// the window's edge, and the app took it for a field being typed in.
TEST_F(WebKitWebViewTest, TheKeyboardMovedIntoAViewLandsOnTheViewNotOnAWidgetOfTheEngine) {
    GtkWidget* widget = widgetOf(*view);
    ASSERT_TRUE(waitFor([&] { return gtk_widget_get_mapped(widget); }));
    const auto focusName = [&] {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
        return std::string(focus ? G_OBJECT_TYPE_NAME(focus) : "none");
    };
    const auto inTheEngine = [&] {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
        return focus && focus != widget && gtk_widget_is_ancestor(focus, widget);
    };
    gtk_root_set_focus(GTK_ROOT(window), nullptr);
    gtk_widget_child_focus(window, GTK_DIR_TAB_FORWARD);
    EXPECT_FALSE(inTheEngine()) << "the window's first focus went to " << focusName();
    ASSERT_TRUE(gtk_widget_grab_focus(widget));
    for (GtkDirectionType direction : {GTK_DIR_TAB_FORWARD, GTK_DIR_TAB_BACKWARD}) {
        ASSERT_TRUE(gtk_widget_grab_focus(widget));
        gtk_widget_child_focus(window, direction);
        EXPECT_FALSE(inTheEngine()) << "a move of the focus from the view went to " << focusName();
    }
}

TEST_F(WebKitWebViewTest, PageTalksBackAndNavigationsAreDecided) {
    std::vector<common::String> messages;
    std::vector<NavigationRequest> asked;
    int loads = 0;
    view->addUserScript(USER_SCRIPT);
    view->addMessageHandler(u"kav", [&](const common::String& json) { messages.push_back(json); });
    view->setPolicyHandler([&](const NavigationRequest& request) {
        asked.push_back(request);
        return request.url.startsWith(u"x-w://") ? NavigationDecision::Cancel : NavigationDecision::Allow;
    });
    view->setLoadFinished([&] { ++loads; });
    view->loadHtml(PAGE, u"file:///kav-test/");
    ASSERT_TRUE(waitFor([&] { return loads == 1 && !messages.empty(); }));
    EXPECT_TRUE(asked.empty()) << "our own load is not the page's request";
    EXPECT_EQ(messages[0], u"{\"started\":true,\"n\":3}");
    EXPECT_EQ(view->currentUrl(), u"file:///kav-test/");

    // A tapped link code is reported and cancelled: the page stays.
    evaluate(u"document.getElementById('link').click()");
    ASSERT_TRUE(waitFor([&] { return !asked.empty(); }));
    EXPECT_EQ(asked[0].url, u"x-w://F-1");
    EXPECT_TRUE(asked[0].mainFrame);
    ScriptResult still = evaluate(u"document.getElementById('link') !== null");
    EXPECT_EQ(still.json, common::String(u"true"));
    EXPECT_EQ(loads, 1);

    // Posted values arrive as JSON; a removed handler is gone from the page.
    evaluate(u"window.webkit.messageHandlers.kav.postMessage(['a\u2028', 1.5, null])");
    ASSERT_TRUE(waitFor([&] { return messages.size() == 2; }));
    EXPECT_EQ(messages[1], u"[\"a\u2028\",1.5,null]");
    view->removeMessageHandler(u"kav");
    EXPECT_FALSE(evaluate(u"window.webkit.messageHandlers.kav.postMessage(1)").ok());
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(WebKitWebViewTest, AnEndedPageProcessAndAPageLeavingAreReported) {
    int loads = 0;
    std::vector<LoadProblem> problems;
    view->setLoadFinished([&] { ++loads; });
    view->setLoadFailed([&](LoadProblem problem) { problems.push_back(problem); });
    view->setMainFrameLocked(true);
    view->setPolicyHandler([](const NavigationRequest&) { return NavigationDecision::Allow; });
    view->loadHtml(u"<p id='kept'>x</p>", u"file:///kav-test/");
    ASSERT_TRUE(waitFor([&] { return loads == 1; }));
    // Allowed by the handler, yet the main frame stays: the view did not start this load.
    evaluate(u"location.href = 'file:///kav-test/elsewhere.html'");
    // Long enough for an error page to replace the page, if one did.
    for (int i = 0; i < 20; ++i) evaluate(u"document.body.offsetHeight");
    ScriptResult kept = evaluate(u"document.getElementById('kept') !== null");
    EXPECT_EQ(kept.json, common::String(u"true")) << (kept.error ? kept.error->toUtf8() : "") << " " << view->currentUrl().toUtf8();
    EXPECT_TRUE(problems.empty()) << "a refused start is no failure";

    webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(widgetOf(*view)));
    ASSERT_TRUE(waitFor([&] { return !problems.empty(); }));
    EXPECT_EQ(problems, std::vector<LoadProblem>{LoadProblem::ProcessEnded});
}

TEST_F(WebKitWebViewTest, PageProcessesReportTheirStartAndNothingWaitsWithoutAPrewarmedOne) {
    // No page process was prewarmed in this program: work runs at once.
    bool ran = false;
    WebKitWebView::whenPageProcessReady([&] { ran = true; });
    EXPECT_TRUE(ran);
    int loads = 0;
    view->setLoadFinished([&] { ++loads; });
    view->loadHtml(u"<p>x</p>", u"file:///kav-test/");
    ASSERT_TRUE(waitFor([&] { return loads == 1; }));
    // The app's extension reports every page process it starts in.
    EXPECT_TRUE(waitFor([] { return WebKitWebView::pageProcessReports() > 0; }));
    // The supported engine has the collection call the extension relies on: a library without
    // it would let the one page process grow with every page left.
    EXPECT_EQ(WebKitWebView::pageProcessCollectsGarbage(), std::optional<bool>(true));
    // The engine keeps none of the pages a view has left, by its public setting.
    EXPECT_FALSE(webkit_settings_get_enable_page_cache(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(widgetOf(*view)))));
}

TEST_F(WebKitWebViewTest, ScriptsAnswerWithJsonOrAnError) {
    int loads = 0;
    view->addUserScript(USER_SCRIPT);
    view->setLoadFinished([&] { ++loads; });
    view->loadHtml(u"<p>x</p>", u"file:///kav-test/");
    ASSERT_TRUE(waitFor([&] { return loads == 1; }));

    ScriptResult object = evaluate(u"({a: [1, 'two'], b: 2.5})");
    ASSERT_TRUE(object.json);
    EXPECT_EQ(read(*object.json), Value(ValueDictionary{{u"a", Value(ValueList{Value(1), Value(u"two")})}, {u"b", Value(2.5)}}));
    EXPECT_EQ(evaluate(u"'text'").json, common::String(u"\"text\""));
    ScriptResult undefinedResult = evaluate(u"undefined");
    EXPECT_TRUE(undefinedResult.ok());
    EXPECT_FALSE(undefinedResult.json);
    // A script holding a NUL runs whole.
    EXPECT_EQ(evaluate(common::String(std::u16string(u"'a\0b'", 5))).json, common::String(u"\"a\\u0000b\""));
    ScriptResult thrown = evaluate(u"throw new Error('boom')");
    ASSERT_FALSE(thrown.ok());
    EXPECT_TRUE(thrown.error->contains(u"boom")) << *thrown.error;

    // Arguments travel as data: hostile texts reach the function unchanged and run nothing.
    const common::String hostile(u"'); window.evil = 1; ('</script>\u2028");
    std::optional<ScriptResult> called;
    view->callFunction(u"echo", ScriptArguments().add(hostile).add(2).json(),
                       [&](const ScriptResult& r) { called = r; });
    ASSERT_TRUE(waitFor([&] { return called.has_value(); }));
    ASSERT_TRUE(called->ok()) << *called->error;
    ScriptResult back = evaluate(u"[window.echo(1).count, typeof window.evil]");
    EXPECT_EQ(back.json, common::String(u"[1,\"undefined\"]"));
    ASSERT_TRUE(called->json);
    EXPECT_EQ(read(*called->json),
              Value(ValueDictionary{{u"first", Value(hostile)}, {u"second", Value(2)}, {u"count", Value(2)}}));

    std::optional<ScriptResult> dotted;
    view->callFunction(u"app.greet", ScriptArguments().add(u"reader").json(), [&](const ScriptResult& r) { dotted = r; });
    std::optional<ScriptResult> missing;
    view->callFunction(u"app.nothing", u"[]", [&](const ScriptResult& r) { missing = r; });
    ASSERT_TRUE(waitFor([&] { return dotted && missing; }));
    EXPECT_EQ(dotted->json, common::String(u"\"hello reader\""));
    EXPECT_FALSE(missing->ok());
}

// Every pane's view is given the same page scripts: the engine's script for a source is made
// once and each view runs it, at the time asked for; another source, or the same at the other
// time, is a script of its own.
TEST_F(WebKitWebViewTest, ASourceGivenToManyViewsIsMadeOnceAndRunsInEach) {
    const common::String shared(u"window.runs = (window.runs || []).concat([document.readyState]);");
    const common::String other(u"window.other = true;");
    WebKitWebView second;
    GtkWidget* secondWindow = gtk_window_new();
    gtk_window_set_child(GTK_WINDOW(secondWindow), widgetOf(second));
    gtk_window_present(GTK_WINDOW(secondWindow));
    const std::size_t before = MadeUserScripts::madeCount();
    int loads = 0;
    for (WebKitWebView* each : {view.get(), &second}) {
        each->addUserScript(shared);
        each->addUserScript(shared, UserScriptTime::DocumentEnd);
        each->setLoadFinished([&] { ++loads; });
        each->loadHtml(u"<p>x</p>", u"file:///kav-test/");
    }
    second.addUserScript(other);
    EXPECT_EQ(MadeUserScripts::madeCount() - before, 3u) << "the shared source at each time, and the other";
    ASSERT_TRUE(waitFor([&] { return loads == 2; }));
    for (WebKitWebView* each : {view.get(), &second}) {
        std::optional<ScriptResult> runs;
        each->evaluateScript(u"window.runs", [&](const ScriptResult& r) { runs = r; });
        ASSERT_TRUE(waitFor([&] { return runs.has_value(); }));
        EXPECT_EQ(runs->json, common::String(u"[\"loading\",\"interactive\"]"));
    }
    gtk_window_destroy(GTK_WINDOW(secondWindow));
}

TEST_F(WebKitWebViewTest, FilePagesReadTheirFolderAndOnlyInsideIt) {
    std::ofstream(sFolder / "style.js") << "window.fromFolder = 'loaded';";
    std::ofstream(sFolder / "CApage0001.html")
        << "<html><head><script src='style.js'></script></head><body>"
           "<script>window.webkit.messageHandlers.kav.postMessage(window.fromFolder || 'missing');</script>"
           "</body></html>";
    std::vector<common::String> messages;
    view->addMessageHandler(u"kav", [&](const common::String& json) { messages.push_back(json); });
    view->loadFile(common::String::fromUtf8((sFolder / "CApage0001.html").string()),
                   common::String::fromUtf8(sFolder.string()));
    ASSERT_TRUE(waitFor([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0], u"\"loaded\"");
    EXPECT_TRUE(view->currentUrl().startsWith(u"file://"));

    // A path outside the folder is refused before anything loads.
    const common::String before = view->currentUrl();
    int refused = 0;
    common::Log::setSink([&](common::LogLevel, const std::string& line) {
        if (line.find("refused a page outside its folder") != std::string::npos) ++refused;
    });
    view->loadFile(u"/etc/hostname", common::String::fromUtf8(sFolder.string()));
    view->loadFile(common::String::fromUtf8((sFolder / ".." / "x.html").string()), common::String::fromUtf8(sFolder.string()));
    view->loadFile(common::String::fromUtf8((sFolder / "sub" / ".." / ".." / "x.html").string()),
                   common::String::fromUtf8(sFolder.string() + "/"));
    view->loadFile(u"/etc/hostname", u"/");
    // And folders cannot be added once pages have loaded.
    EXPECT_FALSE(WebKitWebView::allowReadAccess("/tmp/another-folder"));
    EXPECT_TRUE(WebKitWebView::allowReadAccess(sFolder.string()));
    waitFor([] { return false; }, 300);  // time for a load that should not happen
    common::Log::setSink({});
    EXPECT_EQ(refused, 4);
    EXPECT_EQ(view->currentUrl(), before);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// An app scheme answers a page's addresses with the files its handler chooses, whole and with
// their content type; an address the handler refuses fails in the page.
TEST_F(WebKitWebViewTest, AnAppSchemeServesTheFilesItsHandlerChooses) {
    // A 1 by 1 PNG picture.
    constexpr unsigned char Dot[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
        0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    const auto dot = sFolder / "dot.png";
    std::ofstream(dot, std::ios::binary).write(reinterpret_cast<const char*>(Dot), sizeof Dot);
    std::vector<std::string> asked;
    ASSERT_TRUE(WebKitWebView::registerFileScheme("kav-test-file", [&](const common::String& address) {
        asked.push_back(address.toUtf8());
        if (address != u"kav-test-file://dot.png") return std::optional<WebKitWebView::SchemeFile>();
        return std::optional<WebKitWebView::SchemeFile>(WebKitWebView::SchemeFile{dot.string(), "image/png"});
    }));
    EXPECT_FALSE(WebKitWebView::registerFileScheme("kav-test-file", [](const common::String&) {
        return std::optional<WebKitWebView::SchemeFile>();
    })) << "a scheme has one handler";
    std::vector<common::String> messages;
    // The app's panes, whose pages come from its page server, take this scheme's files.
    WebKitWebView pane(PageSource::LoopbackServer);
    pane.addMessageHandler(u"kav", [&](const common::String& json) { messages.push_back(json); });
    pane.loadHtml(u"<html><body>"
                   u"<img src='kav-test-file://dot.png' onload='report(this, true)' onerror='report(this, false)'>"
                   u"<img src='kav-test-file://other.png' onload='report(this, true)' onerror='report(this, false)'>"
                   u"<script>function report(image, loaded) { window.webkit.messageHandlers.kav.postMessage("
                   u"{src: image.getAttribute('src'), loaded: loaded, width: image.naturalWidth}); }</script>"
                   u"</body></html>",
                   u"http://127.0.0.1:9/");
    ASSERT_TRUE(waitFor([&] { return messages.size() == 2; }));
    std::map<common::String, Value> answers;
    for (const auto& message : messages) {
        const Value value = read(message);
        answers.emplace(value.dictionary()->at(u"src").text().value_or(u""), value);
    }
    ASSERT_EQ(answers.size(), 2u);
    const auto& served = *answers.at(u"kav-test-file://dot.png").dictionary();
    EXPECT_EQ(served.at(u"loaded").boolean(), std::optional<bool>(true));
    EXPECT_EQ(served.at(u"width").integer(), std::optional<std::int64_t>(1));
    EXPECT_EQ(answers.at(u"kav-test-file://other.png").dictionary()->at(u"loaded").boolean(), std::optional<bool>(false));
    EXPECT_EQ(asked.size(), 2u);

    // A page of the web (the choice screen's list, any frame of it) shares the engine's schemes
    // but gets none of their files: it could show them and tell which ones the reader has.
    std::vector<common::String> webMessages;
    WebKitWebView web(PageSource::Outside);
    web.addMessageHandler(u"kav", [&](const common::String& json) { webMessages.push_back(json); });
    web.loadHtml(u"<html><body>"
                 u"<img src='kav-test-file://dot.png' onload='report(true)' onerror='report(false)'>"
                 u"<script>function report(loaded) {"
                 u" window.webkit.messageHandlers.kav.postMessage({loaded: loaded}); }</script></body></html>",
                 u"http://example.org/");
    ASSERT_TRUE(waitFor([&] { return webMessages.size() == 1; }));
    EXPECT_EQ(read(webMessages[0]).dictionary()->at(u"loaded").boolean(), std::optional<bool>(false));
    EXPECT_EQ(asked.size(), 2u) << "the handler is never asked for a page of the web";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Pages' messages and the view's scripts travel through the app's page extension: the handlers
// a page sees are exactly those registered, at once, in every frame; awaited calls settle with
// their promise's value or reason; a value that cannot be read back is no answer; and nothing
// of it is read in this process as the engine's own JavaScript values.
TEST_F(WebKitWebViewTest, PageMessagesAndScriptsTravelAsTheViewsOwnMessages) {
    const int engineReadsBefore = WebKitWebView::engineValueReads();
    std::vector<common::String> messages;
    int loads = 0;
    view->addUserScript(u"window.later = function (v) { return new Promise(function (ok) { setTimeout(function () { ok({v: v}); }, 20); }); };"
                        u"window.refuse = function () { return Promise.reject(new Error('no way')); };"
                        u"window.addEventListener('unhandledrejection', function (e) {"
                        u"  window.webkit.messageHandlers.kav.postMessage('unhandled ' + e.reason); });");
    view->setLoadFinished([&] { ++loads; });
    view->loadHtml(u"<iframe srcdoc='<p>inner</p>'></iframe>", u"file:///kav-test/");
    ASSERT_TRUE(waitFor([&] { return loads == 1; }));
    ASSERT_TRUE(waitFor([&] { return evaluate(u"window.frames.length === 1 && window.frames[0].document.readyState === 'complete'").json ==
                                     common::String(u"true"); }));

    // Nothing registered: the page sees no handler at all.
    EXPECT_EQ(evaluate(u"typeof window.webkit").json, common::String(u"\"undefined\""));
    // Registered while the page is shown: there at once, in the page and in its frame.
    view->addMessageHandler(u"kav", [&](const common::String& json) { messages.push_back(json); });
    EXPECT_EQ(evaluate(u"[typeof window.webkit.messageHandlers.kav, typeof window.webkit.messageHandlers.other, "
                       u"typeof window.frames[0].webkit.messageHandlers.kav]").json,
              common::String(u"[\"object\",\"undefined\",\"object\"]"));
    evaluate(u"window.webkit.messageHandlers.kav.postMessage({text: 'é\\u2028', list: [1, null]});"
             u"window.webkit.messageHandlers.kav.postMessage(undefined);"
             u"window.webkit.messageHandlers.kav.postMessage('plain');"
             u"window.frames[0].webkit.messageHandlers.kav.postMessage('inner')");
    ASSERT_TRUE(waitFor([&] { return messages.size() == 4; }));
    EXPECT_EQ(messages, (std::vector<common::String>{u"{\"text\":\"é\u2028\",\"list\":[1,null]}", u"null", u"\"plain\"",
                                                      u"\"inner\""}));

    // The page's microtasks run after a script as after its own code: on a page with nothing
    // else to do, a rejection nobody handles is reported at once.
    evaluate(u"Promise.reject('by the script')");
    ASSERT_TRUE(waitFor([&] { return messages.size() == 5; }, 5000));
    EXPECT_EQ(messages[4], u"\"unhandled by the script\"");
    messages.pop_back();
    std::optional<ScriptResult> settled;
    std::optional<ScriptResult> refused;
    view->callFunction(u"later", ScriptArguments().add(7).json(), [&](const ScriptResult& r) { settled = r; });
    view->callFunction(u"refuse", u"[]", [&](const ScriptResult& r) { refused = r; });
    ASSERT_TRUE(waitFor([&] { return settled && refused; }));
    EXPECT_EQ(settled->json, common::String(u"{\"v\":7}"));
    ASSERT_FALSE(refused->ok());
    EXPECT_TRUE(refused->error->contains(u"no way")) << *refused->error;
    EXPECT_FALSE(refused->unanswered);

    ScriptResult cyclic = evaluate(u"var o = {}; o.self = o; o");
    EXPECT_FALSE(cyclic.ok());
    EXPECT_TRUE(cyclic.unanswered);

    // Removed: gone from the page at once, and a late post reaches nobody.
    view->removeMessageHandler(u"kav");
    EXPECT_EQ(evaluate(u"typeof window.webkit").json, common::String(u"\"undefined\""));
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(WebKitWebView::engineValueReads(), engineReadsBefore);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

/// The engine's page processes of this program.
std::set<int> pageProcesses() {
    const std::vector<int> pids = ProcessTree::descendantsNamed(getpid(), "WebKitWebProces");
    return {pids.begin(), pids.end()};
}

/// A view outside any window that counts its loads, its problems and its page's posts.
struct WatchedView {
    explicit WatchedView(PageSource source, std::string name) : view(source), name(std::move(name)) {
        view.setLoadFinished([this] { ++loads; });
        view.setLoadFailed([this](LoadProblem problem) { problems.push_back(problem); });
        view.addMessageHandler(u"kav", [this](const common::String& json) { posts.push_back(json); });
    }
    /// A page that posts the view's name as it loads, and answers whoAmI() with it.
    common::String page() const {
        return common::String::fromUtf8("<p id='name'>" + name +
                                        "</p><script>window.whoAmI = function () {"
                                        " return document.getElementById('name').textContent; };"
                                        "window.webkit.messageHandlers.kav.postMessage(whoAmI());</script>");
    }
    common::String quotedName() const { return common::String::fromUtf8("\"" + name + "\""); }

    WebKitWebView view;
    std::string name;
    int loads = 0;
    std::vector<LoadProblem> problems;
    std::vector<common::String> posts;
    std::optional<ScriptResult> answer;
};

constexpr const char16_t* ServerBase = u"http://127.0.0.1:9/";
constexpr const char16_t* FileBase = u"file:///kav-test/";

// The views of the app's own pages share the one page process, file pages and the page server's
// alike, loading and answering at once; each view's scripts, calls and messages reach its own page
// only; and an outside page keeps a process of its own, which the end of theirs leaves alone.
TEST_F(WebKitWebViewTest, TheAppsPagesShareOneProcessAndOutsidePagesKeepTheirOwn) {
    int loads = 0;
    view->setLoadFinished([&] { ++loads; });
    // The process has shown a file page: from a blank page the engine would judge the page
    // server's address another site.
    view->loadHtml(u"<p>first</p>", FileBase);
    ASSERT_TRUE(waitFor([&] { return loads == 1; }));
    const std::set<int> before = pageProcesses();
    std::vector<std::unique_ptr<WatchedView>> views;
    views.push_back(std::make_unique<WatchedView>(PageSource::LoopbackServer, "pane one"));
    views.push_back(std::make_unique<WatchedView>(PageSource::AppFiles, "popup"));
    views.push_back(std::make_unique<WatchedView>(PageSource::LoopbackServer, "pane two"));
    views.push_back(std::make_unique<WatchedView>(PageSource::AppFiles, "history"));
    // All load at once, and are asked at once as soon as each has loaded.
    for (auto& watched : views) {
        const bool served = watched->name.rfind("pane", 0) == 0;
        watched->view.loadHtml(watched->page(), served ? ServerBase : FileBase);
    }
    for (auto& watched : views) {
        ASSERT_TRUE(waitFor([&] { return watched->loads == 1; })) << watched->name;
        watched->view.callFunction(u"whoAmI", u"[]", [w = watched.get()](const ScriptResult& r) { w->answer = r; });
    }
    for (auto& watched : views) {
        ASSERT_TRUE(waitFor([&] { return watched->answer.has_value() && watched->posts.size() == 1; })) << watched->name;
        EXPECT_EQ(watched->answer->json, std::optional<common::String>(watched->quotedName())) << watched->name;
        EXPECT_EQ(watched->posts[0], watched->quotedName());
    }
    // A chapter turn: the next page of the same source stays too.
    views[0]->view.loadHtml(views[0]->page(), ServerBase);
    ASSERT_TRUE(waitFor([&] { return views[0]->loads == 2; }));
    std::set<int> added;
    for (int pid : pageProcesses()) {
        if (!before.count(pid)) added.insert(pid);
    }
    EXPECT_TRUE(added.empty()) << "a page moved to a process of its own";

    WatchedView outside(PageSource::Outside, "outside");
    outside.view.loadHtml(outside.page(), u"https://example.org/");
    ASSERT_TRUE(waitFor([&] { return outside.loads == 1; }));
    webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(widgetOf(views[1]->view)));
    for (auto& watched : views) {
        ASSERT_TRUE(waitFor([&] { return !watched->problems.empty(); })) << watched->name;
        EXPECT_EQ(watched->problems, std::vector<LoadProblem>{LoadProblem::ProcessEnded});
    }
    outside.view.callFunction(u"whoAmI", u"[]", [&](const ScriptResult& r) { outside.answer = r; });
    ASSERT_TRUE(waitFor([&] { return outside.answer.has_value(); }));
    EXPECT_EQ(outside.answer->json, std::optional<common::String>(outside.quotedName()));
    EXPECT_TRUE(outside.problems.empty());
}

// When the shared process dies, every view loads its page again by itself (HTML, file), in one
// new process, its messages and scripts working as before; a view told not to is left alone.
TEST_F(WebKitWebViewTest, AfterTheirProcessDiesThePagesLoadAgainInOneProcess) {
    std::ofstream(sFolder / "CApage0002.html")
        << "<p id='name'>file page</p><script>window.whoAmI = function () {"
           " return document.getElementById('name').textContent; };"
           "window.webkit.messageHandlers.kav.postMessage(whoAmI());</script>";
    std::vector<std::unique_ptr<WatchedView>> views;
    views.push_back(std::make_unique<WatchedView>(PageSource::LoopbackServer, "pane"));
    views.push_back(std::make_unique<WatchedView>(PageSource::AppFiles, "popup"));
    views.push_back(std::make_unique<WatchedView>(PageSource::AppFiles, "file page"));
    WatchedView kept(PageSource::AppFiles, "kept");
    kept.view.setReloadsAfterProcessEnd(false);
    views[0]->view.loadHtml(views[0]->page(), ServerBase);
    views[1]->view.loadHtml(views[1]->page(), FileBase);
    views[2]->view.loadFile(common::String::fromUtf8((sFolder / "CApage0002.html").string()),
                            common::String::fromUtf8(sFolder.string()));
    kept.view.loadHtml(kept.page(), FileBase);
    ASSERT_TRUE(waitFor([&] { return kept.loads == 1; }));
    for (auto& watched : views) ASSERT_TRUE(waitFor([&] { return watched->loads == 1; })) << watched->name;

    for (int pid : pageProcesses()) kill(pid, SIGKILL);
    for (auto& watched : views) {
        ASSERT_TRUE(waitFor([&] { return watched->loads == 2 && watched->posts.size() == 2; })) << watched->name;
        EXPECT_EQ(watched->problems, std::vector<LoadProblem>{LoadProblem::ProcessEnded});
        EXPECT_EQ(watched->posts[1], watched->quotedName());
        watched->view.callFunction(u"whoAmI", u"[]", [w = watched.get()](const ScriptResult& r) { w->answer = r; });
    }
    for (auto& watched : views) {
        ASSERT_TRUE(waitFor([&] { return watched->answer.has_value(); })) << watched->name;
        EXPECT_EQ(watched->answer->json, std::optional<common::String>(watched->quotedName()));
    }
    EXPECT_EQ(kept.problems, std::vector<LoadProblem>{LoadProblem::ProcessEnded});
    EXPECT_EQ(kept.loads, 1);
    EXPECT_EQ(pageProcesses().size(), 1u);
}

// A page whose process ends again each time after it has loaded is loaded again a few times
// only; then the view shows a failure page instead of starting one process after another.
TEST_F(WebKitWebViewTest, APageThatKeepsEndingItsProcessIsNotLoadedAgainWithoutEnd) {
    int loads = 0;
    int ended = 0;
    view->setLoadFinished([&] { ++loads; });
    view->setLoadFailed([&](LoadProblem problem) { ended += problem == LoadProblem::ProcessEnded ? 1 : 0; });
    view->loadHtml(u"<p id='page'>the page</p>", u"file:///kav-test/");
    for (int end = 1; end <= PageReload::MaxRepeats + 1; ++end) {
        ASSERT_TRUE(waitFor([&] { return loads == end; })) << "load " << end;
        for (int pid : pageProcesses()) kill(pid, SIGKILL);
        ASSERT_TRUE(waitFor([&] { return ended == end; }));
    }
    ASSERT_TRUE(waitFor([&] { return loads == PageReload::MaxRepeats + 2; }));
    ScriptResult shown = evaluate(u"document.getElementById('page') === null && document.body.textContent");
    ASSERT_TRUE(shown.json) << (shown.error ? shown.error->toUtf8() : "");
    EXPECT_NE(shown.json->toUtf8().find("stopped working"), std::string::npos) << shown.json->toUtf8();
}

// A navigation the view did not start, asked for by the page still shown just after the view
// was given its next page (to the same address, as the engine's own return to a view's last
// address is), never shows its page in a view whose main frame is locked, nor passes as the
// view's own load: the view's own page is the one shown, and the only one reported loaded.
TEST_F(WebKitWebViewTest, ANavigationAskedForAsTheViewLoadsItsPageNeverShowsItsPage) {
    LocalHttpServer server;
    server.setFallback({404, "<p id='name'>not found</p>", {{"Content-Type", "text/html"}}}, {});
    const common::String base = common::String::fromUtf8(server.url("/"));
    WatchedView pane(PageSource::LoopbackServer, "pane");
    pane.view.setMainFrameLocked(true);
    // The policy of a reading pane: the main frame's loads of its own address are expected.
    pane.view.setPolicyHandler([](const NavigationRequest& request) {
        return request.mainFrame ? NavigationDecision::Allow : NavigationDecision::Cancel;
    });
    pane.view.loadHtml(pane.page(), base);
    ASSERT_TRUE(waitFor([&] { return pane.loads == 1; }));
    constexpr int Rounds = 10;
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE(std::string("round ").append(std::to_string(round)));
        const std::size_t fetched = server.requests().size();
        pane.view.loadHtml(pane.page(), base);
        pane.view.evaluateScript(u"location.href = location.href");
        ASSERT_TRUE(waitFor([&] { return pane.loads == round + 1; }));
        // Until the page shown has answered after the other navigation's fetch, if there was one.
        for (int i = 0; i < 20 || server.requests().size() > fetched; ++i) {
            pane.answer.reset();
            pane.view.callFunction(u"whoAmI", u"[]", [&](const ScriptResult& r) { pane.answer = r; });
            ASSERT_TRUE(waitFor([&] { return pane.answer.has_value(); }));
            ASSERT_EQ(pane.answer->json, std::optional<common::String>(pane.quotedName()))
                << (pane.answer->error ? pane.answer->error->toUtf8() : "") << " at " << pane.view.currentUrl().toUtf8();
            if (i >= 20) break;
        }
    }
    EXPECT_EQ(pane.loads, Rounds + 1);
    EXPECT_EQ(pane.posts.size(), std::size_t(Rounds + 1));
    EXPECT_TRUE(pane.problems.empty());
}

/// A page that asks another host for everything a page can ask for without a script: its
/// sheets, imports, fonts, pictures of every kind, recordings, frames and plug-ins, also through
/// a base address.
std::string hostilePage(const std::string& other) {
    return "<html><head><link rel='stylesheet' href='" + other + "/head.css'><link rel='preload' as='image' href='" +
           other + "/preload.png'><link rel='prefetch' href='" + other + "/prefetch'><link rel='icon' href='" + other +
           "/icon.png'><style>@import url(" + other + "/import.css); @font-face { font-family: F; src: url(" + other +
           "/font.woff) } body { font-family: F; background: url(" + other + "/bg.png) } p { background-image: "
           "image-set('" + other + "/set.png' 1x) }</style></head><body><p>text</p><img srcset='" + other +
           "/srcset.png 1x'><picture><source srcset='" + other + "/source.png'><img alt='p'></picture><table><tr>"
           "<td background='" + other + "/td.png'>c</td></tr></table><video poster='" + other + "/poster.png' src='" +
           other + "/video.mp4' preload='auto'></video><audio src='" + other + "/audio.mp3' preload='auto'></audio>"
           "<input type='image' src='" + other + "/input.png'><svg width='9' height='9'><image href='" + other +
           "/svg.png' width='9' height='9'/></svg><iframe src='" + other + "/frame.html'></iframe><object data='" +
           other + "/object.html'></object><embed src='" + other + "/embed.png'><div style='background: url(" + other +
           "/style.png); width: 9px; height: 9px'></div><base href='" + other + "/base/'><img src='relative.png'>";
}

// The app's own pages, file pages and the page server's alike, ask no other host for anything,
// whatever their markup (here without any policy of their own), but the media their view allows;
// the page server's pages still reach their own origin, and a page of the web is not held.
TEST_F(WebKitWebViewTest, TheAppsPagesAskNoOtherHostForAnything) {
    LocalHttpServer own;
    LocalHttpServer other;
    const std::string otherAddress = "http://127.0.0.1:" + std::to_string(other.port());
    const auto fontsLoaded = [](WebKitWebView& shown) {
        return waitFor([&] {
            std::optional<ScriptResult> status;
            shown.evaluateScript(u"document.fonts.status + document.readyState",
                                 [&](const ScriptResult& r) { status = r; });
            waitFor([&] { return status.has_value(); });
            return status && status->json == std::optional<common::String>(u"\"loadedcomplete\"");
        });
    };
    int loads = 0;
    view->setLoadFinished([&] { ++loads; });
    view->loadHtml(common::String::fromUtf8(hostilePage(otherAddress)), FileBase);
    ASSERT_TRUE(waitFor([&] { return loads == 1; }));
    ASSERT_TRUE(fontsLoaded(*view));
    WatchedView served(PageSource::LoopbackServer, "served");
    served.view.loadHtml(common::String::fromUtf8(hostilePage(otherAddress) + "<img src='" + own.url("/own.png") + "'>"),
                         common::String::fromUtf8(own.url("/")));
    ASSERT_TRUE(waitFor([&] { return served.loads == 1; }));
    ASSERT_TRUE(fontsLoaded(served.view));
    ASSERT_TRUE(waitFor([&] { return !own.requests().empty(); })) << "the page server's page reaches its own origin";
    EXPECT_EQ(own.requests()[0].path, "/own.png");
    std::vector<std::string> asked;
    for (const auto& request : other.requests()) asked.push_back(request.path);
    EXPECT_TRUE(asked.empty()) << asked.size() << " requests reached the other host, the first "
                               << (asked.empty() ? std::string() : asked.front());

    // The media the view allows for the page shown may be asked for; other hosts still not.
    LocalHttpServer third;
    view->allowMediaAddress(common::String::fromUtf8(other.url("/v.mp4")));
    const ScriptResult added = evaluate(common::String::fromUtf8(
        "for (const at of ['" + other.url("/media.png") + "', '" + third.url("/media.png") + "']) {"
        " const image = new Image(); image.src = at; document.body.appendChild(image); } 1"));
    ASSERT_TRUE(added.json) << (added.error ? added.error->toUtf8() : "");
    ASSERT_TRUE(waitFor([&] { return !other.requests().empty(); }));
    EXPECT_EQ(other.requests()[0].path, "/media.png");
    ASSERT_TRUE(fontsLoaded(*view));
    EXPECT_TRUE(third.requests().empty()) << third.requests().front().path;
    const std::size_t media = other.requests().size();

    WatchedView web(PageSource::Outside, "web");
    web.view.loadHtml(common::String::fromUtf8("<img src='" + otherAddress + "/web.png'>"), u"http://example.org/");
    ASSERT_TRUE(waitFor([&] { return web.loads == 1; }));
    ASSERT_TRUE(waitFor([&] { return other.requests().size() > media; })) << "a page of the web asks what it likes";
    EXPECT_EQ(other.requests().back().path, "/web.png");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

/// In a program with no view yet: prewarm(), then a page server's view made and loaded as soon
/// as the prewarmed process is ready. 0 when its page finished in that one process.
int loadTheFirstPageOnceReady() {
    WebKitWebView::prewarm();
    std::unique_ptr<WebKitWebView> page;
    GtkWidget* window = gtk_window_new();
    int loads = 0;
    WebKitWebView::whenPageProcessReady([&] {
        page = std::make_unique<WebKitWebView>(PageSource::LoopbackServer);
        page->setLoadFinished([&] { ++loads; });
        gtk_window_set_child(GTK_WINDOW(window), widgetOf(*page));
        gtk_window_present(GTK_WINDOW(window));
        page->loadHtml(u"<p>first</p>", u"http://127.0.0.1:9/");
    });
    const gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
    guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (loads == 0 && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    std::fprintf(stderr, "loads %d, page processes %d\n", loads, WebKitWebView::pageProcessReports());
    std::fflush(stderr);
    if (loads == 0) return 2;
    return WebKitWebView::pageProcessReports() == 1 ? 0 : 1;
}

TEST(WebKitWebViewPrewarmTest, APageLoadedOnceThePrewarmedProcessIsReadyStaysInItAndFinishes) {
    if (!testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    // A program of its own (the test program run again for this test alone): prewarm() does
    // nothing once another test has made a view.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(loadTheFirstPageOnceReady()), testing::ExitedWithCode(0), "");
}

/// In a program with no view yet: prewarm(), then at once, before the process can have shown
/// anything, a view of each source of the app's own pages made and given two loads, the first
/// replaced by the second, and a third view made, loaded and let go. 0 when both views kept
/// show their second page, loaded in that one process.
int loadPagesRightAfterThePrewarm() {
    WebKitWebView::prewarm();
    GtkWidget* window = gtk_window_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_window_set_child(GTK_WINDOW(window), box);
    struct Shown {
        std::unique_ptr<WebKitWebView> view;
        int loads = 0;
    };
    std::vector<std::unique_ptr<Shown>> pages;
    const std::pair<PageSource, const char16_t*> sources[] = {{PageSource::LoopbackServer, u"http://127.0.0.1:9/"},
                                                             {PageSource::AppFiles, u"file:///kav-test/"}};
    for (const auto& [source, base] : sources) {
        auto shown = std::make_unique<Shown>();
        shown->view = std::make_unique<WebKitWebView>(source);
        Shown* counted = shown.get();
        shown->view->setLoadFinished([counted] { ++counted->loads; });
        gtk_box_append(GTK_BOX(box), widgetOf(*shown->view));
        shown->view->loadHtml(u"<p id='first'>first</p>", base);
        shown->view->loadHtml(u"<p id='second'>second</p>", base);
        pages.push_back(std::move(shown));
    }
    {
        // A view that goes before its page could load leaves nothing behind to run.
        WebKitWebView gone(PageSource::AppFiles);
        gone.loadHtml(u"<p>gone</p>", u"file:///kav-test/");
    }
    gtk_window_present(GTK_WINDOW(window));
    const auto allLoaded = [&] {
        return std::all_of(pages.begin(), pages.end(), [](const auto& page) { return page->loads > 0; });
    };
    const gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
    guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!allLoaded() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    int result = allLoaded() ? 0 : 2;
    for (const auto& page : pages) {
        bool answered = false;
        std::optional<common::String> second;
        page->view->evaluateScript(u"document.getElementById('second') !== null", [&](const ScriptResult& found) {
            second = found.json;
            answered = true;
        });
        while (!answered && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
        if (result == 0 && second != std::optional<common::String>(u"true")) result = 3;
    }
    g_source_remove(tick);
    std::fprintf(stderr, "loads %d and %d, page processes %d\n", pages[0]->loads, pages[1]->loads,
                 WebKitWebView::pageProcessReports());
    std::fflush(stderr);
    if (result != 0) return result;
    return WebKitWebView::pageProcessReports() == 1 ? 0 : 1;
}

TEST(WebKitWebViewPrewarmTest, PagesLoadedBeforeThePrewarmedProcessShowsAnythingStayInIt) {
    if (!testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(loadPagesRightAfterThePrewarm()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
