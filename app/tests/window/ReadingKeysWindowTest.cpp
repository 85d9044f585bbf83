// Reading with the keyboard in the built program's window, through the display server: the keys
// that scroll a page scroll the text as soon as it is shown (the text has the keyboard, not a
// button of the bars), the keys that turn a page at a chapter's end also cross into the next
// book and back and add up when pressed faster than the pages load, Right and Left go the way a
// right-to-left text reads, the keys that hand the keyboard to a bar or the drawer show its
// focus ring, and Ctrl+W and Ctrl+Q close the window as its close button does, keeping the
// place read.
#include "ReaderProgram.h"

#include "AccessibleTree.h"
#include "OwnWindowManager.h"
#include "EveryScreenPublication.h"
#include "WindowTestText.h"


#include "../support/TempDataHome.h"



#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

class ReadingKeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Starts the program and waits for its first chapter page.
    static std::optional<Line> startAtPage(ReaderProgram& program) {
        if (!program.start()) return std::nullopt;
        return program.waitFor("page");
    }

    static std::string placeOf(const Line& page) { return page["book"] + " " + page["chapter"]; }

    void expectThePageKeysActAfterEveryCover(const windowtest::OwnSessionBus& bus, bool phoneSized);

    TempDataHome home;
};

// At the end of John (21 chapters) Right goes on to Acts 1, and Left, Page Up and Alt+Left at the
// top of Acts 1 come back (Page Up to John 21's end, the others to its top); Right pressed 50
// times faster than the pages load lands 50 chapters on.
TEST_F(ReadingKeysWindowTest, PageKeysAtAChaptersEndCrossIntoTheNextBookAndBack) {
    ASSERT_TRUE(ReaderProgram::storePlace("JHN", 21));
    ReaderProgram program(home.path);
    auto first = startAtPage(program);
    ASSERT_TRUE(first) << program.log();
    ASSERT_EQ(placeOf(*first), "JHN 21");
    // Page Up lands at the end of the chapter it turns back to (reading on backwards), where
    // Page Down turns on again at once; Left and Alt+Left land at its top, where Page Down
    // scrolls.
    struct Step {
        std::string key;
        std::string place;
        bool atEnd;
    };
    const std::vector<Step> steps{{"Right", "ACT 1", false}, {"Left", "JHN 21", false}, {"Right", "ACT 1", false},
                                  {"Prior", "JHN 21", true},  {"Next", "ACT 1", false},  {"alt+Left", "JHN 21", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key + " towards " + step.place);
        program.dropLinesRead("scrolled");
        ASSERT_TRUE(program.driver().key(step.key));
        if (step.key != "alt+Left") {
            auto turn = program.waitFor("gesture", [](const Line& line) { return line["name"] == "page-key"; });
            ASSERT_TRUE(turn) << program.log();
            EXPECT_EQ((*turn)["handled"], "true");
        }
        auto page = program.waitFor("page");
        ASSERT_TRUE(page) << program.log();
        ASSERT_EQ(placeOf(*page), step.place);
        const std::string chapter = (*page)["chapter"];
        if (step.atEnd) {
            auto end = program.waitFor("scrolled", [&chapter](const Line& line) {
                return line["pane"] == "1" && line["chapter"] == chapter && line["end"] == "true";
            });
            EXPECT_TRUE(end) << "the page shows its end\n" << program.linesOf("scrolled");
        } else if (step.place == "JHN 21") {
            ASSERT_TRUE(program.driver().key("Next"));
            auto stays = program.waitFor("gesture", [](const Line& line) { return line["name"] == "page-key"; });
            ASSERT_TRUE(stays) << program.log();
            EXPECT_EQ((*stays)["handled"], "false") << "Page Down at the chapter's top scrolls it";
            auto scrolled = program.waitFor("scrolled", [&chapter](const Line& line) {
                return line["pane"] == "1" && line["chapter"] == chapter && line["end"] == "false";
            });
            EXPECT_TRUE(scrolled) << "Page Down scrolls the page from its top\n" << program.linesOf("scrolled");
            EXPECT_FALSE(program.waitFor("page", {}, std::chrono::milliseconds(0)));
        }
    }

    SCOPED_TRACE("50 Right presses faster than the pages load");
    // From John 21 through Acts' 28 chapters and Romans' 16 to 1 Corinthians 6, showing only
    // the pages of the turns that acted, not every chapter on the way.
    const auto pagesShown = [&program] {
        const auto& lines = program.lines();
        return std::count_if(lines.begin(), lines.end(), [](const Line& line) { return line.event == "page"; });
    };
    program.dropLinesRead("page");
    const auto before = pagesShown();
    ASSERT_TRUE(program.driver().keyRepeated("Right", 50, std::chrono::milliseconds(15)));
    auto landed = program.waitFor("page", [](const Line& line) { return placeOf(line) == "1CO 6"; });
    ASSERT_TRUE(landed) << program.linesOf("page") << program.log();
    EXPECT_LT(pagesShown() - before, 25) << "pages shown on the way\n" << program.linesOf("page");
    // It stays there: one turn back from it is 1 Corinthians 5.
    program.dropLinesRead("page");
    ASSERT_TRUE(program.driver().key("Left"));
    auto back = program.waitFor("page");
    ASSERT_TRUE(back) << program.log();
    EXPECT_EQ(placeOf(*back), "1CO 5") << program.linesOf("page");
}

// Page Down, Down and Space move the text of the page just shown further down each time; none of
// them reaches a control of the bars (Space pressed the focused button: it opened the layout
// chooser). A step of the first start below.
void expectScrollKeysScrollThePageShown(ReaderProgram& program) {
    SCOPED_TRACE("scroll keys scroll the text of the page shown");
    long offset = 0;
    for (const std::string key : {"Next", "Down", "space", "Next"}) {
        ASSERT_TRUE(program.driver().key(key));
        auto scrolled = program.waitFor("scrolled", [offset](const Line& line) {
            return line["pane"] == "1" && std::stol(line["offset"]) > offset;
        });
        ASSERT_TRUE(scrolled) << key << " scrolls the text down from " << offset << "\n" << program.log();
        offset = std::stol((*scrolled)["offset"]);
    }
    EXPECT_FALSE(program.waitFor("layoutchooser", {}, std::chrono::milliseconds(0)));
    EXPECT_FALSE(program.waitFor("popover", {}, std::chrono::milliseconds(0)));
    auto turned = program.waitFor("page", {}, std::chrono::milliseconds(0));
    EXPECT_FALSE(turned) << "a key that scrolls turns no page before the chapter's end: "
                         << (*turned)["book"] << " " << (*turned)["chapter"];
}

// Ctrl+W closes the window and Ctrl+Q quits (GNOME's keys); either ends the program normally,
// and the chapter turned to is shown again by the next start, as after the close button. The
// first start's page is scrolled with the keys first (the scroll keys' step).
TEST_F(ReadingKeysWindowTest, ScrollKeysScrollThePageAndCtrlWAndCtrlQCloseTheWindowKeepingThePlace) {
    std::string expected = "GEN 1";
    for (const std::string key : {"ctrl+w", "ctrl+q"}) {
        SCOPED_TRACE(key);
        ReaderProgram program(home.path);
        auto shown = startAtPage(program);
        ASSERT_TRUE(shown) << program.log();
        EXPECT_EQ(placeOf(*shown), expected) << "the place kept by the last " << key;
        if (key == "ctrl+w") {
            expectScrollKeysScrollThePageShown(program);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(program.driver().key("alt+Right"));
        auto turned = program.waitFor("page");
        ASSERT_TRUE(turned) << program.log();
        expected = placeOf(*turned);
        ASSERT_TRUE(program.driver().key(key));
        EXPECT_EQ(program.waitForExit(), 0) << key << " ends the program\n" << program.log();
    }
    ReaderProgram program(home.path);
    auto shown = startAtPage(program);
    ASSERT_TRUE(shown) << program.log();
    EXPECT_EQ(placeOf(*shown), expected);
    EXPECT_EQ(program.close(), 0);
}

// Whatever closes over the page gives the keyboard back to its text: after the text panel
// (opened with a click on its button, which took the focus, and with its key), the search
// screen and the drawer, each left with Escape, Page Down scrolls the page again, typed right
// behind the Escape and twice more (the focus ring stayed on the panel's button, and nothing
// scrolled).
TEST_F(ReadingKeysWindowTest, PageDownScrollsThePageAgainAfterThePanelOrSearchCloses) {
    // A long chapter: every Page Down of the test scrolls, none reaches its end.
    ASSERT_TRUE(ReaderProgram::storePlace("PSA", 119));
    ReaderProgram program(home.path);
    auto shown = startAtPage(program);
    ASSERT_TRUE(shown) << program.log();
    auto bar = program.waitFor("nav-bar", [](const Line& line) { return windowtest::pointOf(line["at-text-size"]).has_value(); });
    ASSERT_TRUE(bar) << "the bar shows the text panel's button\n" << program.linesOf("nav-bar");
    const auto button = windowtest::pointOf((*bar)["at-text-size"]);
    long offset = 0;
    const auto pageDownScrolls = [&](const std::string& after) {
        for (int press = 0; press < 2; ++press) {
            ASSERT_TRUE(program.driver().key("Next"));
            auto scrolled = program.waitFor("scrolled", [offset](const Line& line) {
                return line["pane"] == "1" && std::stol(line["offset"]) > offset;
            });
            ASSERT_TRUE(scrolled) << "Page Down " << press + 1 << " after " << after << " scrolls from " << offset << "\n"
                                  << program.linesOf("scrolled") << program.log();
            offset = std::stol((*scrolled)["offset"]);
        }
    };
    const auto backToPage = [&program](const std::string& shownEvent) {
        // The drawer is the reading screen's own: its line says when it has closed.
        if (shownEvent == "drawer") {
            return program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "closed"; }).has_value();
        }
        return program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; })
            .has_value();
    };
    struct Cover {
        std::string name;
        std::function<bool()> open;
        std::string shownEvent;
    };
    const std::vector<Cover> covers{
        {"the text panel opened with a click", [&] { return program.driver().click(button->first, button->second); }, "popover"},
        {"the text panel opened with its key", [&] { return program.driver().key("ctrl+shift+a"); }, "popover"},
        {"the search screen", [&] { return program.driver().key("ctrl+f"); }, "search-entry"},
        {"the drawer", [&] { return program.driver().key("F9"); }, "drawer"},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        program.dropLinesRead("screen");
        program.dropLinesRead("navigation");
        program.dropLinesRead(cover.shownEvent);
        ASSERT_TRUE(cover.open());
        ASSERT_TRUE(program.waitFor(cover.shownEvent)) << program.log();
        // Page Down typed right behind Escape, with nothing between them (the window is not
        // given the keyboard again from outside): the text has it back before the next key.
        ASSERT_TRUE(program.driver().keys({"Escape", "Next"}));
        auto scrolled = program.waitFor("scrolled", [offset](const Line& line) {
            return line["pane"] == "1" && std::stol(line["offset"]) > offset;
        });
        ASSERT_TRUE(scrolled) << "Page Down right after Escape scrolls from " << offset << "\n"
                              << program.linesOf("scrolled") << program.log();
        offset = std::stol((*scrolled)["offset"]);
        ASSERT_TRUE(backToPage(cover.shownEvent)) << "Escape closes " << cover.name << "\n" << program.linesOf("screen");
        pageDownScrolls(cover.name);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(program.close(), 0);
}

// Every window and cover the reading screen opens (from its keys, the drawer's rows and the verse's
// actions: Settings, the shortcuts, the panels and lists, search, history, the audio downloads,
// About, My Account, the plans, the note editor, the versions compared, the text over a picture),
// each closed in every way the reader has (Escape, Alt+Left where it is pushed, a click on its
// back or close button) under a window manager (as on a desktop), gives the keyboard back to the
// page, in a phone's window and in a first start's, where the lists and grids are popovers: AT-SPI
// reports a focused object (none was reported after the Settings window, whose closing rebuilds
// the pages: the keyboard had gone to a text view the engine keeps inside each web view, where it
// took every key), and Right, Left and Page Down turn and scroll the page again.
TEST_F(ReadingKeysWindowTest, AfterEveryWindowAndCoverClosesThePageKeysActAndAFocusedObjectIsReported) {
    if (auto missing = windowtest::OwnWindowManager::unavailable()) GTEST_SKIP() << *missing;
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnWindowManager manager;
    ASSERT_TRUE(manager.start()) << "the window manager did not start";
    windowtest::OwnSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of the test's own";
    for (const bool phoneSized : {true, false}) {
        SCOPED_TRACE(phoneSized ? "a phone's window" : "a first start's window");
        expectThePageKeysActAfterEveryCover(bus, phoneSized);
        if (HasFatalFailure() || HasFailure()) return;
    }
}

void ReadingKeysWindowTest::expectThePageKeysActAfterEveryCover(const windowtest::OwnSessionBus& bus, bool phoneSized) {
    // A first start of its own: the window's size is the phone's or a first start's, not the one
    // the run before kept.
    TempDataHome own;
    // Ruth, which other collections hold too (its verses have versions to compare): Page Down
    // scrolls its first chapter from its top, Right and Left turn to Ruth 2 and back.
    ASSERT_TRUE(ReaderProgram::storePlace("RUT", 1));
    ReaderProgram program(own.path);
    program.environment = bus.environment();
    program.phoneSizedWindow = phoneSized;
    program.setAssets(windowtest::everyScreenPublication(own.path / "publication"));
    auto first = startAtPage(program);
    ASSERT_TRUE(first) << program.log();
    ASSERT_EQ(placeOf(*first), "RUT 1");

    using Matches = ReaderProgram::Matches;
    const auto field = [](std::string key, std::string value) -> Matches {
        return [key, value](const Line& line) { return line[key] == value; };
    };
    const auto screenOf = [](std::string part) -> Matches {
        return [part](const Line& line) { return line["type"].find(part) != std::string::npos; };
    };
    const Matches backOnPage = screenOf("RizezivorPageViewController");
    const auto keys = [&program](std::vector<std::string> pressed) {
        return [&program, pressed] {
            for (const std::string& key : pressed) {
                if (!program.driver().key(key)) return false;
            }
            return true;
        };
    };
    // A row of the drawer, opened first.
    const auto drawerRow = [&program](std::string segue) {
        return [&program, segue] {
            program.dropLinesWritten("drawer");
            if (!program.driver().key("F9")) return false;
            auto drawer = program.waitFor("drawer");
            auto at = drawer ? windowtest::pointOf(windowtest::drawerRow(*drawer, segue)) : std::nullopt;
            EXPECT_TRUE(at) << "the drawer has no " << segue << " row\n" << program.linesOf("drawer");
            return at && program.driver().click(at->first, at->second);
        };
    };
    // The drawer's last row, below a phone's window's edge until the rows scroll: reached with
    // End, the first row having the keyboard as the drawer opens, and opened with Return.
    const auto drawerLastRow = [&program](std::string segue) {
        return [&program, segue] {
            program.dropLinesWritten("drawer");
            if (!program.driver().key("F9")) return false;
            auto drawer = program.waitFor("drawer", [](const Line& line) { return line["focused"] == "0"; });
            const std::string last = drawer ? std::to_string(std::stoi("0" + (*drawer)["items"]) - 1) : "";
            EXPECT_TRUE(drawer && (*drawer)["segue-" + last] == segue)
                << "the drawer's last row is not " << segue << "\n" << program.linesOf("drawer");
            return drawer && program.driver().key("End") && program.driver().key("Return");
        };
    };
    // A button of the verse's actions, the verse in view selected from the keyboard, which the
    // bar then has: pressed from the keys too (a phone's window shows only the bar's first
    // buttons).
    const auto verseAction = [&program](std::string button) {
        return [&program, button] {
            program.dropLinesWritten("action-bar");
            program.dropLinesWritten("action-bar-keyboard");
            if (!program.driver().key("Tab") || !program.driver().key("shift+F10")) return false;
            auto bar = program.waitFor("action-bar");
            if (!bar || !program.waitFor("action-bar-keyboard")) return false;
            std::istringstream names((*bar)["buttons"]);
            int steps = 0;
            for (std::string name; std::getline(names, name, ',') && name != button;) ++steps;
            EXPECT_TRUE(windowtest::actionBarButton(*bar, button)) << button << " is not in the verse's actions\n"
                                                                   << program.linesOf("action-bar");
            for (int step = 0; step < steps; ++step) {
                if (!program.driver().key("Tab")) return false;
            }
            return program.driver().key("Return");
        };
    };
    /// Choice: a click on the item the screen's line places at its field "i-0" (a contents
    /// screen is left by what it offers).
    enum class Way { Escape, AltLeft, BackButton, Choice };
    struct Cover {
        std::string name;
        std::function<bool()> open;
        std::string shownEvent;
        Matches shown;
        std::string closedEvent;
        Matches closed;
        /// The ways the reader has to close it, each tried on an opening of its own.
        std::vector<Way> ways = {Way::Escape};
        /// Its closing builds the page shown again: the keys wait for that page.
        bool rebuildsPage = false;
        /// The type of the screen whose way back is clicked, and the event that tells where it is.
        std::string top = {};
        std::string wayBackEvent = "back-button";
    };
    const std::vector<Way> pushedWays{Way::Escape, Way::AltLeft, Way::BackButton};
    const std::vector<Way> presentedWays{Way::Escape, Way::BackButton};
    // The about page is a popover in a first start's window, with no button of its own to close it.
    const std::vector<Way> aboutWays = phoneSized ? presentedWays : std::vector<Way>{Way::Escape};
    const std::vector<Cover> covers{
        {"the Settings window", keys({"ctrl+comma"}), "settings", {}, "settings-closed", {}, {Way::Escape}, true},
        {"the shortcuts window", keys({"ctrl+question"}), "shortcuts", field("shown", "true"), "shortcuts", field("shown", "false")},
        {"the text panel", keys({"ctrl+shift+a"}), "textpanel", {}, "screen", backOnPage},
        {"the layout chooser", keys({"ctrl+shift+l"}), "layoutchooser", {}, "screen", backOnPage},
        {"the book list", keys({"ctrl+b"}), "book-selector", {}, "screen", backOnPage},
        {"the chapter grid", keys({"ctrl+l"}), "chapter-selector", {}, "screen", backOnPage},
        {"the search screen", keys({"ctrl+f"}), "search-entry", {}, "screen", backOnPage, pushedWays, false, "SearchSelect"},
        {"the drawer", keys({"F9"}), "navigation", field("drawer", "open"), "navigation", field("drawer", "closed")},
        {"the history page, from the drawer", drawerRow("historySegue"), "screen", screenOf("History"), "screen", backOnPage,
         pushedWays, false, "History"},
        {"the bookmark list, from the drawer", drawerRow("bookmarkListSegue"), "screen", screenOf("AnnotationList"), "screen",
         backOnPage},
        {"the audio downloads page, from the drawer", drawerRow("downloadsSegue"), "screen", screenOf("DownloadsManager"),
         "screen", backOnPage, pushedWays, false, "DownloadsManager"},
        {"My Account, from the drawer", drawerRow("userAccountSegue"), "account-form", field("screen", "accountEntry"), "screen",
         backOnPage, pushedWays, true, "UserAccountContainer"},
        {"the reading plans, from the drawer", drawerRow("PlanSegue"), "plan-page", field("screen", "chooser"), "screen",
         backOnPage, pushedWays, false, "PlanSelection"},
        {"the contents, from the drawer", drawerRow("displayContents"), "contents", [](const Line& line) {
             return line["title"] == "Contents - Home" && !line["i-0"].empty();
         }, "page", [](const Line& line) { return placeOf(line) == "RUT 1"; }, {Way::Choice}},
        {"the note editor", verseAction("ActionNote"), "note-editor", {}, "screen", backOnPage, pushedWays, false, "EditNote"},
        {"the versions compared", verseAction("ActionCompareVersions"), "screen", screenOf("CompareVersions"), "screen",
         backOnPage, pushedWays, false, "CompareVersions"},
        {"the text over a picture", verseAction("ActionVerseOnText"), "imprint-editor", field("ready", "true"), "screen",
         backOnPage, presentedWays, false, "IMRCustomize"},
        {"full screen", keys({"F11"}), "nav-bar", field("hidden", "true"), "nav-bar", field("hidden", "false")},
        {"the verse's actions", keys({"Tab", "shift+F10"}), "action-bar-keyboard", {}, "action-bar-hidden", {}},
        {"the about page, the drawer's last row (End)", drawerLastRow("about2"), "screen",
         screenOf("AboutViewController"), "screen", backOnPage,
         aboutWays, false, "AboutViewController", "bar-items"},
    };
    const auto turnedTo = [&program](const std::string& key, const std::string& place) {
        program.dropLinesWritten("page");
        if (!program.driver().key(key)) return false;
        auto page = program.waitFor("page");
        return page && placeOf(*page) == place;
    };
    // The way back the screen on top shows in its bar, reported once it is laid out: its back
    // or close button, or the app's own back button among its bar's items.
    // A screen opened again may report it no more: then its report of an earlier opening, in the
    // same window, is where it is drawn.
    const auto clickWayBack = [&program](const Cover& cover) {
        auto back = program.waitForSinceStart(cover.wayBackEvent, [&cover](const Line& line) {
            return line["screen"].find(cover.top) != std::string::npos &&
                   (line.event == "back-button" || line["items"].rfind("CustomBackButton", 0) == 0);
        });
        auto at = back ? windowtest::pointOf(back->event == "back-button" ? (*back)["at"] : (*back)["item-0"]) : std::nullopt;
        EXPECT_TRUE(at) << "no way back is shown\n" << program.linesOf("back-button") << program.linesOf("bar-items");
        return at && program.driver().click(at->first, at->second);
    };
    const auto wayName = [](Way way) {
        switch (way) {
            case Way::Escape: return "Escape";
            case Way::AltLeft: return "Alt+Left";
            case Way::BackButton: return "a click on its way back";
            case Way::Choice: return "a click on what it offers";
        }
        return "";
    };
    for (const Cover& cover : covers) {
        for (const Way way : cover.ways) {
            SCOPED_TRACE(cover.name + ", closed with " + wayName(way));
            for (const std::string& event :
                 {cover.shownEvent, cover.closedEvent, std::string("screen"), std::string("page")}) {
                program.dropLinesWritten(event);
            }
            ASSERT_TRUE(cover.open());
            auto shown = program.waitFor(cover.shownEvent, cover.shown);
            ASSERT_TRUE(shown) << cover.name << " does not open\n"
                << program.linesOf("screen") << program.linesOf("action-bar") << program.linesOf("drawer");
            if (way == Way::BackButton) {
                ASSERT_TRUE(clickWayBack(cover));
            } else if (way == Way::Choice) {
                const auto at = windowtest::pointOf((*shown)["i-0"]);
                ASSERT_TRUE(at && program.driver().click(at->first, at->second)) << (*shown)["i-0"];
            } else {
                program.dropLinesWritten(cover.closedEvent);
                ASSERT_TRUE(program.driver().key(way == Way::Escape ? "Escape" : "alt+Left"));
            }
            ASSERT_TRUE(program.waitFor(cover.closedEvent, cover.closed))
                << wayName(way) << " does not close " << cover.name << "\n" << program.linesOf(cover.closedEvent);
            if (cover.rebuildsPage) {
                auto rebuilt = program.waitFor("page");
                ASSERT_TRUE(rebuilt) << cover.name << " builds the page again\n" << program.log();
                ASSERT_EQ(placeOf(*rebuilt), "RUT 1");
            }
            auto focused = windowtest::focusedObject(bus.address, program.pid());
            ASSERT_TRUE(focused) << "the AT-SPI reader did not run";
            EXPECT_NE(focused->first, "#") << "no focused object after " << cover.name << ": " << focused->second << "\n"
                                           << program.linesOf("keyboard");
            EXPECT_TRUE(turnedTo("Right", "RUT 2")) << "Right after " << cover.name << "\n" << program.linesOf("keyboard");
            EXPECT_TRUE(turnedTo("Left", "RUT 1")) << "Left after " << cover.name << "\n" << program.linesOf("page");
            program.dropLinesWritten("scrolled");
            ASSERT_TRUE(program.driver().key("Next"));
            EXPECT_TRUE(program.waitFor("scrolled", [](const Line& line) {
                return line["pane"] == "1" && line["chapter"] == "1" && std::stol(line["offset"]) > 0;
            })) << "Page Down after " << cover.name << " scrolls nothing\n" << program.linesOf("scrolled");
            if (HasFailure()) return;
        }
    }
    EXPECT_EQ(program.close(), 0);
}

/// Whether the window manager holds the window full screen: its state says so and it covers the
/// display.
bool windowFullScreen(const std::string& xid) {
    using platform::testsupport::runProgram;
    const auto timeout = platform::testsupport::DisplayDriver::CommandTimeout;
    auto state = runProgram({"xprop", "-id", xid, "_NET_WM_STATE"}, timeout);
    auto geometry = runProgram({"xdotool", "getwindowgeometry", xid}, timeout);
    auto display = runProgram({"xdotool", "getdisplaygeometry"}, timeout);
    if (!state || !geometry || !display) return false;
    std::string size = *display;
    size.erase(size.find_last_not_of(" \n") + 1);
    std::replace(size.begin(), size.end(), ' ', 'x');
    return state->find("_NET_WM_STATE_FULLSCREEN") != std::string::npos &&
           geometry->find("Geometry: " + size) != std::string::npos;
}

// F11 makes the window full screen and back, as GNOME applications do (it only hid the top
// bar), and Escape gives it back too: under a window manager that carries the window's ask out,
// the window itself is seen to cover the display and to leave it again.
TEST_F(ReadingKeysWindowTest, F11MakesTheWindowFullScreenAndF11OrEscapeGivesItBack) {
    if (auto missing = windowtest::OwnWindowManager::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnWindowManager manager;
    ASSERT_TRUE(manager.start()) << "the window manager did not start";
    ReaderProgram program(home.path);
    ASSERT_TRUE(startAtPage(program)) << program.log();
    const std::string xid = program.driver().window();
    const auto barHidden = [](const char* hidden) { return [hidden](const Line& line) { return line["hidden"] == hidden; }; };
    for (const std::string leave : {"F11", "Escape"}) {
        SCOPED_TRACE("left with " + leave);
        ASSERT_TRUE(program.driver().focus());
        // The bar tells itself at each refresh: the lines waited for are this key's, not the
        // round before's.
        program.dropLinesWritten("nav-bar");
        ASSERT_TRUE(program.driver().key("F11"));
        EXPECT_TRUE(program.waitFor("nav-bar", barHidden("true"))) << program.linesOf("nav-bar");
        EXPECT_TRUE(program.waitUntil([&] { return windowFullScreen(xid); })) << "the window is not full screen";
        program.dropLinesWritten("nav-bar");
        ASSERT_TRUE(program.driver().key(leave));
        EXPECT_TRUE(program.waitFor("nav-bar", barHidden("false"))) << program.linesOf("nav-bar");
        EXPECT_TRUE(program.waitUntil([&] { return !windowFullScreen(xid); })) << "the window stays full screen";
    }
    EXPECT_EQ(program.close(), 0);
}

// In a publication whose text reads from right to left the arrows go the way it reads, as its
// pages lie (the next chapter on the left): Right turns back a chapter and Left on (Right turned
// on, as in a left-to-right text), and Shift with Left selects on to the next verse, Shift with
// Right back.
TEST_F(ReadingKeysWindowTest, InARightToLeftTextTheArrowsGoTheWayItReads) {
    const auto publication = windowtest::sampleWithDefinition(home.path / "publication", [](const std::string& definition) {
        // The first collection's text.
        return windowtest::replacedOnce(definition, "<text-direction value=\"LTR\"/>", "<text-direction value=\"RTL\"/>");
    });
    ASSERT_TRUE(ReaderProgram::storePlace("GEN", 2));
    ReaderProgram program(home.path);
    program.setAssets(publication);
    auto first = startAtPage(program);
    ASSERT_TRUE(first) << program.log();
    ASSERT_EQ(placeOf(*first), "GEN 2");
    for (const auto& [key, place] : {std::pair{"Right", "GEN 1"}, std::pair{"Left", "GEN 2"}, std::pair{"Left", "GEN 3"}}) {
        ASSERT_TRUE(program.driver().key(key));
        auto page = program.waitFor("page");
        ASSERT_TRUE(page) << program.log();
        EXPECT_EQ(placeOf(*page), place) << key;
    }
    const auto selectionAfter = [&program](const std::string& key, const std::string& ids) {
        if (!program.driver().key(key)) return std::string("(no key)");
        auto line = program.waitFor("selection", [&ids](const Line& selection) { return selection["ids"] == ids; });
        return line ? (*line)["ids"] : program.linesOf("selection");
    };
    // Tab and Return select the verse in view.
    ASSERT_TRUE(program.driver().keys({"Tab", "Return"}));
    auto selected = program.waitFor("selection");
    ASSERT_TRUE(selected && !(*selected)["ids"].empty()) << program.linesOf("selection");
    const int verse = std::stoi((*selected)["ids"]);
    const std::string both = std::to_string(verse) + "," + std::to_string(verse + 1);
    EXPECT_EQ(selectionAfter("shift+Left", both), both);
    EXPECT_EQ(selectionAfter("shift+Right", std::to_string(verse)), std::to_string(verse));
    EXPECT_EQ(program.close(), 0);
}

// The keys that hand the keyboard to the verse's actions (Shift+F10, the Menu key) or to the
// drawer (F9) show where it went with a focus ring, as a Tab does (no ring was drawn: the page and
// the gesture keys took those keys before the window saw them); and back on the page the verse's
// number has the keyboard, its ring drawn.
TEST_F(ReadingKeysWindowTest, TheKeysThatHandTheKeyboardToABarOrTheDrawerShowItsFocusRing) {
    ASSERT_TRUE(ReaderProgram::storePlace("PSA", 119));
    ReaderProgram program(home.path);
    auto first = startAtPage(program);
    ASSERT_TRUE(first) << program.log();
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["book"] == "PSA"; });
    ASSERT_TRUE(links) << program.log();
    const auto number = windowtest::verseNumberPoint((*links)["links"], 1);
    ASSERT_TRUE(number) << (*links)["links"];
    // The rows around verse 1's number, once the window has settled.
    const auto aroundNumber = [&program, &number] {
        std::vector<std::uint8_t> band;
        if (!program.waitForSettledWindow()) return band;
        const auto image = program.driver().capture();
        if (!image) return band;
        for (int y = std::max(0, number->second - 16); y < std::min(image->height, number->second + 16); ++y) {
            for (int x = std::max(0, number->first - 16); x < std::min(image->width, number->first + 16); ++x) {
                const std::uint8_t* pixel = &image->rgb[(std::size_t(y) * image->width + x) * 3];
                band.insert(band.end(), pixel, pixel + 3);
            }
        }
        return band;
    };
    const auto unfocused = aroundNumber();
    ASSERT_FALSE(unfocused.empty());
    struct Case {
        std::string key;
        /// The widget that takes the keyboard.
        std::function<bool(const Line&)> taker;
        std::string closedEvent;
    };
    const std::vector<Case> cases{
        {"shift+F10", [](const Line& line) { return line["name"] == "ActionShare"; }, "action-bar-hidden"},
        {"Menu", [](const Line& line) { return line["name"] == "ActionShare"; }, "action-bar-hidden"},
        {"F9", [](const Line& line) { return line["widget"] == "GtkListBoxRow"; }, "navigation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(program.driver().key(c.key));
        auto focus = program.waitFor("focus", c.taker);
        ASSERT_TRUE(focus) << program.linesOf("focus");
        EXPECT_EQ((*focus)["ring"], "shown");
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor(c.closedEvent)) << program.log();
        ASSERT_TRUE(program.waitFor("focus", [](const Line& line) { return line["widget"] == "WebKitWebView"; }))
            << program.linesOf("focus");
        if (c.key == "Menu") {
            // The Menu key found no verse with the keyboard: the one in view has it now.
            EXPECT_TRUE(aroundNumber() != unfocused) << "no focus ring around verse 1's number";
        }
    }
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
