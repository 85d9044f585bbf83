// The chapter and verse grids in a real window of this process, with input through the display
// server (xdotool): a chapter and then a verse picked by clicks return both to the screen that
// opened the grid; Escape closes the selection; Return and Space open the cell the arrows put
// the focus ring on. Pictures of both grids in the light and dark
// themes go to KAV_SCREENSHOT_DIR when asked for. Run under `xvfb-run -a`; skips without a
// display or xdotool.
#include "../support/NavigationFixture.h"
#include "../support/WidgetPicture.h"

#include "ApplicationCommon/Views/UnwindSegue.h"
#include "bookselector/ChapterCollectionViewController.h"
#include "bookselector/VerseCollectionViewController.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/WidgetSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

namespace {

using app::ChapterCollectionViewController;
using app::VerseCollectionViewController;

/// The screen under the grid: takes its unwinds and keeps what it read.
class GridWindowHost : public platform::Screen, public app::UnwindSegueReceiver {
public:
    bool canPerformUnwindSegueAction(const common::String& identifier, const platform::Screen&) const override {
        return identifier == ChapterCollectionViewController::unwindChapter;
    }
    void performUnwindSegueAction(const app::StoryboardSegue& segue) override {
        auto grid = std::dynamic_pointer_cast<ChapterCollectionViewController>(segue.source);
        if (!grid) return;
        identifier = segue.identifier.toUtf8();
        chapter = grid->selectedChapter;
        verse = grid->selectedVerse;
    }
    std::string identifier;
    int chapter = -1;
    int verse = -1;
};

/// The drawn widget of that name inside `root`, depth first; nullptr when none.
GtkWidget* gridWidgetNamed(GtkWidget* root, const std::string& name) {
    if (!root) return nullptr;
    if (name == gtk_widget_get_name(root)) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = gridWidgetNamed(child, name)) return found;
    }
    return nullptr;
}

class ChapterGridWindowTest : public navigationtest::NavigationFixture {
protected:
    static void SetUpTestSuite() {
        navigationtest::NavigationFixture::SetUpTestSuite();
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        if (auto missing = platform::testsupport::inputWindowTestUnavailable(sDisplay)) GTEST_SKIP() << *missing;
        navigationtest::NavigationFixture::SetUp();
        if (IsSkipped()) return;
        gridHost = std::make_shared<GridWindowHost>();
        window = std::make_unique<platform::GtkScreenWindow>(gridHost);
        window->show();
        std::string why;
        driver = platform::testsupport::ownWindowDriver(*window, why);
        if (!driver) GTEST_SKIP() << why;
        ASSERT_TRUE(driver->focus());
    }
    void TearDown() override {
        window.reset();
        navigationtest::NavigationFixture::TearDown();
    }
    GtkWidget* nativeWindow() const { return static_cast<GtkWidget*>(window->nativeWindow()); }
    /// Waits (bounded) until a button of that name is drawn and laid out; nullptr when none.
    GtkWidget* drawnButton(const std::string& name) {
        GtkWidget* found = nullptr;
        platform::GtkScreenWindow::processEventsUntil([&] {
            found = gridWidgetNamed(nativeWindow(), name);
            return found && gtk_widget_get_mapped(found) && gtk_widget_get_width(found) > 0;
        });
        // A few more frames: the flow box settles its rows.
        platform::GtkScreenWindow::processEvents(10);
        return found;
    }
    bool clickOn(GtkWidget* button) {
        auto point = platform::widgets::windowPoint(button);
        return point && driver->click(point->first, point->second);
    }
    /// The name of the button in the cell of the grid that has the keyboard; empty for none.
    std::string ringed() {
        platform::GtkScreenWindow::processEvents(5);
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(nativeWindow()));
        if (!focus || !GTK_IS_FLOW_BOX_CHILD(focus)) return {};
        GtkWidget* button = gtk_flow_box_child_get_child(GTK_FLOW_BOX_CHILD(focus));
        return button ? gtk_widget_get_name(button) : "";
    }
    /// Tab into the grid's cells, then Right until the cell of that button has the ring, as a
    /// reader moves it; false when it never came there.
    bool ringWithArrows(const std::string& name) {
        for (int tab = 0; tab < 6 && ringed().empty(); ++tab) {
            if (!driver->key("Tab")) return false;
        }
        for (int step = 0; step < 8 && ringed() != name; ++step) {
            if (!driver->key("Right")) return false;
        }
        return ringed() == name;
    }
    std::shared_ptr<ChapterCollectionViewController> openRuth() {
        auto book = collection().getBookById(u"RUT");
        collection().loadBookIfNotAlready(book);
        return ChapterCollectionViewController::presentChapterGrid(*gridHost, book, false, nullptr, nullptr);
    }

    inline static bool sDisplay = false;
    std::shared_ptr<GridWindowHost> gridHost;
    std::unique_ptr<platform::GtkScreenWindow> window;
    std::optional<platform::testsupport::DisplayDriver> driver;
};

TEST_F(ChapterGridWindowTest, AClickedChapterAndVerseReturnToTheOpenerAndEscapeCloses) {
    for (const char16_t* theme : {u"Normal", u"Dark"}) {
        const std::string themeName = common::String(theme).toUtf8();
        context->getConfig().setCurrentColorTheme(theme);
        gridHost->identifier.clear();
        auto grid = openRuth();
        ASSERT_NE(grid, nullptr) << themeName;
        EXPECT_EQ(grid->hasDarkBorder(), themeName == "Dark");
        GtkWidget* chapter2 = drawnButton("chapter_2");
        ASSERT_NE(chapter2, nullptr) << "the grid draws its chapter buttons";
        GtkWidget* chapter1 = gridWidgetNamed(nativeWindow(), "chapter_1");
        ASSERT_NE(chapter1, nullptr);
        // Left to right: chapter 1 stands before chapter 2 in the row.
        EXPECT_LT(platform::widgets::windowPoint(chapter1)->first, platform::widgets::windowPoint(chapter2)->first);
        EXPECT_EQ(gtk_widget_get_width(chapter2), 50);
        readerpages::saveWindowPicture(nativeWindow(), "chapter-grid-" + themeName + ".png");

        ASSERT_TRUE(clickOn(chapter2));
        GtkWidget* verse17 = drawnButton("verse_17");
        ASSERT_NE(verse17, nullptr) << "chapter 2 opens its verse grid";
        ASSERT_NE(gridWidgetNamed(nativeWindow(), "verse_23"), nullptr);
        EXPECT_EQ(gridWidgetNamed(nativeWindow(), "verse_24"), nullptr) << "Ruth 2 has 23 verses";
        readerpages::saveWindowPicture(nativeWindow(), "verse-grid-" + themeName + ".png");

        if (themeName == "Normal") {
            ASSERT_TRUE(clickOn(verse17));
            ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return !gridHost->identifier.empty(); }));
            EXPECT_EQ(gridHost->identifier, "unwindChapter");
            EXPECT_EQ(gridHost->chapter, 2);
            EXPECT_EQ(gridHost->verse, 17);
        } else {
            // The keyboard's way out: Escape closes the whole selection without a choice.
            gtk_widget_grab_focus(verse17);
            ASSERT_TRUE(driver->key("Escape"));
            ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return !gridHost->presentedScreen(); }));
            EXPECT_EQ(gridHost->identifier, "");
        }
        EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return !gridHost->presentedScreen(); }))
            << "the selection closes";
        platform::GtkScreenWindow::processEvents(5);
    }
}

// From the keyboard: the arrows move the focus ring over the cells of the grid, and Return or
// Space on the ringed cell opens it as a click does (the cell, not the button inside it, had
// the keyboard, and nothing opened).
TEST_F(ChapterGridWindowTest, ReturnAndSpaceOpenTheCellTheArrowsRinged) {
    for (const char* key : {"Return", "space"}) {
        SCOPED_TRACE(key);
        gridHost->identifier.clear();
        auto grid = openRuth();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(drawnButton("chapter_2"), nullptr);
        ASSERT_TRUE(ringWithArrows("chapter_2"));
        ASSERT_TRUE(driver->key(key));
        ASSERT_NE(drawnButton("verse_3"), nullptr) << "the ringed chapter opens its verse grid";
        EXPECT_NE(gridWidgetNamed(nativeWindow(), "verse_23"), nullptr) << "chapter 2 of Ruth, 23 verses";
        ASSERT_TRUE(ringWithArrows("verse_3"));
        ASSERT_TRUE(driver->key(key));
        ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return !gridHost->identifier.empty(); }))
            << "the ringed verse is chosen";
        EXPECT_EQ(gridHost->chapter, 2);
        EXPECT_EQ(gridHost->verse, 3);
        EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return !gridHost->presentedScreen(); }));
        platform::GtkScreenWindow::processEvents(5);
    }
}

}  // namespace
