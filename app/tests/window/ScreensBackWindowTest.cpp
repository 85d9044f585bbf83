// The ways back from what opens over the reading screen, from the keyboard, in the built
// program's window with keys and clicks through the display server: every popover and the
// drawer opened and closed from their keys one after another at regular width (the program,
// built with the sanitizers, must neither crash nor report a use of a freed object); every
// screen pushed or presented over the reading screen (the history, the compare page, the note
// screen, the search form holding a query and its results, the drawer's lists, the footnote page
// and the book list of a narrow window) shows a back or close button that can be seen, and goes
// back on Escape (and on Alt+Left where it is pushed); Escape clears a verse selection; an Escape
// nothing took, which the page hands back a moment later, acts once.
// Skips without a display, xdotool or the built program.
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using windowtest::pointOf;

using Line = ReaderProgram::Line;

/// The status lines of those events read so far, for the failure messages.
std::string linesOf(const ReaderProgram& program, const std::set<std::string>& events) {
    std::string text;
    for (const auto& line : program.lines()) {
        if (!events.count(line.event)) continue;
        text += line.event + ":";
        for (const auto& [key, value] : line.fields) text += " " + key + "=" + value;
        text += "\n";
    }
    return text;
}

/// The part of the picture `radius` pixels around a point (as much of it as there is).
platform::testsupport::XwdImage cropAround(const platform::testsupport::XwdImage& image, int x, int y, int radius) {
    platform::testsupport::XwdImage part;
    const int left = std::max(0, x - radius), top = std::max(0, y - radius);
    part.width = std::max(0, std::min(image.width, x + radius) - left);
    part.height = std::max(0, std::min(image.height, y + radius) - top);
    for (int row = top; row < top + part.height; ++row) {
        const auto from = image.rgb.begin() + (static_cast<std::ptrdiff_t>(row) * image.width + left) * 3;
        part.rgb.insert(part.rgb.end(), from, from + part.width * 3);
    }
    return part;
}

class ScreensBackWindowTest : public ::testing::Test {
protected:
    /// Wide enough for the book selector's popover and the drawer beside the page.
    static constexpr int RegularWidth = 1150;
    static constexpr int RegularHeight = 800;

    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Takes the status lines of that event written so far, so that the next wait sees a new one.
    static void drain(ReaderProgram& program, const std::string& event) { program.dropLinesWritten(event); }

    /// The next "screen" line of that type.
    static std::optional<Line> screenShown(ReaderProgram& program, const std::string& type) {
        return program.waitFor("screen", [type](const Line& line) { return line["type"] == type; });
    }

    /// Selects the verse at that point (one not selected yet: a second click takes a verse out
    /// of the selection) and presses the action bar's button.
    static void pressActionButton(ReaderProgram& program, const std::string& identifier, std::pair<int, int> at) {
        drain(program, "action-bar");
        ASSERT_TRUE(program.driver().click(at.first, at.second));
        auto bar = program.waitFor("action-bar");
        ASSERT_TRUE(bar) << "a click on a verse shows the action bar\n"
                         << linesOf(program, {"screen", "gesture", "pagelayout", "action-bar", "action-bar-hidden"})
                         << program.log();
        auto button = windowtest::actionBarButton(*bar, identifier);
        ASSERT_TRUE(button) << identifier << " is not in " << (*bar)["buttons"];
        ASSERT_TRUE(program.driver().click(button->first, button->second));
    }

    /// The way back the screen's header bar shows is drawn where it is reported, as something to
    /// see (an icon, a picture or a title: more than the bar's one colour around its middle). Its
    /// line is the first of that screen since the back buttons' lines were drained before the
    /// screen was opened, by however many inputs (a query typed after Ctrl+F).
    static void expectVisibleBack(ReaderProgram& program, const std::string& type, const std::string& picture = {}) {
        auto back = program.waitForSinceStart("back-button", [type](const Line& line) { return line["screen"] == type; });
        ASSERT_TRUE(back) << type << " shows no way back in its bar\n" << linesOf(program, {"screen", "back-button"});
        EXPECT_NE((*back)["look"], "none") << type << ": a button with neither picture nor title";
        EXPECT_FALSE((*back)["tip"].empty()) << type;
        auto at = pointOf((*back)["at"]);
        ASSERT_TRUE(at) << (*back)["at"];
        if (!picture.empty()) { ASSERT_TRUE(program.saveSettledPicture(picture)); }
        auto image = program.driver().capture();
        ASSERT_TRUE(image);
        EXPECT_GT(cropAround(*image, at->first, at->second, 8).distinctColours(2), 1u)
            << type << ": nothing drawn at the back button's place " << (*back)["at"];
    }

    /// The reader's last window as the regular size, so that the program starts in it and the
    /// verse positions its first page reports are those of that width.
    static void keepRegularWindow(ReaderProgram& program) {
        program.phoneSizedWindow = false;
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::WindowWidthKey, platform::Value(int64_t{RegularWidth}));
        defaults.set(app::Constants::WindowHeightKey, platform::Value(int64_t{RegularHeight}));
        defaults.set(app::Constants::WindowMaximizedKey, platform::Value(false));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// A point on the text of each of those verses of chapter 1, once the page has reported
    /// where their numbers are ("V-3=x,y ..."): a little after the number, on its line. The
    /// page's text starts below the pane's collection button, so fixed points drift with the
    /// layout; the reported numbers do not.
    static std::vector<std::pair<int, int>> verseTextPoints(ReaderProgram& program, const std::vector<std::string>& verses) {
        auto links = program.waitFor("verse-links", [](const Line& line) { return line["chapter"] == "1"; });
        std::vector<std::pair<int, int>> points;
        if (!links) return points;
        std::stringstream in((*links)["links"]);
        std::map<std::string, std::pair<int, int>> numbers;
        for (std::string link; in >> link;) {
            const auto equals = link.find('=');
            if (equals == std::string::npos) continue;
            if (auto at = pointOf(link.substr(equals + 1))) numbers[link.substr(0, equals)] = *at;
        }
        for (const auto& verse : verses) {
            auto found = numbers.find("V-" + verse);
            if (found == numbers.end()) return {};
            // Past the number, which is a link of its own, onto the verse's first word.
            points.emplace_back(found->second.first + VerseTextOffset, found->second.second);
        }
        return points;
    }

    /// The page's last reported layout ("pagelayout" lines come only when it changes, so the
    /// last one read says where the page stands), of the chapter `of` when given (the pager's
    /// neighbours tell theirs too); none before the first.
    static std::optional<Line> lastLayout(const ReaderProgram& program, const Line* of = nullptr) {
        std::optional<Line> last;
        for (const auto& line : program.lines()) {
            if (line.event == "pagelayout" && (!of || (line["book"] == (*of)["book"] && line["chapter"] == (*of)["chapter"]))) {
                last = line;
            }
        }
        return last;
    }

    /// Whether the page's text stands where it stood in `reference`: the same place in the
    /// window and the same width (its height follows the action bar and moves no verse).
    static bool placedAs(const Line& layout, const Line& reference) {
        const auto topAndWidth = [](const std::string& rect) { return rect.substr(0, rect.rfind(',')); };
        return layout["origin"] == reference["origin"] && topAndWidth(layout["text1"]) == topAndWidth(reference["text1"]);
    }

    /// Waits until the page is laid out where it was in `reference` again. A screen over the
    /// reading screen takes its page out of the window; when it goes, the page is reported as
    /// shown before it is laid out again, and a click sent in between misses the verse.
    static bool pageBackInPlace(ReaderProgram& program, const Line& reference) {
        if (auto last = lastLayout(program, &reference); last && placedAs(*last, reference)) return true;
        return program.waitFor("pagelayout", [&reference](const Line& line) { return placedAs(line, reference); })
            .has_value();
    }

    /// How far right of a verse's number its text is clicked.
    static constexpr int VerseTextOffset = 30;

    /// Revelation 22 as the reading position: its first verse has a footnote.
    static void storeRevelation22() {
        const int book = ReaderProgram::bookIndexInFirstCollection("REV");
        ASSERT_GE(book, 0);
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{book}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{22}));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// The footnote caller's point that the page of Revelation 22 reported last at most `width`
    /// wide, once its reports have come to rest; none when it showed none.
    static std::optional<std::pair<int, int>> restingFootnote(ReaderProgram& program, int width) {
        std::optional<Line> last;
        const auto narrow = [width](const Line& line) {
            return line["chapter"] == "22" && std::stoi("0" + line["width"]) <= width;
        };
        while (auto line = program.waitFor("links", narrow, std::chrono::milliseconds(last ? 800 : 5000))) last = line;
        if (!last) return std::nullopt;
        return pointOf((*last)["footnote"]);
    }

    TempDataHome home;
};

// Each popover and the drawer opened from its key and closed with Escape, then the next one: the
// book selector (Ctrl+B), the drawer (F9), the chapter grid (Ctrl+L), the layout chooser
// (Ctrl+Shift+L), the text panel (Ctrl+Shift+A), twice round. The drawer's layout after a popover
// closed by Escape asked the popover's content, taken out of every window while the pointer still
// rested on it, for its surface: the program crashed. Then the window made narrow, where the book
// list is a screen of its own with a way back.
TEST_F(ScreensBackWindowTest, EveryPopoverAndTheDrawerOpenAndCloseFromTheirKeysThenTheNarrowBookListClosesOnEscape) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["hidden"] == "false"; })) << program.log();
    ASSERT_TRUE(program.driver().resize(RegularWidth, RegularHeight));

    struct Opened {
        const char* key;
        const char* event;
    };
    const Opened steps[] = {
        {"ctrl+b", "book-selector"}, {"F9", "drawer"},          {"ctrl+l", "chapter-selector"},
        {"F9", "drawer"},            {"ctrl+shift+l", "layoutchooser"},  {"F9", "drawer"},
        {"ctrl+shift+a", "popover"}, {"F9", "drawer"},          {"ctrl+b", "book-selector"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Opened& step : steps) {
            SCOPED_TRACE(std::string(step.key) + " round " + std::to_string(round));
            drain(program, "navigation");
            const bool drawer = std::string(step.event) == "drawer";
            // Each opening is a new screen that tells itself: its line, not one an earlier step
            // left (the book list opens twice a round, and every popover says "popover").
            if (!drawer) program.dropLinesWritten(step.event);
            ASSERT_TRUE(program.driver().key(step.key));
            if (drawer) {
                ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "open"; }))
                    << "F9 opens the drawer\n" << linesOf(program, {"screen", "gesture", "navigation"});
            } else {
                ASSERT_TRUE(program.waitFor(step.event)) << step.key << " opens its " << step.event << "\n" << program.log();
            }
            drain(program, "screen");
            ASSERT_TRUE(program.driver().key("Escape"));
            if (drawer) {
                ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "closed"; }))
                    << "Escape closes the drawer\n" << linesOf(program, {"screen", "gesture", "popover", "navigation"})
                    << "focus " << platform::testsupport::runProgram({"xdotool", "getwindowfocus"}, std::chrono::milliseconds(3000)).value_or("?")
                    << " window " << program.driver().window();
            } else {
                ASSERT_TRUE(screenShown(program, "app::RizezivorPageViewController"))
                    << "Escape closes the " << step.event << "\n" << linesOf(program, {"screen", "gesture", "popover"})
                    << "focus " << platform::testsupport::runProgram({"xdotool", "getwindowfocus"}, std::chrono::milliseconds(3000)).value_or("?")
                    << " window " << program.driver().window();
            }
        }
    }

    // In a narrow window the book list covers the window: its Cancel is its way back, and Escape
    // closes it.
    SCOPED_TRACE("the book list of a narrow window");
    // The layouts told so far (the phone-sized start's among them) are not the narrow window's.
    program.dropLinesRead("pagelayout");
    ASSERT_TRUE(program.driver().resize(420, RegularHeight));
    // The bar was shown at the start; the page laid out again in the narrow window.
    ASSERT_TRUE(program.waitFor("pagelayout", [](const Line& line) {
        int x = 0, y = 0, width = 0;
        return std::sscanf(line["pane1"].c_str(), "%d,%d,%d", &x, &y, &width) == 3 && width > 0 && width <= 420;
    })) << linesOf(program, {"pagelayout"});
    drain(program, "screen");
    drain(program, "popover");
    drain(program, "back-button");
    ASSERT_TRUE(program.driver().key("ctrl+b"));
    ASSERT_TRUE(screenShown(program, "app::BookCollectionViewController")) << linesOf(program, {"screen"});
    EXPECT_FALSE(program.waitFor("popover", {}, std::chrono::milliseconds(0))) << "over the whole window, no popover";
    expectVisibleBack(program, "app::BookCollectionViewController");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(screenShown(program, "app::RizezivorPageViewController")) << linesOf(program, {"screen", "gesture"});
    EXPECT_EQ(program.close(), 0) << "the program ends well after all of them\n" << program.log();
}

// An Escape that nothing in the window takes goes on to the page, whose web view hands it back
// a moment later: that late Escape acted a second time and closed the drawer F9 had opened in
// between. Escape and F9 reach the window together; once the page has handed the Escape back
// and a later key has been handled (the returned Escape has been through every handler by
// then), the drawer is still open, and one more Escape closes it. Then the screens pushed over
// the reading screen, in the same start (below).
TEST_F(ScreensBackWindowTest, AnEscapeNothingTookActsOnceThenEveryPushedScreenShowsItsBackButtonAndGoesBack) {
    ReaderProgram program(home.path);
    keepRegularWindow(program);
    if (HasFatalFailure()) return;
    // Ruth, which other collections hold too: its verses have versions to compare.
    ASSERT_TRUE(ReaderProgram::storePlace("RUT", 1));
    ASSERT_TRUE(program.start()) << program.log();
    const auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    ASSERT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["hidden"] == "false"; })) << program.log();
    const auto open = [](const Line& line) { return line["drawer"] == "open"; };
    const auto notOpen = [](const Line& line) { return line["drawer"] != "open"; };
    const std::set<std::string> events{"gesture", "navigation", "key-again"};

    // Where verses 3 and 7 are, and the page's layout they were measured in: the screens pushed
    // later open from clicks on them once the page stands there again.
    const auto verses = verseTextPoints(program, {"3", "7"});
    ASSERT_EQ(verses.size(), 2u) << "the page reports where verses 3 and 7 are\n"
                                 << linesOf(program, {"verse-links", "pagelayout"});
    const auto measuredIn = lastLayout(program, &*page);
    ASSERT_TRUE(measuredIn) << "the page reports its layout";

    // A click on a verse gives the page the keyboard (and selects the verse, which Escape clears).
    drain(program, "action-bar");
    ASSERT_TRUE(program.driver().click(verses[0].first, verses[0].second));
    ASSERT_TRUE(program.waitFor("action-bar")) << "a click on a verse shows the action bar\n" << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("action-bar-hidden")) << "Escape clears the selection\n" << linesOf(program, events);

    drain(program, "navigation");
    ASSERT_TRUE(program.driver().keys({"Escape", "F9"}));
    ASSERT_TRUE(program.waitFor("navigation", open)) << "F9 opens the drawer\n" << linesOf(program, events);
    ASSERT_TRUE(program.waitFor("key-again", [](const Line& line) { return line["key"] == "Escape"; }))
        << "the page hands the Escape back\n" << linesOf(program, events);
    drain(program, "gesture");
    ASSERT_TRUE(program.driver().key("ctrl+0"));
    ASSERT_TRUE(program.waitFor("gesture", [](const Line& line) { return line["name"] == "pinch-reset"; }))
        << linesOf(program, events);
    EXPECT_FALSE(program.waitFor("navigation", notOpen, std::chrono::milliseconds(0)))
        << "the returned Escape closed the drawer\n" << linesOf(program, events);

    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("navigation", notOpen)) << "Escape closes the drawer\n" << linesOf(program, events);
    ASSERT_TRUE(pageBackInPlace(program, *measuredIn))
        << "the page is laid out again where its verses were measured\n" << linesOf(program, {"pagelayout"});

    // Then every screen pushed over the reading screen, a table: the history and the lists (from
    // the drawer), the compare page and the note screen (from a selected verse's action bar), the
    // search form holding a query and its results (Ctrl+F): each shows a back button that can be
    // seen, and Escape or Alt+Left brings the reading screen back. With KAV_SCREENSHOT_DIR set,
    // the history with its back button is saved there (the picture kept beside this test).
    SCOPED_TRACE("every pushed screen shows its back button");
    // Escape clears a verse selection, and the action bar goes with it.
    drain(program, "action-bar");
    ASSERT_TRUE(program.driver().click(verses[0].first, verses[0].second));
    ASSERT_TRUE(program.waitFor("action-bar")) << "a click on a verse shows the action bar\n" << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("action-bar-hidden")) << "Escape clears the selection\n" << linesOf(program, {"gesture"});

    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const std::filesystem::path pictures = keep ? std::filesystem::path(keep) : home.path;
    struct Pushed {
        std::string type;
        /// Opens the screen; false when the publication does not offer it (its step is left out).
        std::function<bool()> open;
        /// The screens shown on the way back, one key each, before the reading screen.
        std::vector<std::string> between = {};
    };
    // A row of the drawer that pushes a screen, when the drawer lists it.
    const auto fromDrawer = [&](const std::string& segue) {
        return [&program, segue]() {
            drain(program, "drawer");
            EXPECT_TRUE(program.driver().key("F9"));
            auto drawer = program.waitFor("drawer");
            EXPECT_TRUE(drawer) << "F9 opens the drawer\n" << linesOf(program, {"gesture", "navigation", "screen"});
            if (!drawer) return false;
            const std::string row = windowtest::drawerRow(*drawer, segue);
            if (row.empty()) {
                std::printf("[ back     ] the drawer has no %s row\n", segue.c_str());
                EXPECT_TRUE(program.driver().key("Escape"));
                EXPECT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] != "open"; }));
                return false;
            }
            auto at = pointOf(row);
            EXPECT_TRUE(at) << row;
            return at && program.driver().click(at->first, at->second);
        };
    };
    // The search form with a query typed in its field: Escape there went nowhere.
    const auto searchWithText = [&program](bool run) {
        drain(program, "search-entry");
        EXPECT_TRUE(program.driver().key("ctrl+f"));
        EXPECT_TRUE(program.waitFor("search-entry")) << "Ctrl+F opens the search\n" << linesOf(program, {"screen"});
        for (const char* key : {"l", "o", "v", "e"}) EXPECT_TRUE(program.driver().key(key));
        if (!run) return true;
        drain(program, "search-finished");
        EXPECT_TRUE(program.driver().key("Return"));
        // The query searched before gives its results back at once, without a new search.
        EXPECT_TRUE(program.waitForAny({"search-finished", "search-returned"}, {}, std::chrono::milliseconds(120000))) << program.log();
        return true;
    };
    const std::vector<Pushed> screens = {
        {"app::HistoryViewController", fromDrawer("historySegue")},
        // Each selects a verse of its own: a verse selected before may stay selected.
        {"app::CompareVersionsViewController", [&] {
             pressActionButton(program, "ActionCompareVersions", verses[0]);
             return true;
         }},
        {"app::EditNoteViewController", [&] {
             pressActionButton(program, "ActionNote", verses[1]);
             return true;
         }},
        {"app::SearchSelectViewController", [&] { return searchWithText(false); }},
        {"app::SearchResultsWebViewController", [&] { return searchWithText(true); }, {"app::SearchSelectViewController"}},
        {"app::AnnotationListViewController", fromDrawer("noteListSegue")},
        {"app::AnnotationListViewController", fromDrawer("bookmarkListSegue")},
        {"app::AnnotationListViewController", fromDrawer("highlightListSegue")},
        {"app::DownloadsManagerViewController", fromDrawer("downloadsSegue")},
    };
    // The history with both keys, the compare page with Escape, the note screen with Alt+Left,
    // the search form and its results with both (the form holding a query), the lists with Escape.
    const std::pair<const char*, std::size_t> steps[] = {{"Escape", 0},   {"Escape", 1},   {"alt+Left", 0}, {"alt+Left", 2},
                                                         {"Escape", 3},   {"alt+Left", 3}, {"Escape", 4},   {"alt+Left", 4},
                                                         {"Escape", 5},   {"Escape", 6},   {"Escape", 7},   {"Escape", 8}};
    for (const auto& [back, index] : steps) {
        {
            const Pushed& pushed = screens[index];
            SCOPED_TRACE(pushed.type + " and " + back);
            drain(program, "back-button");
            drain(program, "screen");
            const bool offered = pushed.open();
            if (HasFatalFailure()) return;
            if (!offered) continue;
            // Opening it may take several inputs (a query typed after Ctrl+F): its line is the first
            // of its type since the drain, whichever input it followed.
            ASSERT_TRUE(program.waitForSinceStart("screen", [&](const Line& line) { return line["type"] == pushed.type; }))
                << linesOf(program, {"screen"});
            const bool first = std::string(back) == "Escape" && pushed.type == "app::HistoryViewController";
            expectVisibleBack(program, pushed.type, first ? (pictures / "history-back-button.png").string() : "");
            if (HasFatalFailure()) return;
            for (const std::string& below : pushed.between) {
                ASSERT_TRUE(program.driver().key(back));
                ASSERT_TRUE(screenShown(program, below)) << back << " goes back to " << below << "\n"
                                                         << linesOf(program, {"screen", "gesture"});
            }
            ASSERT_TRUE(program.driver().key(back));
            ASSERT_TRUE(screenShown(program, "app::RizezivorPageViewController"))
                << back << " goes back to the reading screen\n" << linesOf(program, {"screen", "gesture"});
            // The next screen opens from a click on a verse measured in that layout.
            ASSERT_TRUE(pageBackInPlace(program, *measuredIn))
                << "the page is laid out again where its verses were measured\n" << linesOf(program, {"screen", "pagelayout"});
        }
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// In a narrow window a footnote opens as a page over the whole window, not as a popover: its
// Close is a way back that can be seen, and Escape closes it.
TEST_F(ScreensBackWindowTest, TheFootnotePageOfANarrowWindowShowsItsWayBackAndClosesOnEscape) {
    constexpr int NarrowWidth = 420;
    storeRevelation22();
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"], "REV 22");
    ASSERT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["hidden"] == "false"; })) << program.log();
    ASSERT_TRUE(program.driver().resize(NarrowWidth, RegularHeight));
    auto footnote = restingFootnote(program, NarrowWidth);
    ASSERT_TRUE(footnote) << "Revelation 22 shows a footnote caller\n" << linesOf(program, {"links"});

    drain(program, "back-button");
    drain(program, "popover");
    ASSERT_TRUE(program.driver().click(footnote->first, footnote->second));
    auto popup = program.waitFor("popup");
    ASSERT_TRUE(popup) << "a click on the footnote caller opens its popup\n"
                       << linesOf(program, {"screen", "gesture", "links", "popup"});
    EXPECT_EQ((*popup)["type"], "footnote");
    ASSERT_TRUE(screenShown(program, "app::AnnotationViewController")) << linesOf(program, {"screen", "popup"});
    EXPECT_FALSE(program.waitFor("popover", {}, std::chrono::milliseconds(0))) << "over the whole window, no popover";
    expectVisibleBack(program, "app::AnnotationViewController");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(screenShown(program, "app::RizezivorPageViewController"))
        << "Escape closes the footnote page\n" << linesOf(program, {"screen", "gesture", "back-button"});
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
