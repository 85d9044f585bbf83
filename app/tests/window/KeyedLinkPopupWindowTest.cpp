// The links of a chapter page from the keyboard alone, in the built program's window through the
// display server: Tab reaches a footnote caller, a glossary word, a cross reference, a picture
// link and the reader's note and bookmark marks, each named as assistive technology reads it (its
// label, or its text and its pictures' descriptions: GTK 4.8 gives assistive technology no way
// into the engine's pages, so the name is read in the page, "focused-name" of the "links" lines);
// Return opens the popup a click opens, pointing at the link in a wide window, with the keyboard
// in its page, whose keys scroll it; Escape closes it and gives the keyboard back to the link, whose
// Return opens it again. In a cross reference's popup the keyboard opens the nested popup of a
// reference and, after Alt+Left back, again. Return on a footnote followed at once by a page key
// opens no popup over the page turned to, and never the footnote of the chapter turned to; a
// chapter turned under a popup closes it, and the page turned to has the keyboard. With two panes
// Tab goes on from pane 1's links to pane 2's, and each pane's popup gives the keyboard back to its
// own pane.
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

using Line = ReaderProgram::Line;

/// Wide enough that the window counts as regular: popups are popovers pointing at their link.
constexpr int WideWidth = 900;
constexpr int WideHeight = 800;

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

/// A kind of link as the keyboard reaches it: where, the keys that move to it, its code and name,
/// the screen and popup it opens and a word of the popup's text.
struct KindOfLink {
    const char* name;
    const char* book;
    int chapter;
    bool wide;
    /// Keys before the walk: End to its end (the walk starts once the page rests there).
    std::vector<std::string> before;
    const char* walk;
    const char* code;
    const char* label;
    const char* screen;
    const char* type;
    const char* text;
};

class KeyedLinkPopupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// A copy of the sample whose footnote in Revelation 22:1 is long enough that its popup scrolls.
    std::filesystem::path sampleWithALongFootnote() {
        const auto copy = windowtest::sampleWithMainFeature(home.path / "publication", "show-illustrations");
        for (const auto& entry : std::filesystem::directory_iterator(copy)) {
            if (entry.path().filename().string().find("REVeng") == std::string::npos) continue;
            std::string more;
            for (int i = 0; i < 60; ++i) more += " The note goes on, so that its popup scrolls.";
            windowtest::writeText(entry.path(), windowtest::replacedOnce(windowtest::readText(entry.path()),
                                                                         "TR adds “pure”\\f*", "TR adds “pure”." + more + "\\f*"));
        }
        return copy;
    }

    /// Starts the program at the chapter, in a wide window or at the phone's size, the page's
    /// text with the keyboard; the chapter's first links report.
    static std::optional<Line> startAt(ReaderProgram& program, const char* book, int chapter, bool wide) {
        if (!ReaderProgram::storePlace(book, chapter) || !program.start()) return std::nullopt;
        const std::string number = std::to_string(chapter);
        if (!program.waitFor("page", [&](const Line& line) { return line["book"] == book && line["chapter"] == number; })) {
            return std::nullopt;
        }
        if (!program.waitFor("keyboard", [](const Line& line) { return line["answer"] == "given"; })) return std::nullopt;
        if (wide && !program.driver().resize(WideWidth, WideHeight)) return std::nullopt;
        const int width = wide ? WideWidth : 400;
        return program.waitFor("links", [&](const Line& line) {
            return line["chapter"] == number && std::stoi("0" + line["width"]) > width / 2;
        });
    }

    /// Presses `key` until the link with the keyboard is one in `pane` whose code starts with
    /// `code`; its "links" line once the page stands still, none when it did not within 60 presses.
    static std::optional<Line> keyTo(ReaderProgram& program, const std::string& code, const std::string& key = "Tab",
                                     const std::string& pane = "1") {
        std::string last;
        for (int press = 0; press < 60; ++press) {
            if (!program.driver().key(key)) return std::nullopt;
            // A report the page had on its way before the key may still tell the link before.
            auto moved = program.waitFor("links", [&last](const Line& line) {
                return !line["focused"].empty() && line["pane"] + " " + line["focused"] != last;
            });
            if (!moved) return std::nullopt;
            last = (*moved)["pane"] + " " + (*moved)["focused"];
            if ((*moved)["pane"] != pane || !startsWith((*moved)["focused"], code)) continue;
            // Where the link stands once the page that scrolled it into view stands still.
            if ((*moved)["still"] == "true") return moved;
            const std::string focused = (*moved)["focused"];
            return program.waitFor("links", [&pane, &focused](const Line& line) {
                return line["pane"] == pane && line["focused"] == focused && line["still"] == "true";
            });
        }
        return std::nullopt;
    }

    /// Return on the link with the keyboard: the popup's line (the picture viewer's screen line,
    /// which has none) once its screen is shown.
    static std::optional<Line> openByKey(ReaderProgram& program, const char* screen) {
        program.dropLinesRead("popup-links");
        if (!program.driver().key("Return")) return std::nullopt;
        auto shown = program.waitFor("screen", [screen](const Line& line) { return line["type"] == screen; });
        if (!shown || std::string(screen) == "app::ImageAnnotationViewController") return shown;
        return program.waitFor("popup");
    }

    static bool backOnThePage(ReaderProgram& program) {
        return program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; })
            .has_value();
    }

    /// The keyboard is in the popup's page: GTK's focus is on a web view that is not a pane's.
    static bool keyboardInThePopup(ReaderProgram& program) {
        return program.waitForSinceStart("focus", [](const Line& line) {
            return line["widget"] == "WebKitWebView" && !startsWith(line["name"], "webViewPane");
        }).has_value();
    }

    /// Reaches the link by keys, opens its popup with Return, closes it with Escape and opens it
    /// again from the link, in a program of its own.
    void openAndCloseByKey(const KindOfLink& c) {
        ReaderProgram program(home.path);
        if (std::string(c.type) == "footnote") program.setAssets(sampleWithALongFootnote());
        auto start = startAt(program, c.book, c.chapter, c.wide);
        ASSERT_TRUE(start) << program.log();
        // The page at its place (its top) shows the picture link that the walk reaches.
        if (std::string(c.code) == "I-") {
            ASSERT_FALSE((*start)["picture"].empty()) << program.linesOf("links");
        }
        for (const auto& key : c.before) {
            ASSERT_TRUE(program.driver().key(key));
            // The page at its end, where the walk starts: its scroll there has come to rest.
            if (key == "End") {
                ASSERT_TRUE(program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1" && line["end"] == "true"; }))
                    << program.linesOf("scrolled") << program.linesOf("keyboard") << program.linesOf("focus")
                    << program.linesOf("links");
            }
        }
        auto link = keyTo(program, c.code, c.walk);
        ASSERT_TRUE(link) << program.linesOf("links");
        EXPECT_TRUE(startsWith((*link)["focused-name"], c.label)) << (*link)["focused-name"];
        const std::string code = (*link)["focused"];
        auto before = program.driver().captureWithPopups();

        auto popup = openByKey(program, c.screen);
        ASSERT_TRUE(popup) << program.linesOf("popup") << program.linesOf("screen") << program.log();
        if (*c.type) {
            EXPECT_EQ((*popup)["type"], c.type);
            EXPECT_NE((*popup)["text"].find(c.text), std::string::npos) << (*popup)["text"];
        }
        if (c.wide) {
            // The popover points at the link's box, which holds the link's middle.
            auto popover = program.waitFor("popover");
            ASSERT_TRUE(popover) << program.log();
            const auto middle = windowtest::pointOf((*link)["focused-at"]);
            ASSERT_TRUE(middle) << (*link)["focused-at"];
            const int x = std::stoi((*popover)["x"]), y = std::stoi((*popover)["y"]);
            EXPECT_TRUE(middle->first >= x - 1 && middle->first <= x + std::stoi((*popover)["width"]) + 1 &&
                        middle->second >= y - 1 && middle->second <= y + std::stoi((*popover)["height"]) + 1)
                << "the link at " << (*link)["focused-at"] << ", the popover at " << x << "," << y;
            EXPECT_TRUE(keyboardInThePopup(program)) << program.linesOf("focus");
        }
        if (std::string(c.type) == "footnote") {
            // The popup's page has the keyboard: Page Down scrolls its long note.
            ASSERT_TRUE(program.waitFor("popup-links")) << program.log();
            const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
            ASSERT_TRUE(before);
            ASSERT_TRUE(program.savePopupPicture(*before, (keep ? std::filesystem::path(keep) : home.path) /
                                                              "footnote-popup-by-key.png"));
            ASSERT_TRUE(program.driver().key("Next"));
            EXPECT_TRUE(program.waitFor("popup-links", [](const Line& line) { return std::stoi("0" + line["scrolled"]) > 0; }))
                << "Page Down scrolls the popup\n" << program.linesOf("popup-links");
        }
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(backOnThePage(program)) << "Escape closes the popup\n" << program.linesOf("screen");
        // The keyboard is back at the link: Return opens the same popup again.
        auto again = openByKey(program, c.screen);
        ASSERT_TRUE(again) << "the keyboard is back at " << code << "\n" << program.linesOf("popup") << program.linesOf("focus");
        EXPECT_EQ((*again)["text"], (*popup)["text"]);
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(backOnThePage(program)) << program.linesOf("screen");
        EXPECT_EQ(program.close(), 0) << program.log();
    }

    TempDataHome home;
};

// Each kind of link the keyboard reaches: where, the key that moves to it, the code and the
// name, the popup and a word of its text. The footnote's, glossary word's and cross reference's
// popups are popovers in a wide window, pointing at the link; the picture opens its viewer.
TEST_F(KeyedLinkPopupWindowTest, ReturnOnEachKindOfLinkOpensItsPopupAndEscapeGivesTheKeyboardBack) {
    const KindOfLink kinds[] = {
        // Verse 1's number is the chapter's: the page starts at verse 1's text, the footnote next.
        {"a footnote caller", "REV", 22, true, {}, "Tab", "F-", "Footnote a", "app::AnnotationViewController",
         "footnote", "pure"},
        {"a glossary word", "REV", 22, true, {"End"}, "Tab", "G-", "Amen", "app::AnnotationViewController", "glossary",
         "so be it"},
        {"a cross reference", "REV", 19, true, {"End"}, "shift+Tab", "X-", "Cross reference", "app::AnnotationViewController",
         "crossRef", "Psalm 2:9"},
        {"a picture link", "RUT", 2, false, {}, "Tab", "I-", "Ruth gleaning in the field of Boaz",
         "app::ImageAnnotationViewController", "", ""},
    };
    for (const KindOfLink& kind : kinds) {
        SCOPED_TRACE(kind.name);
        openAndCloseByKey(kind);
    }
}

// The cross reference of 1 Esdras 1:1, in a window at the phone's size (its popups
// cover the window): Return opens it, Tab and Return open the nested popup of its reference;
// after Alt+Left the keyboard is back in the first popup's page, at that reference, whose Return
// opens the nested popup again (it pressed the bar's button, closing the popup); Escape closes
// every popup and gives the keyboard back to the cross reference.
TEST_F(KeyedLinkPopupWindowTest, TheKeyboardGoesIntoANestedPopupAndBackToThePopupUnderIt) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(startAt(program, "1ES", 1, false)) << program.log();
    // Verse 1's number is the chapter's: the page starts at verse 1's text, the cross reference next.
    auto link = keyTo(program, "X-");
    ASSERT_TRUE(link) << program.linesOf("links");
    EXPECT_TRUE(startsWith((*link)["focused-name"], "Cross reference")) << (*link)["focused-name"];
    auto popup = openByKey(program, "app::AnnotationViewController");
    ASSERT_TRUE(popup) << program.linesOf("popup") << program.log();
    EXPECT_EQ((*popup)["type"], "crossRef");
    ASSERT_TRUE(program.waitFor("popup-links", [](const Line& line) { return !line["r"].empty(); })) << program.log();

    const auto nestedByKey = [&program](const std::vector<std::string>& keys) {
        program.dropLinesRead("popup-links");
        for (const auto& key : keys) {
            if (!program.driver().key(key)) return false;
        }
        return program.waitFor("screen", [](const Line& line) { return line["type"] == "app::AnnotationViewController2"; })
                   .has_value() &&
               program.waitFor("popup-links", [](const Line& line) { return line["nested"] == "true"; }).has_value();
    };
    ASSERT_TRUE(nestedByKey({"Tab", "Return"})) << program.linesOf("screen") << program.log();
    ASSERT_TRUE(program.driver().key("alt+Left"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::AnnotationViewController"; }))
        << program.linesOf("screen");
    EXPECT_TRUE(program.waitFor("focus", [](const Line& line) { return line["widget"] == "WebKitWebView"; }))
        << "the first popup's page has the keyboard again\n" << program.linesOf("focus");
    ASSERT_TRUE(nestedByKey({"Return"})) << "Return on the reference opens it again\n" << program.linesOf("screen")
                                         << program.linesOf("focus");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(backOnThePage(program)) << "Escape closes every popup\n" << program.linesOf("screen");
    auto again = openByKey(program, "app::AnnotationViewController");
    ASSERT_TRUE(again) << "the keyboard is back at the cross reference\n" << program.linesOf("focus");
    EXPECT_EQ((*again)["text"], (*popup)["text"]);
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The reader's note and bookmark, made from the keyboard on a verse of John 3, show marks that
// Tab reaches, named with their verse; Return on the note's mark opens the note's popup with its
// text, and the keyboard comes back to the mark.
TEST_F(KeyedLinkPopupWindowTest, TheReadersNoteAndBookmarkMarksAreNamedAndTheNoteOpensByKey) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(startAt(program, "JHN", 3, false)) << program.log();
    // The verse's actions from the keyboard: the verse in view selected, the bar's button pressed.
    const auto verseAction = [&program](const std::string& button) {
        program.dropLinesWritten("action-bar");
        if (!program.driver().key("Tab") || !program.driver().key("shift+F10")) return false;
        auto bar = program.waitFor("action-bar");
        if (!bar || !program.waitFor("action-bar-keyboard")) return false;
        std::istringstream names((*bar)["buttons"]);
        for (std::string name; std::getline(names, name, ',') && name != button;) {
            if (!program.driver().key("Tab")) return false;
        }
        return program.driver().key("Return");
    };
    ASSERT_TRUE(verseAction("ActionNote")) << program.linesOf("action-bar");
    ASSERT_TRUE(program.waitFor("note-editor")) << program.log();
    ASSERT_TRUE(program.driver().type("Kept by keys"));
    ASSERT_TRUE(program.driver().key("ctrl+s"));
    // The page is written again with the note's mark, and takes the keyboard once shown.
    ASSERT_TRUE(program.waitFor("keyboard", [](const Line& line) {
        return line["after"] == "page-shown" && line["answer"] == "given";
    })) << program.linesOf("keyboard");
    auto note = keyTo(program, "N-");
    ASSERT_TRUE(note) << program.linesOf("links");
    EXPECT_TRUE(startsWith((*note)["focused-name"], "Note, verse ")) << (*note)["focused-name"];
    auto popup = openByKey(program, "app::AnnotationViewController");
    ASSERT_TRUE(popup) << program.linesOf("popup") << program.log();
    EXPECT_EQ((*popup)["type"], "noteAnnotation");
    EXPECT_NE((*popup)["text"].find("Kept by keys"), std::string::npos) << (*popup)["text"];
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(backOnThePage(program)) << program.linesOf("screen");
    ASSERT_TRUE(openByKey(program, "app::AnnotationViewController")) << "the keyboard is back at the note's mark";
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(backOnThePage(program)) << program.linesOf("screen");

    // The bookmark's mark is added to the page shown by its script.
    ASSERT_TRUE(verseAction("ActionBookmark")) << program.linesOf("action-bar");
    auto bookmark = keyTo(program, "B-");
    ASSERT_TRUE(bookmark) << program.linesOf("links") << program.linesOf("keyboard") << program.linesOf("focus")
                          << program.linesOf("selection");
    EXPECT_TRUE(startsWith((*bookmark)["focused-name"], "Bookmark, verse ")) << (*bookmark)["focused-name"];
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A footnote's popup over Revelation 22 in a window at the phone's size (the popup covers the
// window and Alt+Left turns the chapter under it), and Alt+Left: once the popup is shown, or in
// the same breath as the Return that opens it. Chapter 21 is shown, no popup pointing at 22:1's
// footnote stays over it, and the page turned to has the keyboard: Page Down scrolls it.
TEST_F(KeyedLinkPopupWindowTest, APageTurnedUnderAPopupClosesItAndTheKeyboardGoesToThePageTurnedTo) {
    for (bool sameBreath : {false, true}) {
        SCOPED_TRACE(sameBreath ? "Return and Alt+Left in the same breath" : "Alt+Left once the popup is shown");
        ReaderProgram program(home.path);
        ASSERT_TRUE(startAt(program, "REV", 22, false)) << program.log();
        ASSERT_TRUE(keyTo(program, "F-")) << program.linesOf("links");
        if (sameBreath) {
            ASSERT_TRUE(program.driver().keys({"Return", "alt+Left"}));
        } else {
            ASSERT_TRUE(openByKey(program, "app::AnnotationViewController")) << program.linesOf("popup") << program.log();
            ASSERT_TRUE(program.driver().key("alt+Left"));
        }
        ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "21"; }))
            << program.linesOf("page") << program.linesOf("gesture");
        ASSERT_TRUE(program.waitFor("keyboard", [](const Line& line) { return line["answer"] == "given"; }))
            << "the popup closes with its page\n" << program.linesOf("keyboard") << program.linesOf("screen");
        ASSERT_TRUE(program.driver().key("Next"));
        EXPECT_TRUE(program.waitFor("scrolled", [](const Line& line) {
            return line["pane"] == "1" && line["chapter"] == "21" && std::stoi("0" + line["offset"]) > 0;
        })) << "Page Down scrolls the page turned to\n" << program.linesOf("keyboard") << program.linesOf("focus");
        const Line* lastScreen = nullptr;
        for (const Line& line : program.lines()) {
            if (line.event == "screen") lastScreen = &line;
        }
        ASSERT_TRUE(lastScreen);
        EXPECT_EQ((*lastScreen)["type"], "app::RizezivorPageViewController") << program.linesOf("screen");
        EXPECT_EQ(program.close(), 0) << program.log();
    }
}

// Ruth 2 opened at verse 3, by the verse in view kept from before (as after a restart) or by a
// link to the verse, and Tab as soon as the page has the keyboard: the first stop is the first
// verse number in view of the page at its place, within the window, and the next Tab reaches the
// picture link below it. The page had been told shown and given the keyboard at its top, before
// its scroll to the verse: the Tab stopped at a verse there (or on the way), which the scroll
// then left above the window, and the picture link lay behind the keyboard.
TEST_F(KeyedLinkPopupWindowTest, TheFirstTabAsAChapterOpensAtAVerseStopsInViewOfThePageAtItsPlace) {
    struct Opening {
        const char* name;
        /// The place kept, and the program's arguments.
        const char* book;
        int chapter;
        const char* verse;
        std::vector<std::string> arguments;
    };
    const Opening openings[] = {
        {"the verse kept from before", "RUT", 2, "3", {}},
        {"a link to the verse", "REV", 22, "", {"kav://RUT.2.3"}},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        ASSERT_TRUE(ReaderProgram::storePlace(opening.book, opening.chapter, opening.verse));
        ReaderProgram program(home.path, opening.arguments);
        ASSERT_TRUE(program.start()) << program.log();
        ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "RUT" && line["chapter"] == "2"; }))
            << program.log();
        // Its page takes the keyboard (not one shown before it).
        program.dropLinesBeforeLastTaken("keyboard");
        ASSERT_TRUE(program.waitFor("keyboard", [](const Line& line) {
            return line["after"] == "page-shown" && line["answer"] == "given";
        })) << program.log();
        ASSERT_TRUE(program.driver().key("Tab"));
        auto first = program.waitFor("links", [](const Line& line) { return line["pane"] == "1" && !line["focused"].empty(); });
        ASSERT_TRUE(first) << program.linesOf("links");
        // The verse numbers in view once the page stands still, as the page measures them.
        auto inView = program.waitForSinceStart("verse-links", [](const Line& line) { return line["chapter"] == "2"; });
        ASSERT_TRUE(inView) << program.log();
        const std::string firstInView = (*inView)["links"].substr(0, (*inView)["links"].find('='));
        EXPECT_EQ(firstInView, "V-3") << "the page at its place: " << (*inView)["links"];
        EXPECT_EQ((*first)["focused"], firstInView) << program.linesOf("links") << program.linesOf("scrolled");
        const auto at = windowtest::pointOf((*first)["focused-at"]);
        ASSERT_TRUE(at) << (*first)["focused-at"];
        EXPECT_TRUE(at->second >= 0 && at->second <= 700) << "the first stop at " << (*first)["focused-at"];
        ASSERT_TRUE(program.driver().key("Tab"));
        const std::string was = (*first)["focused"];
        auto next = program.waitFor("links", [&was](const Line& line) {
            return line["pane"] == "1" && !line["focused"].empty() && line["focused"] != was;
        });
        ASSERT_TRUE(next) << program.linesOf("links");
        EXPECT_TRUE(startsWith((*next)["focused"], "I-")) << program.linesOf("links");
        EXPECT_EQ(program.close(), 0) << program.log();
    }
}

// Return on Revelation 22:1's footnote and, in the same breath, Left: the popup's text comes once
// the page of chapter 21 may already be shown. Either the popup opened before the turn (the
// footnote of 22:1, pointing into the window, the Left its own) or no popup opens over chapter 21,
// whose page keeps the keyboard; never the footnote of the same number in chapter 21.
TEST_F(KeyedLinkPopupWindowTest, ReturnOnALinkAsThePageIsTurnedOpensNoPopupOverThePageTurnedTo) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(startAt(program, "REV", 22, true)) << program.log();
    ASSERT_TRUE(keyTo(program, "F-")) << program.linesOf("links");
    ASSERT_TRUE(program.driver().keys({"Return", "Left"}));
    auto first = program.waitForAny({"page", "screen"}, [](const Line& line) {
        return line.event == "page" ? line["chapter"] == "21" : line["type"] == "app::AnnotationViewController";
    });
    ASSERT_TRUE(first) << program.linesOf("page") << program.linesOf("screen");
    if (first->event == "screen") {
        SCOPED_TRACE("the popup opened before the turn");
        auto popover = program.waitForSinceStart("popover");
        ASSERT_TRUE(popover);
        EXPECT_LT(std::stoi((*popover)["x"]), WideWidth) << "the popover points into the window";
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(backOnThePage(program));
    } else {
        SCOPED_TRACE("the page turned first");
        // The page turned to has the keyboard: Page Down scrolls it.
        ASSERT_TRUE(program.waitFor("keyboard", [](const Line& line) { return line["after"] == "page-shown"; }));
        ASSERT_TRUE(program.driver().key("Next"));
        EXPECT_TRUE(program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1" && line["chapter"] == "21"; }))
            << "no popup covers the page turned to\n" << program.linesOf("keyboard") << program.linesOf("screen");
        // A popup asked for once the page had turned does not open.
        bool asked = false;
        for (const Line& line : program.lines()) asked = asked || line.event == "popup";
        if (asked) {
            EXPECT_TRUE(program.waitForSinceStart("popup-dropped")) << program.linesOf("popup");
        }
        for (const Line& line : program.lines()) {
            EXPECT_FALSE(line.event == "screen" && line["type"] == "app::AnnotationViewController") << program.linesOf("screen");
        }
    }
    for (const Line& line : program.lines()) {
        if (line.event == "popup") {
            EXPECT_NE(line["text"].find("pure"), std::string::npos) << "22:1's footnote: " << line["text"];
        }
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Two panes side by side, Ruth 1 in each: Tab walks pane 1's links and, past its end, pane 2's
// (from its verse in view), Shift+Tab back into pane 1; Return on a footnote caller of either
// opens its popup pointing at it, and Escape gives the keyboard back to that link, in its own
// pane, whose verse keys then act. Tab past pane 2's last link leaves the page to the window.
TEST_F(KeyedLinkPopupWindowTest, WithTwoPanesTabReachesEachPanesLinksAndEscapeGivesTheKeyboardBackToItsPane) {
    ASSERT_TRUE(ReaderProgram::storeTwoPanePlace("RUT", 1));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("keyboard", [](const Line& line) { return line["answer"] == "given"; })) << program.log();
    ASSERT_TRUE(program.driver().resize(WideWidth, WideHeight));
    for (const char* pane : {"1", "2"}) {
        // Side by side, each pane a little less than half the window's width.
        ASSERT_TRUE(program.waitFor("links", [pane](const Line& line) {
            return line["pane"] == pane && line["chapter"] == "1" && std::stoi("0" + line["width"]) > 400;
        })) << program.linesOf("links") << program.log();
    }
    // Return on the footnote with the keyboard opens its popup, pointing at it; Escape closes it
    // and the keyboard is back at the footnote: Return opens it again.
    const auto openTwiceByKey = [this, &program](const Line& link, const char* pane) {
        SCOPED_TRACE(std::string("pane ") + pane);
        auto before = program.driver().captureWithPopups();
        ASSERT_TRUE(before);
        auto popup = openByKey(program, "app::AnnotationViewController");
        ASSERT_TRUE(popup) << program.linesOf("popup") << program.linesOf("popup-dropped") << program.log();
        EXPECT_EQ((*popup)["type"], "footnote");
        EXPECT_EQ((*popup)["pane"], pane);
        auto popover = program.waitFor("popover");
        ASSERT_TRUE(popover) << program.log();
        const auto middle = windowtest::pointOf(link["focused-at"]);
        ASSERT_TRUE(middle) << link["focused-at"];
        const int x = std::stoi((*popover)["x"]), width = std::stoi((*popover)["width"]);
        EXPECT_TRUE(middle->first >= x - 1 && middle->first <= x + width + 1)
            << "the link at " << link["focused-at"] << ", the popover from " << x << " over " << width;
        if (std::string(pane) == "2") {
            ASSERT_TRUE(program.waitFor("popup-links")) << program.log();
            const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
            ASSERT_TRUE(program.savePopupPicture(*before, (keep ? std::filesystem::path(keep) : home.path) /
                                                              "footnote-popup-by-key-pane-2.png"));
        }
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(backOnThePage(program)) << program.linesOf("screen");
        auto again = openByKey(program, "app::AnnotationViewController");
        ASSERT_TRUE(again) << "the keyboard is back at " << link["focused"] << "\n" << program.linesOf("focus");
        EXPECT_EQ((*again)["pane"], pane) << program.linesOf("focus");
        EXPECT_EQ((*again)["text"], (*popup)["text"]);
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(backOnThePage(program)) << program.linesOf("screen");
    };
    ASSERT_TRUE(program.driver().key("Tab"));
    auto first = keyTo(program, "F-", "Tab", "1");
    ASSERT_TRUE(first) << program.linesOf("links");
    openTwiceByKey(*first, "1");
    if (HasFatalFailure()) return;

    auto second = keyTo(program, "F-", "Tab", "2");
    ASSERT_TRUE(second) << "Tab goes on into pane 2\n" << program.linesOf("links") << program.linesOf("focus");
    EXPECT_TRUE(startsWith((*second)["focused-name"], "Footnote ")) << (*second)["focused-name"];
    openTwiceByKey(*second, "2");
    if (HasFatalFailure()) return;
    // The verse keys act in pane 2, which has the keyboard: the verse before its footnote is
    // selected there.
    ASSERT_TRUE(keyTo(program, "V-", "shift+Tab", "2")) << program.linesOf("links");
    program.dropLinesRead("selection");
    ASSERT_TRUE(program.driver().key("Return"));
    auto selected = program.waitFor("selection", [](const Line& line) { return !line["ids"].empty(); });
    ASSERT_TRUE(selected) << program.linesOf("selection");
    EXPECT_EQ((*selected)["pane"], "2");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("selection", [](const Line& line) { return line["ids"].empty(); }))
        << program.linesOf("selection");

    // Shift+Tab goes back over pane 2's first stop into pane 1.
    ASSERT_TRUE(keyTo(program, "V-", "shift+Tab", "1")) << program.linesOf("links") << program.linesOf("focus");
    // Forward again past pane 2's last stop: the keyboard leaves the page for the window.
    std::optional<Line> out;
    for (int press = 0; press < 80 && !out; ++press) {
        ASSERT_TRUE(program.driver().key("Tab"));
        auto moved = program.waitForAny({"links", "focus"}, [](const Line& line) {
            return line.event == "links" ? !line["focused"].empty() : true;
        });
        ASSERT_TRUE(moved) << program.linesOf("focus");
        if (moved->event == "focus" && moved->operator[]("widget") != "WebKitWebView") out = moved;
    }
    ASSERT_TRUE(out) << "Tab stays in the panes\n" << program.linesOf("focus");
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
