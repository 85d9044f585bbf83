// The history page in a real web engine and a window of this process, with input through the
// display server (xdotool): a click on an entry sends its "I-n" code once (a double click
// included), Tab reaches the entries and Return opens the one with the keyboard, and place texts from the publication that carry markup and scripts are shown as
// text and run nothing. Run under `xvfb-run -a`; skips without a display or xdotool.
#include "../support/FakeRizezivorPageDelegate.h"
#include "../support/LoadingFixture.h"

#include "ApplicationCommon/Views/UnwindSegue.h"
#include "context/Constants.h"
#include "history/History.h"
#include "history/HistoryViewController.h"
#include "ios/AppLibraryIOS.h"
#include "books/LayoutSettings.h"
#include "screenkit/ScreenWebViews.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/WebView.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

using common::String;

/// Markup that would jump to the first entry (and mark the page) if the page ran it.
constexpr const char16_t* HOSTILE_NAME =
    u"Ruth<img src=x onerror=\"document.title='ran';location.href='I-0'\"><script>document.title='ran';"
    u"location.href='I-0'</script>";

class EngineHistoryReader : public platform::Screen, public app::UnwindSegueReceiver,
                            public testsupport::FakeRizezivorPageDelegate {
public:
    bool canPerformUnwindSegueAction(const String& identifier, const platform::Screen&) const override {
        return identifier == app::Constants::HistoryReferenceReturn;
    }
    void performUnwindSegueAction(const app::StoryboardSegue&) override { ++returns; }
    void gotoReference(const rizezivor::Reference& reference, bool) override { references.push_back(reference); }
    std::vector<rizezivor::Reference> references;
    int returns = 0;
};

class HistoryPageEngineTest : public testsupport::LoadingFixture {
protected:
    static void SetUpTestSuite() { sDisplay = platform::testsupport::prepareWindowTestDisplay(); }
    void SetUp() override {
        if (auto missing = platform::testsupport::inputWindowTestUnavailable(sDisplay)) GTEST_SKIP() << *missing;
        testsupport::LoadingFixture::SetUp();
        const auto sample = rizezivor::publicationtest::sampleFolder();
        if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
        context = contextOver(sample);
        context->loadLibrary();
        app::History::resetSharedInstance();
        app::ScreenWebViews::setFactory({});
        auto collection = context->getLibrary()->getBookCollectionFromId(u"C01");
        ASSERT_NE(collection, nullptr);
        if (auto ruth = collection->getBook(u"RUT")) ruth->setName(HOSTILE_NAME);
        auto list = app::History::sharedInstance()->getLibraryHistory();
        auto when = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()) -
                    std::chrono::hours(1);
        for (const char16_t* id : {u"RUT", u"JON", u"PSA"}) {
            list->addItem(std::make_shared<rizezivor::Reference>(u"C01", id, 1), when);
            when += std::chrono::minutes(1);
        }
        reader = std::make_shared<EngineHistoryReader>();
        stack = platform::NavigationController::create(reader);
        window = std::make_unique<platform::GtkScreenWindow>(stack);
        window->show();
        page = std::make_shared<app::HistoryViewController>();
        page->rizezivorController = reader;
        stack->pushViewController(page, false);
        std::string why;
        driver = platform::testsupport::ownWindowDriver(*window, why);
        if (!driver) GTEST_SKIP() << why;
        ASSERT_TRUE(driver->focus());
        ASSERT_NE(page->webView(), nullptr);
        ASSERT_TRUE(waitFor([&] { return entriesShown(); })) << "the page loads";
        ASSERT_TRUE(waitFor([&] {
            return platform::widgets::windowPoint(app::ScreenWebViews::widgetOf(page->webView())).has_value();
        }));
    }
    void TearDown() override {
        page.reset();
        window.reset();
        stack.reset();
        if (sDisplay) platform::GtkScreenWindow::processEvents(5);
        app::ScreenWebViews::setFactory({});
        app::LayoutSettings::resetSharedInstance();
        app::History::resetSharedInstance();
        testsupport::LoadingFixture::TearDown();
    }

    static bool waitFor(const std::function<bool()>& done) {
        return platform::GtkScreenWindow::processEventsUntil(done, 20000);
    }
    /// The script's result as JSON text ("" when it gave none).
    std::string run(const String& script) {
        std::optional<platform::ScriptResult> result;
        page->webView()->evaluateScript(script, [&](const platform::ScriptResult& r) { result = r; });
        waitFor([&] { return result.has_value(); });
        return result && result->json ? result->json->toUtf8() : std::string();
    }
    /// True once the page lists its three entries.
    bool entriesShown() { return run(u"document.querySelectorAll('.history-item-block').length") == "3"; }
    /// The window point of the centre of the page element with that id: the view's own point
    /// (its centre less half its size) and the element's place in the view.
    std::optional<std::pair<int, int>> entryPoint(const std::string& id) {
        auto centre = platform::widgets::windowPoint(app::ScreenWebViews::widgetOf(page->webView()));
        if (!centre) return std::nullopt;
        const std::string script = "(function(){var r=document.getElementById('" + id +
                                   "').getBoundingClientRect();return [Math.round(r.left+r.width/2),"
                                   "Math.round(r.top+r.height/2),window.innerWidth,window.innerHeight].join(',');})()";
        int x = 0, y = 0, width = 0, height = 0;
        if (std::sscanf(run(String::fromUtf8(script)).c_str(), "\"%d,%d,%d,%d\"", &x, &y, &width, &height) != 4) {
            return std::nullopt;
        }
        return std::make_pair(centre->first - width / 2 + x, centre->second - height / 2 + y);
    }

    inline static bool sDisplay = false;
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<EngineHistoryReader> reader;
    std::shared_ptr<platform::NavigationController> stack;
    std::unique_ptr<platform::GtkScreenWindow> window;
    std::shared_ptr<app::HistoryViewController> page;
    std::optional<platform::testsupport::DisplayDriver> driver;
};

TEST_F(HistoryPageEngineTest, MarkupInPlaceTextsIsShownAsTextAndRunsNothing) {
    platform::GtkScreenWindow::processEvents(300);
    EXPECT_EQ(run(u"document.title"), "\"\"") << "no script of the data ran";
    EXPECT_EQ(run(u"document.querySelectorAll('img').length"), "0");
    EXPECT_EQ(run(u"document.body.textContent.indexOf('onerror=') >= 0"), "true") << "the name is shown as text";
    EXPECT_TRUE(reader->references.empty());
    EXPECT_EQ(reader->returns, 0);
    EXPECT_EQ(stack->topViewController(), page);
}

TEST_F(HistoryPageEngineTest, AClickOnAnEntrySendsItsCodeOnce) {
    struct Case {
        const char* what;
        int clicks;
    };
    // Entry ids are list indexes, oldest first: "1" is Jonah.
    const Case cases[] = {{"a click", 1}, {"a double click", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (reader->returns > 0) {
            // Back on the history page for the next case.
            page = std::make_shared<app::HistoryViewController>();
            page->rizezivorController = reader;
            stack->pushViewController(page, false);
            ASSERT_TRUE(waitFor([&] { return page->webView() && entriesShown(); }));
            ASSERT_TRUE(waitFor([&] {
                return platform::widgets::windowPoint(app::ScreenWebViews::widgetOf(page->webView())).has_value();
            }));
            reader->references.clear();
            reader->returns = 0;
        }
        auto point = entryPoint("1");
        ASSERT_TRUE(point);
        ASSERT_TRUE(driver->click(point->first, point->second, 1, c.clicks));
        ASSERT_TRUE(waitFor([&] { return !reader->references.empty(); })) << "the click reaches the page";
        platform::GtkScreenWindow::processEvents(300);
        ASSERT_EQ(reader->references.size(), 1u);
        EXPECT_EQ(reader->references[0].getBookId(), u"JON");
        EXPECT_EQ(reader->returns, 1);
        EXPECT_EQ(stack->topViewController(), reader);
    }
}

// From the keyboard: the list is one stop, which Tab reaches at its first entry shown (the
// newest); Down moves to the next, and Return opens the one that has the keyboard (no key
// reached an entry, the page took no Tab).
TEST_F(HistoryPageEngineTest, TabReachesTheListAndReturnOpensTheEntryDownMovedTo) {
    auto* view = static_cast<GtkWidget*>(app::ScreenWebViews::widgetOf(page->webView()));
    // Where the keyboard is: the window's widget that has it, and in the page its element's id.
    const auto keyboardOn = [&] {
        GtkRoot* root = gtk_widget_get_root(view);
        return std::make_pair(root ? static_cast<void*>(gtk_root_get_focus(root)) : nullptr,
                              run(u"document.activeElement.id"));
    };
    std::string on;
    for (int tab = 0; tab < 6 && on != "\"2\""; ++tab) {
        const auto before = keyboardOn();
        ASSERT_TRUE(driver->key("Tab"));
        ASSERT_TRUE(waitFor([&] { return keyboardOn() != before; })) << "Tab " << tab << " moved nothing";
        on = keyboardOn().second;
    }
    ASSERT_EQ(on, "\"2\"") << "Tab reaches the list at its first entry";
    ASSERT_TRUE(driver->key("Down"));
    ASSERT_TRUE(waitFor([&] { return keyboardOn().second == "\"1\""; })) << "Down moves to the second entry";
    ASSERT_TRUE(driver->key("Return"));
    ASSERT_TRUE(waitFor([&] { return !reader->references.empty(); })) << "Return opens the entry";
    EXPECT_EQ(reader->references[0].getBookId(), u"JON");
    EXPECT_EQ(reader->returns, 1);
}

}  // namespace
