// Adding a Bible in a real window, typed and clicked through the display server (xdotool),
// against the platform stand-in: the page-layout screen's add button opens the language
// picker, whose search field has the keyboard; typing filters at once, Escape clears, Down and
// Enter pick; the Bible picker the same way; the loading screen adds the Bible and goes back;
// a failure's alert is drawn on the window. Skips without a display or xdotool.
#include "PickerFixture.h"
#include "../support/WidgetPicture.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WidgetSupport.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "settings/PageLayoutViewController.h"
#include "common/appdef/Metadata.h"
#include "ios/AppLibraryIOS.h"
#include "platform/web/WebView.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/library/BookCollection.h"
#include "youversionscreens/YVBibleViewController.h"
#include "youversionscreens/YVCollectionInfoViewController.h"
#include "youversionscreens/YVLanguageViewController.h"
#include "youversionscreens/YVLoadBibleViewController.h"

#include <gtk/gtk.h>
#include <unicode/locid.h>

namespace {

using common::String;
using nlohmann::json;

/// The shown widget of that name, depth first (a page under the top one keeps its widgets).
GtkWidget* widgetNamed(GtkWidget* root, const std::string& name) {
    if (!root) return nullptr;
    if (name == gtk_widget_get_name(root) && gtk_widget_get_mapped(root)) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = widgetNamed(child, name)) return found;
    }
    return nullptr;
}

/// The labels' texts under root, in order.
void labelsUnder(GtkWidget* root, std::vector<std::string>& texts) {
    if (!root) return;
    if (GTK_IS_LABEL(root) && gtk_widget_get_mapped(root)) texts.emplace_back(gtk_label_get_text(GTK_LABEL(root)));
    for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
        labelsUnder(child, texts);
    }
}

class YVPickersWindowTest : public pickertest::PickerFixture {
protected:
    static void SetUpTestSuite() {
        PickerFixture::SetUpTestSuite();
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        if (auto missing = platform::testsupport::inputWindowTestUnavailable(sDisplay)) GTEST_SKIP() << *missing;
        PickerFixture::SetUp();
        UErrorCode status = U_ZERO_ERROR;
        mLocale = icu::Locale::getDefault();
        icu::Locale::setDefault(icu::Locale("en", "US"), status);
        library->getYouVersionConfig().getFeatures().addOrModify(rizezivor::YouVersionConfig::FEATURE_ADD_BIBLES_IN_APP,
                                                                 true);
        layout = std::make_shared<app::PageLayoutViewController>();
        stack = platform::NavigationController::create(layout);
        window = std::make_unique<platform::GtkScreenWindow>(stack);
        window->show();
        std::string why;
        driver = platform::testsupport::ownWindowDriver(*window, why);
        if (!driver) GTEST_SKIP() << why;
        ASSERT_TRUE(driver->resize(420, 640));
        ASSERT_TRUE(driver->focus());
    }
    void TearDown() override {
        window.reset();
        stack.reset();
        layout.reset();
        if (mLocale) {
            UErrorCode status = U_ZERO_ERROR;
            icu::Locale::setDefault(*mLocale, status);
        }
        PickerFixture::TearDown();
    }
    GtkWidget* nativeWindow() const { return static_cast<GtkWidget*>(window->nativeWindow()); }
    /// Runs the window and the main queue until the condition holds (bounded).
    bool waitFor(const std::function<bool()>& done) {
        return platform::GtkScreenWindow::processEventsUntil(
            [&] {
                queue.runPending();
                return done();
            },
            20000);
    }
    template <typename Screen>
    std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(stack->topViewController());
    }
    bool clickOn(GtkWidget* widget) {
        auto point = platform::widgets::windowPoint(widget);
        return point && driver->click(point->first, point->second);
    }
    /// Whether the keyboard is in the picker's search field.
    bool searchFieldHasFocus() {
        GtkWidget* field = widgetNamed(nativeWindow(), "YVSearch");
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(nativeWindow()));
        return field && focus && (focus == field || gtk_widget_is_ancestor(focus, field));
    }
    /// The rows' first lines as drawn.
    std::vector<std::string> drawnRows() {
        std::vector<std::string> rows;
        GtkWidget* list = nullptr;
        std::function<void(GtkWidget*)> find = [&](GtkWidget* at) {
            if (GTK_IS_LIST_BOX(at) && gtk_widget_get_mapped(at)) list = at;
            for (GtkWidget* c = gtk_widget_get_first_child(at); c && !list; c = gtk_widget_get_next_sibling(c)) find(c);
        };
        find(nativeWindow());
        for (GtkWidget* row = list ? gtk_widget_get_first_child(list) : nullptr; row; row = gtk_widget_get_next_sibling(row)) {
            std::vector<std::string> texts;
            labelsUnder(row, texts);
            if (!texts.empty()) rows.push_back(texts.front());
        }
        return rows;
    }
    /// The window's picture, when the run asks for pictures.
    void savePicture(const std::string& name) {
        if (!std::getenv("KAV_SCREENSHOT_DIR")) return;
        platform::GtkScreenWindow::processEvents(100);
        EXPECT_TRUE(readerpages::saveWindowPicture(nativeWindow(), name)) << name;
    }
    bool rowsAre(const std::vector<std::string>& expected) {
        return waitFor([&] { return drawnRows() == expected; });
    }

    /// The page's script answer as JSON text, waited for in the window's loop.
    std::optional<String> evaluate(platform::WebView& view, const String& script) {
        std::optional<String> answer;
        bool done = false;
        view.evaluateScript(script, [&](const platform::ScriptResult& result) {
            answer = result.json;
            done = true;
        });
        waitFor([&] { return done; });
        return answer;
    }

    inline static bool sDisplay = false;
    std::shared_ptr<app::PageLayoutViewController> layout;
    std::shared_ptr<platform::NavigationController> stack;
    std::unique_ptr<platform::GtkScreenWindow> window;
    std::optional<platform::testsupport::DisplayDriver> driver;

private:
    std::optional<icu::Locale> mLocale;
};

TEST_F(YVPickersWindowTest, AReaderAddsABibleByKeyboardAndReadsItsChapter) {
    json answers = platform();
    answers["/v1/bibles/206/passages/JON.1"] = {
        {{"status", 200},
         {"json", {{"content", "<div><div class=\"p\"><span class=\"yv-v\" v=\"1\"></span><span class=\"yv-vlbl\">1"
                               "</span>Now the word of Yahweh came to Jonah.</div></div>"}}}}};
    sStandIn->script(answers);
    GtkWidget* add = nullptr;
    ASSERT_TRUE(waitFor([&] {
        add = widgetNamed(nativeWindow(), "YVAddBible");
        return add && gtk_widget_get_width(add) > 0;
    })) << "the page-layout screen shows its add button";
    platform::GtkScreenWindow::processEvents(50);
    ASSERT_TRUE(clickOn(add));
    ASSERT_TRUE(waitFor([&] { return top<app::YVLanguageViewController>() != nullptr; }));
    auto languages = top<app::YVLanguageViewController>();
    ASSERT_TRUE(rowsAre({"English", "español", "français"})) << "Suggested first";
    EXPECT_TRUE(waitFor([&] { return searchFieldHasFocus(); }));
    savePicture("language-picker.png");

    ASSERT_TRUE(driver->type("fr"));
    ASSERT_TRUE(rowsAre({"français"})) << "typing filters at once";
    ASSERT_TRUE(driver->key("Escape"));
    ASSERT_TRUE(rowsAre({"English", "español", "français"}))
        << "Escape clears the field; the picker is on top: " << (top<app::YVLanguageViewController>() == languages)
        << ", its query \"" << languages->query().toUtf8() << "\"";
    EXPECT_EQ(top<app::YVLanguageViewController>(), languages) << "and stays on the picker";
    ASSERT_TRUE(clickOn(widgetNamed(nativeWindow(), "YVSegment1")));
    ASSERT_TRUE(rowsAre({"Deutsch", "English", "français", "Türkçe"})) << "All";
    EXPECT_TRUE(searchFieldHasFocus()) << "a click on a segment leaves the keyboard in the field";
    ASSERT_TRUE(clickOn(widgetNamed(nativeWindow(), "YVSegment0")));
    ASSERT_TRUE(rowsAre({"English", "español", "français"})) << "Suggested";
    ASSERT_TRUE(driver->type("eng"));
    ASSERT_TRUE(rowsAre({"English"}));
    ASSERT_TRUE(driver->keys({"Down", "Return"}));
    ASSERT_TRUE(waitFor([&] { return top<app::YVBibleViewController>() != nullptr; })) << "Down and Enter pick";
    auto bibles = top<app::YVBibleViewController>();
    EXPECT_EQ(bibles->selectedLanguageItem->id, String(u"en"));
    ASSERT_TRUE(rowsAre({"ESV", "NIV", "WEB"}));
    EXPECT_TRUE(waitFor([&] { return searchFieldHasFocus(); }));
    savePicture("bible-picker.png");

    ASSERT_TRUE(driver->type("world"));
    ASSERT_TRUE(rowsAre({"WEB"}));
    ASSERT_TRUE(driver->keys({"Down", "Return"}));
    ASSERT_TRUE(waitFor([&] { return stack->topViewController() == layout; })) << "back on the page-layout screen";
    auto added = manager().getBookCollectionById_id(u"WEB");
    ASSERT_NE(added, nullptr) << "the new collection is offered";
    EXPECT_EQ(added->getYouVersionBibleId(), 206);

    auto jonah = added->getBookById(u"JON");
    ASSERT_NE(jonah, nullptr);
    auto chapter = jonah->getLibBook()->getChapter(1);
    ASSERT_TRUE(client->requestChapterForReferenceIfNeeded_bc_book_chapter(*added, *jonah, chapter));
    EXPECT_TRUE(chapter->isLoaded());
}

TEST_F(YVPickersWindowTest, AFailedAddShowsItsAlertOnTheWindow) {
    json refused = platform();
    refused["/v1/bibles/206/books"] = {{{"status", 403}, {"json", {{"message", "This Bible is not licensed here"}}}}};
    sStandIn->script(refused);
    auto bibles = std::make_shared<app::YVBibleViewController>();
    app::YVLanguageItem english;
    english.id = u"en";
    bibles->selectedLanguageItem = english;
    stack->pushViewController(bibles, false);
    ASSERT_TRUE(rowsAre({"ESV", "NIV", "WEB"}));
    GtkWidget* web = nullptr;
    ASSERT_TRUE(waitFor([&] {
        web = static_cast<GtkWidget*>(nullptr);
        std::function<void(GtkWidget*)> find = [&](GtkWidget* at) {
            if (GTK_IS_LIST_BOX_ROW(at) && gtk_list_box_row_get_index(GTK_LIST_BOX_ROW(at)) == 2) web = at;
            for (GtkWidget* c = gtk_widget_get_first_child(at); c && !web; c = gtk_widget_get_next_sibling(c)) find(c);
        };
        find(nativeWindow());
        return web && gtk_widget_get_mapped(web) && gtk_widget_get_width(web) > 0;
    }));
    platform::GtkScreenWindow::processEvents(50);
    auto at = platform::widgets::windowPoint(web);
    ASSERT_TRUE(at);
    ASSERT_TRUE(clickOn(web)) << "a click picks a row too";
    platform::GtkScreenWindow::processEvents(200);
    ASSERT_NE(top<app::YVBibleViewController>(), bibles) << "clicked at " << at->first << "," << at->second << " in "
                                                        << gtk_widget_get_width(nativeWindow()) << "x"
                                                        << gtk_widget_get_height(nativeWindow());
    ASSERT_TRUE(waitFor([&] { return stack->topViewController() == layout && stack->presentedScreen(); }))
        << "stack of " << stack->viewControllers().size() << ", loading on top: "
        << (top<app::YVLoadBibleViewController>() != nullptr) << ", requests " << sStandIn->log().dump();
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(stack->presentedScreen());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, String(u"This Bible is not licensed here"));
    // The alert is drawn: a window of its own holds the platform's message.
    ASSERT_TRUE(waitFor([&] {
        GListModel* windows = gtk_window_get_toplevels();
        bool shown = false;
        for (guint i = 0; i < g_list_model_get_n_items(windows) && !shown; ++i) {
            auto* other = GTK_WIDGET(g_list_model_get_item(windows, i));
            std::vector<std::string> texts;
            if (other != nativeWindow() && gtk_widget_get_mapped(other)) labelsUnder(other, texts);
            shown = std::find(texts.begin(), texts.end(), "This Bible is not licensed here") != texts.end();
            g_object_unref(other);
        }
        return shown;
    })) << "the alert is on the window";
    EXPECT_FALSE(library->hasBookCollectionWithYouVersionBibleId(206));
    alert->choose(0);
    platform::GtkScreenWindow::processEvents(20);
}

// The information page of a collection whose texts came from the platform: they show as text,
// the page's own scripts are off and only web and mail links may leave.
TEST_F(YVPickersWindowTest, TheInformationPageShowsPlatformTextsAsText) {
    auto collection = library->addBookCollection(u"INFO");
    collection->getName().add(u"en", u"Info <b>Bible</b>");
    collection->getAbbrev().add(u"en", u"I&B");
    collection->getMetadata().addOrModifyItem(common::Metadata::COPYRIGHT_TEXT,
                                              u"Public domain\n<img src=\"x\" onerror=\"document.title='ran'\">"
                                              u"<script>document.title='ran'</script>");
    const auto offered = library->getBookCollectionsForLayoutSelector(rizezivor::LayoutMode::SINGLE_PANE);
    auto place = std::find(offered.begin(), offered.end(), collection);
    ASSERT_NE(place, offered.end()) << "the single-pane list offers the collection";
    layout->showMoreInfo_link(static_cast<std::int32_t>(place - offered.begin()));
    auto info = top<app::YVCollectionInfoViewController>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->bc, collection);
    ASSERT_NE(info->webView(), nullptr);
    ASSERT_TRUE(waitFor([&] {
        auto text = evaluate(*info->webView(), u"document.body ? document.body.innerText : ''");
        return text && text->contains(u"Public domain");
    }));
    EXPECT_EQ(evaluate(*info->webView(), u"[document.querySelectorAll('img,script,b').length, document.title == 'ran']"),
              String(u"[0,false]"));
    auto text = evaluate(*info->webView(), u"document.body.innerText");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(u"Info <b>Bible</b>")) << text->toUtf8();
    EXPECT_TRUE(text->contains(u"I&B")) << text->toUtf8();
    savePicture("information-page.png");

    struct Case {
        const char16_t* address;
        bool outside;
    };
    for (const Case& c : {Case{u"https://example.org/licence", true}, Case{u"mailto:rights@example.org", true},
                          Case{u"file:///etc/passwd", false}, Case{u"tel:+15550100", false},
                          Case{u"javascript:alert(1)", false}}) {
        EXPECT_EQ(app::YVCollectionInfoViewController::opensOutside(c.address), c.outside) << String(c.address).toUtf8();
    }
}

}  // namespace
