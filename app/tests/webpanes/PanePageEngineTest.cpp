// The pane's page scripts and the page functions they call, in the real web engine on the
// sample's WEB chapters (under `xvfb-run -a`; skips without a display): verse positions of
// Psalm 119, the element questions, the long Esther 8:9 brought into view from its own top,
// the fade, and the scroll bridge's moments of the pane's own scrolls.
#include "WebPaneFixture.h"

#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/web/WebKitWebView.h"
#include "webpanes/ImageAnnotationViewController.h"
#include "webpanes/PaneThemeRules.h"
#include "common/text/StringUtils.h"
#include "rizezivor/misc/ElementPositions.h"

#include <gtk/gtk.h>

#include <cmath>

namespace {

using common::String;
using std::chrono::milliseconds;

class PanePageEngineTest : public testsupport::WebPaneFixture {
protected:
    static void SetUpTestSuite() {
        WebPaneFixture::SetUpTestSuite();
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }

    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        WebPaneFixture::SetUp();
        if (!context()) return;
        // The fixture's first pane has a fake view; these panes get the engine's.
        pane.reset();
        app::WebPaneViewController::setWebViewFactory({});
        serverReader->server = String::null();
    }
    void TearDown() override {
        if (!sDisplay || !context()) return;
        if (pane) pane->cleanupBeforeRemoval();
        window.reset();
        pane.reset();
        installFakeViews();
        WebPaneFixture::TearDown();
    }

    /// The book of that id in the sample's collection, as the pane's book number.
    int64_t bookNumberOf(const char16_t* id) {
        for (const auto& book : collection->getBooks()) {
            if (book && book->getIndex() && book->getBookId() == id) return *book->getIndex();
        }
        return -1;
    }
    /// Shows the chapter in a pane of its own in a window, and waits until its verse positions
    /// are measured.
    void show(const char16_t* bookId, int chapter, int width, int height) {
        bookIndex = bookNumberOf(bookId);
        ASSERT_GE(bookIndex, 0);
        book = collection->getBook_tab(static_cast<int>(bookIndex), 0);
        ASSERT_TRUE(book);
        book->finishedUpdatingVersePositions();
        pane = makePane(true, chapter);
        window = std::make_unique<platform::GtkScreenWindow>(pane);
        gtk_window_set_default_size(GTK_WINDOW(window->nativeWindow()), width, height);
        window->show();
        ASSERT_TRUE(waitFor([&] { return pane->webViewLoaded(); })) << "the page loads";
        ASSERT_TRUE(waitFor([&] {
            auto positions = book->getVersePositions();
            return !book->mUpdatingVersePositions && positions && positions->size() > 0;
        })) << "its verse positions are measured";
    }
    /// Runs the window and the main queue together until the condition holds (bounded).
    bool waitFor(const std::function<bool()>& done, int timeoutMilliseconds = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + milliseconds(timeoutMilliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            platform::GtkScreenWindow::processEvents(5);
            queue().advance(milliseconds(5));
        }
        return true;
    }
    std::string run(const String& script) {
        std::optional<platform::ScriptResult> result;
        pane->webView()->evaluateScript(script, [&](const platform::ScriptResult& r) { result = r; });
        waitFor([&] { return result.has_value(); });
        return result && result->json ? result->json->toUtf8() : std::string();
    }
    int ask(const std::function<void(app::WebPaneViewController::IntCompletion)>& question) {
        std::optional<int> answer;
        question([&](std::int32_t value) { answer = value; });
        waitFor([&] { return answer.has_value(); });
        return answer.value_or(-999);
    }
    bool shown(const char16_t* id) {
        std::optional<bool> answer;
        pane->webElementVisible(id, [&](bool visible) { answer = visible; });
        waitFor([&] { return answer.has_value(); });
        return answer.value_or(false);
    }
    double offset() { return std::stod(run(u"window.scrollY")); }

    static inline bool sDisplay = false;
    std::unique_ptr<platform::GtkScreenWindow> window;
};

TEST_F(PanePageEngineTest, Psalm119IsMeasuredAndAnswersItsElementQuestions) {
    show(u"PSA", 119, 480, 640);
    auto book = pane->getBook();
    auto positions = book->getVersePositions();
    // 176 verses, each once under its number, in page order; the descriptive titles as they are.
    int verses = 0;
    std::int32_t last = -1;
    for (const auto& entry : *positions) {
        if (!common::StringUtils::startsWithDigit(entry->getId())) continue;
        ++verses;
        EXPECT_EQ(entry->getId(), String::number(verses));
        EXPECT_GT(entry->getPos(), last);
        last = entry->getPos();
    }
    EXPECT_EQ(verses, 176);
    EXPECT_GE(positions->getPositionOfElement(u"d1"), 0);

    const int innerHeight = std::stoi(run(u"window.innerHeight"));
    EXPECT_EQ(ask([&](auto done) { pane->getWebWindowHeight(done); }), static_cast<int>(innerHeight - innerHeight / 10.0));
    EXPECT_EQ(ask([&](auto done) { pane->getFirstVisibleElementNumber(done); }), 1);

    const std::int32_t verse100 = positions->getPositionOfElement(u"100");
    EXPECT_EQ(ask([&](auto done) { pane->locateWebElement(u"100", false, done); }), verse100);
    EXPECT_EQ(ask([&](auto done) { pane->locateWebElement(u"1", true, done); }), 0) << "in view";
    EXPECT_EQ(ask([&](auto done) { pane->locateWebElement(u"999", false, done); }), 0) << "no such verse";
    // A jump to a verse is one call: the next script the page runs finds it there already.
    pane->jumpToVerse(u"100", false);
    EXPECT_NEAR(offset(), verse100, 1);
    pane->jumpToVerse(u"999", false);
    EXPECT_NEAR(offset(), verse100, 1) << "no such verse: the page stays";
    pane->scrollWebViewToY(verse100 - 5, false);
    ASSERT_TRUE(waitFor([&] { return std::fabs(offset() - (verse100 - 5)) < 1; }));
    EXPECT_EQ(ask([&](auto done) { pane->getFirstVisibleElementNumber(done); }), 100);
    EXPECT_TRUE(shown(u"100"));
    EXPECT_FALSE(shown(u"1"));
    EXPECT_FALSE(shown(u"999"));
    pane->saveTopVerse();
    EXPECT_TRUE(waitFor([&] { return pane->startingVerseNumber == u"100"; }));

    // The pane's widgets: the named web view, faded in, the busy indicator gone.
    auto* web = static_cast<GtkWidget*>(dynamic_cast<platform::WebKitWebView&>(*pane->webView()).nativeWidget());
    EXPECT_STREQ(gtk_widget_get_name(web), "webViewPane1");
    EXPECT_TRUE(waitFor([&] { return gtk_widget_get_opacity(web) == 1.0; }));
    EXPECT_FALSE(pane->activityIndicatorAnimating());
}

TEST_F(PanePageEngineTest, ALongVerseIsShownFromItsTopAndAShortOneWithTheHeadingAboveIt) {
    show(u"EST", 8, 480, 360);
    pane->updateSectionHeadings();
    ASSERT_TRUE(waitFor([&] { return pane->getBook()->getSectionHeadingPositions() != nullptr; }));
    const int verse9 = std::stoi(run(u"document.getElementById('9').offsetTop"));
    const int bottom9 = std::stoi(run(u"posYBottom(document.getElementById('9'))"));
    ASSERT_GT(bottom9 - 0, std::stoi(run(u"viewPortHeight()"))) << "Esther 8:9 does not fit the window";
    pane->goToVerse(u"9", false, true);
    ASSERT_TRUE(waitFor([&] { return std::fabs(offset() - verse9) < 1; })) << offset() << " for " << verse9;
    EXPECT_EQ(pane->lastVerseBottom, bottom9) << "the visibility test posted the verse's bottom first";

    // Verse 2 fits with the chapter's top above it: the page goes to its top.
    pane->goToVerse(u"2", false, true);
    EXPECT_TRUE(waitFor([&] { return offset() == 0; })) << offset();
    const double before = offset();
    pane->goToVerse(u"1", false, true);
    platform::GtkScreenWindow::processEvents(100);
    EXPECT_EQ(offset(), before) << "a verse in view stays";
}

TEST_F(PanePageEngineTest, AFadeRunsOverAVerseAndItsContinuationAndTheBridgeReportsThePanesScrolls) {
    show(u"PSA", 119, 480, 640);
    pane->highlightVerse(u"5", u"#ffff00");
    pane->fadeElement(u"5");
    platform::GtkScreenWindow::processEvents(300);
    const std::string colours = run(u"[document.getElementById('5').style.backgroundColor,"
                                    u"document.getElementById('5+1').style.backgroundColor,"
                                    u"document.getElementById('6').style.backgroundColor].join('|')");
    const auto first = colours.find('|');
    const auto second = colours.find('|', first + 1);
    const std::string verse = colours.substr(1, first - 1);
    EXPECT_EQ(verse.rfind("rgb(", 0), 0u) << colours;
    EXPECT_NE(verse, "rgb(255, 255, 0)") << "under way from the highlight";
    const std::string continuation = colours.substr(first + 1, second - first - 1);
    EXPECT_EQ(continuation.rfind("rgb(", 0), 0u) << "the continuation fades too: " << colours;
    EXPECT_NE(continuation, "rgb(255, 255, 0)");
    EXPECT_EQ(colours.substr(second + 1, colours.size() - second - 2), "") << "the next verse is left alone";

    page->scrolls.clear();
    pane->scrollWebViewToY(3000, true);
    ASSERT_TRUE(waitFor([&] { return !page->scrolls.empty() && page->scrolls.back() == "pane1 didEndScrollingAnimation 3000"; }))
        << ::testing::PrintToString(page->scrolls);
    for (std::size_t i = 0; i + 1 < page->scrolls.size(); ++i) EXPECT_EQ(page->scrolls[i].rfind("pane1 didScroll ", 0), 0u);
    page->scrolls.clear();
    pane->scrollWebViewToY(0, false);
    ASSERT_TRUE(waitFor([&] { return !page->scrolls.empty(); }));
    platform::GtkScreenWindow::processEvents(300);
    queue().advance(milliseconds(300));
    EXPECT_EQ(page->scrolls, (std::vector<std::string>{"pane1 didScroll 0"})) << "a jump reports its step only";
    EXPECT_TRUE(pane->scrollEdges().atTop);
}

}  // namespace

namespace {

// The theme's rules in the engine: they restyle the page shown, a selector the engine cannot
// read costs only its own rule, and a value that would close its string stays data.
TEST_F(PanePageEngineTest, TheThemeRulesRestyleThePageAndStayData) {
    show(u"GEN", 1, 480, 640);
    pane->playJavaScript(app::PaneThemeRules::script({{u"div..p", u"color", u"red"},
                                                      {u"body.single", u"background-color", u"rgb(16, 32, 48)"},
                                                      {u"body.single", u"color", u"x\"]);window.kavInjected=1;//"}}));
    EXPECT_EQ(run(u"getComputedStyle(document.body).backgroundColor + '|' + typeof window.kavInjected"),
              "\"rgb(16, 32, 48)|undefined\"");
}

}  // namespace

namespace {

// The picture viewer's page in the engine: its pictures fit the view, cannot be selected and
// give no context menu.
TEST_F(PanePageEngineTest, ThePictureViewerKeepsItsPicturesFromSelectionAndTheContextMenu) {
    app::HtmlContentView::setWebViewFactory({});
    auto viewer = std::make_shared<app::ImageAnnotationViewController>();
    viewer->html = u"<html><head></head><body><img id=\"p\" width=\"40\" height=\"30\" src=\"x.png\"></body></html>";
    viewer->loadViewIfNeeded();
    auto* web = viewer->content().webView();
    ASSERT_NE(web, nullptr);
    auto ask = [&](const String& script) {
        std::optional<platform::ScriptResult> result;
        web->evaluateScript(script, [&](const platform::ScriptResult& r) { result = r; });
        waitFor([&] { return result.has_value(); });
        return result && result->json ? result->json->toUtf8() : std::string();
    };
    // The view's first document is an empty one: wait for the picture page itself.
    ASSERT_TRUE(waitFor([&] { return ask(u"document.readyState === 'complete' && !!document.getElementById('p')") == "true"; }));
    EXPECT_EQ(ask(u"(function () { var e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                  u" return !document.getElementById('p').dispatchEvent(e); })()"),
              "true")
        << "the context menu's event is cancelled";
    EXPECT_EQ(ask(u"getComputedStyle(document.getElementById('p')).webkitUserSelect"), "\"none\"");
}

}  // namespace
