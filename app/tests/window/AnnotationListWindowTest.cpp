// The bookmark list in the built program's window, through the display server, on a copy of the
// sample that offers sharing an entry: a verse bookmarked from the action bar is listed (selected
// again, its bookmark button says Remove); its
// menu's Share opens the share menu pointing at the entry's row (not at the window's middle),
// with the bookmark's reference and verse and no date line to copy;
// its Delete removes it from the store and offers to undo, and Undo puts the same row back,
// live, and lists it again. With KAV_SCREENSHOT_DIR set, the picture of the offer is written
// there (the one kept beside this test).
// From the keyboard alone, with GTK's accessibility on: Tab reaches an entry's menu button, read
// as a named button; Return or Space opens its menu with the keyboard on its first link, Down,
// Up and End move over the links, Escape closes the menu and gives the keyboard back to its button
// (the list stays), Return on Delete deletes, and Escape then leaves the list. The picture of
// the menu opened by keys is written to KAV_SCREENSHOT_DIR when set. A list of 2,000 bookmarks
// is one keyboard stop that End, Page Up, Page Down, Ctrl+Home and Ctrl+End move over with the
// view, the menu key opens an entry's menu, Return opens the entry that has the keyboard, and the
// shortcuts window lists those keys over it.
#include "AccessibleTree.h"
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../DB/DBTestSupport.h"
#include "../support/TempDataHome.h"
#include "context/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;
using windowtest::pointOf;

class AnnotationListWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The sample with the feature that lets an entry of the lists be shared.
    std::filesystem::path sharingPublication() const {
        return windowtest::sampleWithMainFeature(home.path / "publication", "annotation-share");
    }

    std::filesystem::path database() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.path().filename() == "database.db") return entry.path();
        }
        return {};
    }
    /// "id|page|type|details" of the live annotations; none before the store has its table.
    std::vector<std::string> liveRows() const {
        const auto file = database();
        if (file.empty()) return {};
        auto rows = dbtest::queryRows(file, "SELECT id || '|' || page || '|' || type || '|' || details FROM annotations "
                                            "WHERE deleted = 0");
        if (rows.size() == 1 && rows.front().rfind("<error", 0) == 0) return {};
        return rows;
    }

    /// Bookmarks the verse at the window's point from the action bar of its selection (which the
    /// bookmark ends); true once the store holds one live bookmark more.
    bool bookmarkVerse(ReaderProgram& program) {
        const std::size_t before = liveRows().size();
        if (!program.waitForSettledWindow() || !program.driver().click(300, 231)) return false;
        auto bar = program.waitFor("action-bar");
        auto mark = bar ? windowtest::actionBarButton(*bar, "ActionBookmark") : std::nullopt;
        if (!mark || !program.driver().click(mark->first, mark->second)) return false;
        return program.waitUntil([&] { return liveRows().size() == before + 1; });
    }

    static bool clickAt(ReaderProgram& program, const std::string& point) {
        auto at = pointOf(point);
        return at && program.driver().click(at->first, at->second);
    }

    /// Opens the entry's menu of the list's first entry: the line that places its links.
    static std::optional<Line> openMenu(ReaderProgram& program, const Line& listed) {
        program.dropLinesRead("annotation-list");
        if (!clickAt(program, listed["menu"])) return std::nullopt;
        return program.waitFor("annotation-list", [](const Line& line) { return !line["d"].empty(); });
    }

    TempDataHome home;
};

TEST_F(AnnotationListWindowTest, AnEntrysShareMenuPointsAtItsRowAndItsDeleteIsUndone) {
    ReaderProgram program(home.path);
    program.setAssets(sharingPublication());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.waitForSettledWindow());

    // A bookmark from the action bar of a selected verse.
    ASSERT_TRUE(program.driver().click(300, 231));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << program.log();
    auto mark = windowtest::actionBarButton(*bar, "ActionBookmark");
    ASSERT_TRUE(mark) << (*bar)["buttons"];
    ASSERT_TRUE(program.driver().click(mark->first, mark->second));
    ASSERT_TRUE(program.waitUntil([&] { return liveRows().size() == 1; })) << program.log();
    const std::vector<std::string> stored = liveRows();
    // Selected again, the bookmarked verse's bookmark button says that it removes the bookmark.
    ASSERT_TRUE(program.waitForSettledWindow());
    program.dropLinesRead("action-bar");
    ASSERT_TRUE(program.driver().click(300, 231));
    bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << program.log();
    EXPECT_NE(("," + (*bar)["titles"] + ",").find(",Remove,"), std::string::npos) << (*bar)["titles"];
    // Escape ends the selection with its bar.
    ASSERT_TRUE(program.driver().key("Escape"));

    // The drawer's Bookmarks row lists it.
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << program.log();
    ASSERT_TRUE(clickAt(program, windowtest::drawerRow(*drawer, app::Constants::BookmarkListSegue.toUtf8())))
        << program.linesOf("drawer");
    auto listed = program.waitFor("annotation-list", [](const Line& line) { return !line["menu"].empty() && !line["row"].empty(); });
    ASSERT_TRUE(listed) << program.linesOf("annotation-list") << program.log();
    EXPECT_EQ((*listed)["type"], "bookmark");

    // Share points at the entry: between the top of its row and a little below its menu button.
    auto menu = openMenu(program, *listed);
    ASSERT_TRUE(menu) << program.linesOf("annotation-list");
    ASSERT_FALSE((*menu)["s"].empty()) << "the publication lets an entry be shared";
    ASSERT_TRUE(clickAt(program, (*menu)["s"]));
    auto sheet = program.waitFor("share-sheet");
    ASSERT_TRUE(sheet) << program.log();
    // What it shares and copies is the bookmark's reference and verse, without the list's date line.
    const std::string texts = (*sheet)["texts"];
    EXPECT_EQ(texts.rfind("Genesis 1:", 0), 0u) << texts;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), '\n'), 1) << texts;
    EXPECT_NE(texts.find("In the beginning"), std::string::npos) << texts;
    const auto at = pointOf((*sheet)["at"]);
    const auto row = pointOf((*listed)["row"]);
    const auto button = pointOf((*listed)["menu"]);
    ASSERT_TRUE(at && row && button) << (*sheet)["at"];
    EXPECT_GE(at->second, std::min(row->second, button->second) - 40) << "the menu points above the entry";
    EXPECT_LE(at->second, std::max(row->second, button->second) + 40) << "the menu points below the entry, at "
                                                                       << (*sheet)["at"];
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitForSettledWindow());

    // Delete: the store loses it, the list offers to undo; Undo brings the same row back.
    menu = openMenu(program, *listed);
    ASSERT_TRUE(menu) << program.linesOf("annotation-list");
    ASSERT_TRUE(clickAt(program, (*menu)["d"]));
    ASSERT_TRUE(program.waitUntil([&] { return liveRows().empty(); })) << ::testing::PrintToString(liveRows());
    auto offer = program.waitFor("annotation-list-undo", [](const Line& line) { return !line["undo"].empty(); });
    ASSERT_TRUE(offer) << program.linesOf("annotation-list-undo") << program.log();
    EXPECT_EQ((*offer)["message"], "Bookmark deleted");
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    ASSERT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "annotation-list-undo.png", 8));
    program.dropLinesRead("annotation-list");
    ASSERT_TRUE(clickAt(program, (*offer)["undo"]));
    ASSERT_TRUE(program.waitUntil([&] { return liveRows() == stored; }))
        << "the same row, live again: " << ::testing::PrintToString(liveRows()) << " for " << ::testing::PrintToString(stored);
    ASSERT_TRUE(program.waitFor("annotation-list", [](const Line& line) { return !line["menu"].empty(); }))
        << "listed again\n" << program.linesOf("annotation-list");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The list by keys alone: the menu button is a control of its own that Tab reaches, its menu's
// links are reached by the arrows, Escape steps back one at a time (menu, then list).
TEST_F(AnnotationListWindowTest, AnEntrysMenuIsReachedOpenedAndUsedByKeysAlone) {
    windowtest::OwnSessionBus bus;
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of its own";
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    program.setAssets(sharingPublication());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(bookmarkVerse(program)) << program.log();

    // The keyboard's part: the drawer's Bookmarks row by its arrows.
    ASSERT_TRUE(program.waitForSettledWindow());
    program.dropLinesWritten("drawer");
    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer", [](const Line& line) { return line["focused"] == "0"; });
    ASSERT_TRUE(drawer) << program.log();
    int row = -1;
    for (int i = 0; i < std::stoi("0" + (*drawer)["items"]); ++i) {
        if ((*drawer)["segue-" + std::to_string(i)] == app::Constants::BookmarkListSegue.toUtf8()) row = i;
    }
    ASSERT_GE(row, 0) << program.linesOf("drawer");
    for (int i = 0; i < row; ++i) ASSERT_TRUE(program.driver().key("Down"));
    program.dropLinesWritten("annotation-list");
    ASSERT_TRUE(program.driver().key("Return"));
    const auto listed = program.waitFor("annotation-list", [](const Line& line) { return !line["menu"].empty(); });
    ASSERT_TRUE(listed) << program.linesOf("annotation-list") << program.log();
    // The pixels around the menu button, once the window has settled: its focus ring changes them.
    const auto menuAt = windowtest::pointOf((*listed)["menu"]);
    ASSERT_TRUE(menuAt) << (*listed)["menu"];
    const auto aroundMenu = [&program, &menuAt] {
        std::vector<std::uint8_t> band;
        const auto image = program.waitForSettledWindow(8) ? program.driver().capture() : std::nullopt;
        if (!image) return band;
        for (int y = std::max(0, menuAt->second - 14); y < std::min(image->height, menuAt->second + 14); ++y) {
            for (int x = std::max(0, menuAt->first - 14); x < std::min(image->width, menuAt->first + 14); ++x) {
                const std::uint8_t* pixel = &image->rgb[(std::size_t(y) * image->width + x) * 3];
                band.insert(band.end(), pixel, pixel + 3);
            }
        }
        return band;
    };
    const auto unfocused = aroundMenu();
    ASSERT_FALSE(unfocused.empty());

    // Tab, as often as it takes (the bar's buttons come first), reaches the entry's menu button:
    // a button of the page, named. Each key is answered by the page's line once the keyboard has
    // moved in it, or by the window's once it has moved to another widget.
    const auto after = [&](const std::string& key) -> Line {
        program.dropLinesWritten("annotation-list");
        program.dropLinesWritten("focus");
        if (!program.driver().key(key)) return Line{"no key", {}};
        auto moved = program.waitForAny({"annotation-list", "focus"}, [](const Line& line) {
            return line.event == "annotation-list" ? !line["focus"].empty() : line["widget"] != "WebKitWebView";
        });
        return moved ? *moved : Line{"nothing moved", {}};
    };
    const auto keyboardAfter = [&](const std::string& key) {
        const Line moved = after(key);
        return moved.event == "annotation-list" ? moved["focus"] : moved.event + " " + moved["name"];
    };
    Line at;
    std::vector<std::string> visited;
    for (int tab = 0; tab < 8 && at["focus"] != "menu 0"; ++tab) {
        at = after("Tab");
        visited.push_back(at.event + " " + at["focus"] + at["name"]);
    }
    ASSERT_EQ(at["focus"], "menu 0") << "Tab never reached the menu button: " << ::testing::PrintToString(visited);
    EXPECT_EQ(at["focus-control"], "button Actions") << "the menu button is a button with a name";
    EXPECT_NE(aroundMenu(), unfocused) << "no focus ring around the menu button Tab reached";

    // Its menu by keys: Return opens it on its first link, the arrows move, Escape closes it.
    EXPECT_EQ(keyboardAfter("Return"), "I 0") << "the menu opens with the keyboard on View";
    EXPECT_EQ(keyboardAfter("Down"), "S 0");
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    EXPECT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "annotation-list-menu-keys.png", 8));
    EXPECT_EQ(keyboardAfter("Down"), "D 0");
    EXPECT_EQ(keyboardAfter("Up"), "S 0");
    const Line closed = after("Escape");
    EXPECT_EQ(closed["focus"], "menu 0") << "Escape gives the keyboard back to the button";
    EXPECT_EQ(closed["d"], "") << "Escape closes the menu";
    EXPECT_NE(aroundMenu(), unfocused) << "no focus ring around the menu button Escape gave the keyboard back to";

    // Space opens it again (the list stayed); End goes to Delete, and Return deletes the bookmark.
    EXPECT_EQ(keyboardAfter("space"), "I 0");
    EXPECT_EQ(keyboardAfter("End"), "D 0");
    ASSERT_TRUE(program.driver().key("Return"));
    EXPECT_TRUE(program.waitUntil([&] { return liveRows().empty(); })) << ::testing::PrintToString(liveRows());
    EXPECT_TRUE(program.waitFor("annotation-list-undo", [](const Line& line) { return !line["undo"].empty(); }))
        << program.log();

    // With no menu open, Escape leaves the list.
    program.dropLinesWritten("screen");
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << program.linesOf("screen");
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(AnnotationListWindowTest, ALongListIsWalkedByKeysWithTheViewAndReturnOpensTheEntryShown) {
    {
        ReaderProgram first(home.path);
        first.setAssets(windowtest::sampleWithMainFeature(home.path / "publication", "annotation-share"));
        ASSERT_TRUE(first.start()) << first.log();
        ASSERT_TRUE(first.waitFor("page")) << first.log();
        ASSERT_TRUE(bookmarkVerse(first)) << first.log();
        ASSERT_EQ(first.close(), 0) << first.log();
    }
    // 1,999 more, the n-th at the first verse of Genesis n (one to fifty, round again).
    dbtest::runSql(database(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
                               "INSERT INTO annotations (id, date, page, type, details, deleted) SELECT id || '-' || i, date, "
                               "replace(page, 'GEN.1', 'GEN.' || (1 + i % 50)), type, "
                               "replace(details, 'GEN.1.', 'GEN.' || (1 + i % 50) || '.'), deleted FROM annotations, n");
    ASSERT_EQ(liveRows().size(), 2000u);

    ReaderProgram program(home.path);
    program.setAssets(home.path / "publication");
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer", [](const Line& line) { return line["focused"] == "0"; });
    ASSERT_TRUE(drawer) << program.log();
    ASSERT_TRUE(clickAt(program, windowtest::drawerRow(*drawer, app::Constants::BookmarkListSegue.toUtf8())));
    ASSERT_TRUE(program.waitFor("annotation-list", [](const Line& line) { return !line["menu"].empty(); }))
        << program.linesOf("annotation-list") << program.log();

    // Over a list with entries the shortcuts window lists the list's keys.
    ASSERT_TRUE(program.driver().key("ctrl+question"));
    auto shortcuts = program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "true"; });
    ASSERT_TRUE(shortcuts) << program.log();
    EXPECT_EQ((*shortcuts)["actions"],
              "show-shortcuts,back,close-window,quit,list-entries,list-ends,list-ends-control,list-open,list-menu");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "false"; })) << program.linesOf("shortcuts");

    // Each key answered by the page's line once the keyboard has moved in it, or by the window's
    // once it has gone to another widget (with `anyWidget`, to the page's view too).
    const auto after = [&](const std::string& key, bool anyWidget = false) -> Line {
        if (!program.driver().key(key)) return Line{"no key", {}};
        auto moved = program.waitForAny({"annotation-list", "focus"}, [anyWidget](const Line& line) {
            if (line.event == "annotation-list") return !line["focus"].empty();
            return anyWidget || line["widget"] != "WebKitWebView";
        });
        return moved ? *moved : Line{"nothing moved", {}};
    };
    const auto tabToList = [&] {
        Line at;
        std::vector<std::string> visited;
        for (int tab = 0; tab < 12 && at["focus"] != "entry 0"; ++tab) {
            at = after("Tab", true);
            visited.push_back(at.event + " " + at["focus"] + at["widget"]);
        }
        return at["focus"] == "entry 0" ? std::string() : ::testing::PrintToString(visited);
    };
    ASSERT_EQ(tabToList(), "") << "Tab never reached the list";
    // The list is one stop: past the entry's menu button Tab leaves the page, and comes back to it
    // round the window.
    EXPECT_EQ(after("Tab")["focus"], "menu 0");
    EXPECT_EQ(after("Tab").event, "focus") << "Tab went on inside the list";
    ASSERT_EQ(tabToList(), "") << "Tab did not come back to the list";

    // The keyboard goes with the view, and stays in view.
    for (const auto& [key, expected] : std::vector<std::pair<std::string, std::string>>{
             {"End", "entry 1999"}, {"ctrl+Home", "entry 0"}, {"ctrl+End", "entry 1999"}, {"Up", "entry 1998"}}) {
        const Line moved = after(key);
        EXPECT_EQ(moved["focus"], expected) << key;
        EXPECT_EQ(moved["focus-shown"], "true") << key;
    }
    Line paged = after("Page_Up");
    const int up = std::stoi("0" + paged["focus"].substr(paged["focus"].find(' ') + 1));
    EXPECT_LT(up, 1995) << "Page Up moves a screen: " << paged["focus"];
    EXPECT_EQ(paged["focus-shown"], "true");
    paged = after("Page_Down");
    EXPECT_GT(std::stoi("0" + paged["focus"].substr(paged["focus"].find(' ') + 1)), up + 2) << "Page Down moves a screen: " << paged["focus"];
    EXPECT_EQ(paged["focus-shown"], "true");

    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    EXPECT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "annotation-list-long-keys.png", 8));
    // The menu key opens the entry's menu with the keyboard on its first link; Escape gives it back.
    const std::string entry = paged["focus"].substr(paged["focus"].find(' ') + 1);
    EXPECT_EQ(after("shift+F10")["focus"], "I " + entry);
    EXPECT_EQ(after("Escape")["focus"], "menu " + entry);
    EXPECT_EQ(after("shift+Tab")["focus"], "entry " + entry);

    // Return opens the entry that has the keyboard: its chapter shows.
    const std::string place = paged["focus-place"];
    ASSERT_EQ(place.rfind("Genesis ", 0), 0u) << place;
    const std::string chapter = place.substr(8, place.find(':') - 8);
    ASSERT_TRUE(program.driver().key("Return"));
    EXPECT_TRUE(program.waitFor("page", [&](const Line& line) { return line["book"] == "GEN" && line["chapter"] == chapter; }))
        << place << "\n" << program.linesOf("page");
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
