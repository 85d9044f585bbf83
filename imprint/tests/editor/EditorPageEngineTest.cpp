// The editor page in the web engine (under `xvfb-run -a`; skips without a display): values sent
// through the script bridge show as text, never as markup or script; measurements answer, keep
// their last good value when the page fails them and do not wait inside a wait.
#include "imprint/editor/EditorPage.h"
#include "imprint/editor/EditorResourceScheme.h"
#include "imprint/editor/EditorScripts.h"
#include "imprint/editor/PageMeasurement.h"

#include "common/writer/PageEscapes.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "common/io/FileReplacer.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

using imprint::EditorScripts;

class EditorPageEngineTest : public testing::Test {
protected:
    static void SetUpTestSuite() { sDisplay = platform::testsupport::prepareWindowTestDisplay(); }

    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        view = std::make_unique<platform::WebKitWebView>();
        window = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(window), 400, 400);
        gtk_window_set_child(GTK_WINDOW(window), platform::widgetOf(*view));
        gtk_window_present(GTK_WINDOW(window));
        bool loaded = false;
        view->setLoadFinished([&] { loaded = true; });
        view->loadHtml(imprint::EditorPage::build(imprint::EditorPage::templateText(), {}), u"about:blank");
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        view->setLoadFinished({});
    }
    void TearDown() override {
        if (window) gtk_window_destroy(GTK_WINDOW(window));
        view.reset();
    }

    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
        const gint64 deadline = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
        const guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
        g_source_remove(tick);
        return done();
    }
    void call(const imprint::PageCall& pageCall) {
        std::optional<platform::ScriptResult> result;
        view->callFunction(pageCall.function, pageCall.arguments, [&](const platform::ScriptResult& r) { result = r; });
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        ASSERT_TRUE(result->ok()) << result->error.value_or(u"").toUtf8();
    }
    common::String evaluate(const common::String& script) {
        std::optional<platform::ScriptResult> result;
        view->evaluateScript(script, [&](const platform::ScriptResult& r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result && result->json ? *result->json : common::String(u"(none)");
    }

    inline static bool sDisplay = false;
    std::unique_ptr<platform::WebKitWebView> view;
    GtkWidget* window = nullptr;
};

TEST_F(EditorPageEngineTest, InjectionCorpusShowsAsText) {
    const char16_t* corpus[] = {
        u"it's a 'quote' and \"double\"",
        u"back\\slash\\'); window.injected = 1; ('",
        u"</script><script>window.injected = 2</script>",
        u"line\u2028separator\u2029paragraph",
        u"<img src=x onerror=\"window.injected = 3\">",
        u"'90s &#39 &amp; <b>bold</b>",
    };
    for (const char16_t* value : corpus) {
        SCOPED_TRACE(common::String(value).toUtf8());
        call(EditorScripts::reset(value, value));
        // The test's own check: the value compared as a literal made by the pages' encoder.
        const common::String literal = common::PageEscapes::jsonString(value);
        EXPECT_EQ(evaluate(u"document.getElementById('text').textContent === " + literal +
                           u" && document.getElementById('reference').textContent === " + literal),
                  u"true");
        EXPECT_EQ(evaluate(u"document.querySelectorAll('#text *, #reference *').length"), u"0") << "no element was made";
        EXPECT_EQ(evaluate(u"String(window.injected)"), u"\"undefined\"") << "no script ran";
    }
    // The visible changes: a line feed is a line break, a tab is dropped.
    call(EditorScripts::reset(u"one\ttwo\nthree", u""));
    EXPECT_EQ(evaluate(u"document.getElementById('text').innerHTML"), u"\"onetwo<br>three\"");
    // Style values are data too: a value that tries to add a declaration is refused as a whole.
    for (const auto& styleCall : EditorScripts::setStyle(imprint::CSSProperty::color, u"red; background: url(x)",
                                                         imprint::TextSection::both)) {
        call(styleCall);
    }
    EXPECT_EQ(evaluate(u"document.getElementById('text').getAttribute('style')"), u"null");
}

TEST_F(EditorPageEngineTest, WordsAreWrappedColouredAndCased) {
    call(EditorScripts::reset(u"Jesus wept.", u"John 11:35"));
    call(EditorScripts::wrapWordsInSpans());
    call(EditorScripts::wrapWordsInSpans());
    EXPECT_EQ(evaluate(u"document.querySelectorAll('span.word').length"), u"4") << "wrapped once";
    call(EditorScripts::colorWordAtIndex(1, u"rgb(255, 0, 0)"));
    call(EditorScripts::setWordCase(2, true));
    EXPECT_EQ(evaluate(u"[document.querySelectorAll('span.word')[1].style.color, "
                       u"document.querySelectorAll('span.word')[2].textContent]"),
              u"[\"rgb(255, 0, 0)\",\"JOHN\"]");
    call(EditorScripts::reset(u"Jesus wept.", u"John 11:35"));
    EXPECT_EQ(evaluate(u"[document.querySelectorAll('span.word').length, wordsWrapped]"), u"[0,false]");
}

TEST_F(EditorPageEngineTest, MeasurementsAnswerOrKeepTheLastGoodValue) {
    call(EditorScripts::reset(u"Jesus wept.", u"John 11:35"));
    imprint::PageMeasurement height(EditorScripts::divHeightScript(), 0);
    const double measured = height.measure(*view);
    EXPECT_EQ(height.lastOutcome(), imprint::PageMeasurement::Outcome::answered);
    EXPECT_GT(measured, 20);
    imprint::PageMeasurement width(EditorScripts::bodyWidthScript(), 320);
    EXPECT_GT(width.measure(*view), 100);
    EXPECT_EQ(width.lastOutcome(), imprint::PageMeasurement::Outcome::answered);

    // A script that throws, or answers with text, keeps the last good value.
    imprint::PageMeasurement failing(u"document.getElementById('none').clientHeight", 0);
    failing.measure(*view);
    EXPECT_EQ(failing.lastOutcome(), imprint::PageMeasurement::Outcome::failed);
    EXPECT_EQ(failing.lastGood(), 0);
    imprint::PageMeasurement wordy(u"'tall'", 77);
    EXPECT_EQ(wordy.measure(*view), 77);

    // A page busy past the limit: the last good value then, and the late answer changes nothing.
    imprint::PageMeasurement slow(u"var until = Date.now() + 800; while (Date.now() < until) {} 5", 55,
                                  std::chrono::milliseconds(200));
    EXPECT_EQ(slow.measure(*view), 55);
    EXPECT_EQ(slow.lastOutcome(), imprint::PageMeasurement::Outcome::timedOut);
    EXPECT_EQ(evaluate(u"1 + 1"), u"2") << "the page answers again after its late answer";
    EXPECT_EQ(slow.lastGood(), 55);

    // Asked again from a block that runs while it waits: answered at once, not nested.
    std::optional<double> nested;
    std::optional<imprint::PageMeasurement::Outcome> nestedOutcome;
    struct Nest {
        imprint::PageMeasurement* measurement;
        platform::WebView* view;
        std::optional<double>* value;
        std::optional<imprint::PageMeasurement::Outcome>* outcome;
    } nest{&height, view.get(), &nested, &nestedOutcome};
    const guint block = g_idle_add(
        [](gpointer data) -> gboolean {
            auto* n = static_cast<Nest*>(data);
            *n->value = n->measurement->measure(*n->view);
            *n->outcome = n->measurement->lastOutcome();
            return G_SOURCE_REMOVE;
        },
        &nest);
    // The page is busy for a moment first, so that the wait lasts while the loop is idle: an
    // answer in the wait's first turn would end it before an idle block could run.
    view->evaluateScript(u"var busyUntil = Date.now() + 300; while (Date.now() < busyUntil) {}");
    height.measure(*view);
    if (!nested) g_source_remove(block);  // the block points into this test
    ASSERT_TRUE(nested.has_value()) << "the queued block ran during the wait";
    EXPECT_EQ(*nestedOutcome, imprint::PageMeasurement::Outcome::reentered);
    EXPECT_EQ(*nested, measured);
}

// The page through the editor's own scheme: the script library and an offered font load, a
// font not offered and any other name do not, and the page cannot read the folder's other files.
TEST_F(EditorPageEngineTest, TheSchemeServesThePageItsLibraryAndOfferedFontsOnly) {
    const std::filesystem::path fonts = "/usr/share/fonts/truetype/dejavu";
    if (!std::filesystem::exists(fonts / "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    std::string pattern = (std::filesystem::temp_directory_path() / "imprint-scheme-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path folder = pattern;
    const std::vector<imprint::IMRFont> offered = {imprint::IMRFont(u"Sans", u"DejaVu Sans", u"DejaVuSans.ttf")};
    const std::string page = imprint::EditorPage::build(imprint::EditorPage::templateText(), offered).toUtf8();
    std::string error;
    ASSERT_TRUE(common::FileReplacer::replace((folder / "composite.html").string(), page.data(), page.size(), error)) << error;
    static std::optional<imprint::EditorResourceScheme> scheme;
    scheme.emplace(folder / "composite.html", imprint::EditorPage::scriptLibraryFile(), fonts, offered);
    static const bool registered = platform::WebKitWebView::registerFileScheme(
        "imprint-editor", [](const common::String& address) -> std::optional<platform::WebKitWebView::SchemeFile> {
            const auto served = scheme->resolve(address);
            if (!served) return std::nullopt;
            return platform::WebKitWebView::SchemeFile{served->path, served->contentType};
        });
    ASSERT_TRUE(registered);
    bool loaded = false;
    view->setLoadFinished([&] { loaded = true; });
    view->loadHtml(common::String::fromUtf8(page), u"imprint-editor:///");
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    auto status = [&](const char16_t* address) {
        return evaluate(u"(function () { var r = new XMLHttpRequest(); r.open('GET', '" + common::String(address) +
                        u"', false); try { r.send(); return r.status; } catch (e) { return 'refused'; } })()");
    };
    EXPECT_EQ(status(u"imprint-editor:///fonts/DejaVuSans.ttf"), u"200");
    for (const char16_t* refused : {u"imprint-editor:///fonts/DejaVuSerif.ttf", u"imprint-editor:///fonts/..%2F..%2Fpasswd",
                                    u"imprint-editor:///fonts/../composite.html.tmp", u"imprint-editor:///other.txt"}) {
        EXPECT_NE(status(refused), u"200") << common::String(refused).toUtf8();
    }
    if (imprint::EditorPage::scriptLibraryFile()) {
        EXPECT_EQ(evaluate(u"typeof jQuery === 'function' ? jQuery.fn.jquery : 'none'"), u"\"3.2.1\"");
    }
    call(EditorScripts::reset(u"Jesus wept.", u"John 11:35"));
    EXPECT_EQ(evaluate(u"document.getElementById('reference').textContent"), u"\"John 11:35\"");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
