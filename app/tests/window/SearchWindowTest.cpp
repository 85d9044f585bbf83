// The reader searches in the built program's window, with keys and clicks through the display
// server: Ctrl+F opens the search; "living water" lists John's three verses in their order and a
// click on the first opens it; a search past the hit limit says it stopped and its book index
// scrolls to its last book; the range chooser limits a search to the New Testament; a Spanish
// text is searched with accents ignored and whole words; after a hit is opened, Alt+Left and
// Ctrl+F give the results back. Skips without a display, xdotool or the built program.
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Line = ReaderProgram::Line;
constexpr std::chrono::milliseconds SearchTimeout{120000};

std::pair<int, int> searchPointOf(const std::string& text) {
    int x = -1;
    int y = -1;
    std::sscanf(text.c_str(), "%d,%d", &x, &y);
    return {x, y};
}

/// Types the text key by key (letters and spaces).
bool typeSearchText(ReaderProgram& program, const std::string& text) {
    for (char c : text) {
        if (!program.driver().key(c == ' ' ? std::string("space") : std::string(1, c))) return false;
    }
    return true;
}

class SearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Starts the program, waits for its first page and opens the search with Ctrl+F: the entry
    /// screen's line (where its controls are), or nothing, after a failure that names the step
    /// that did not come (a first page that never loads is no lost key).
    static std::optional<Line> openSearch(ReaderProgram& program) {
        if (!program.start()) {
            ADD_FAILURE() << "the window was not shown";
            return std::nullopt;
        }
        if (!program.waitFor("page")) {
            ADD_FAILURE() << "no first page was shown\n" << program.linesOf("screen") << program.linesOf("pane");
            return std::nullopt;
        }
        if (!program.driver().key("ctrl+f")) return std::nullopt;
        auto entry = program.waitFor("search-entry");
        if (!entry) {
            ADD_FAILURE() << "Ctrl+F after the first page opened no search\n" << program.linesOf("screen");
        }
        return entry;
    }

    /// Types the query into the focused field and starts the search: the line of its end.
    static std::optional<Line> search(ReaderProgram& program, const std::string& query,
                                      std::chrono::milliseconds timeout = SearchTimeout) {
        if (!typeSearchText(program, query) || !program.driver().key("Return")) return std::nullopt;
        auto done = program.waitFor("search-finished", {}, timeout);
        if (done) {
            std::printf("[ search   ] %s: %s hits in %s verses (%s)\n", query.c_str(), (*done)["count"].c_str(),
                        (*done)["entries"].c_str(), (*done)["results"].c_str());
        }
        return done;
    }

    TempDataHome home;
};

TEST_F(SearchWindowTest, LivingWaterIsFoundAndTheFirstResultOpens) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(openSearch(program)) << "Ctrl+F opened no search\n" << program.log();
    auto done = search(program, "living water");
    ASSERT_TRUE(done) << program.log();
    // Whole words (the publication's default): "living waters" of the prophets is no hit, and
    // John's three verses come in their order.
    EXPECT_EQ((*done)["results"], "C01|JHN.4.10,C01|JHN.4.11,C01|JHN.7.38");
    EXPECT_EQ((*done)["books"], "JHN");
    EXPECT_EQ((*done)["progress"], "");
    // The first hit was on the page while the search still ran.
    auto firstHit = program.waitFor("search-hit");
    ASSERT_TRUE(firstHit);
    EXPECT_EQ((*firstHit)["entries"], "1");
    EXPECT_EQ((*firstHit)["progress"], "Searching...");

    // With KAV_SCREENSHOT_DIR set the picture is written there (the one kept beside this test),
    // once the finished screen has settled: no spinner turns, no "Searching..." is left.
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    EXPECT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "search-results.png"));

    // A click on the first row opens its verse in the reading screen.
    const auto [x, y] = searchPointOf((*done)["page"]);
    ASSERT_GE(x, 0) << (*done)["page"];
    ASSERT_TRUE(program.driver().click(x, y));
    auto opened = program.waitFor(
        "page", [](const Line& line) { return line["book"] == "JHN" && line["chapter"] == "4"; },
        std::chrono::milliseconds(30000));
    ASSERT_TRUE(opened) << "the first result was not opened\n" << program.log();

    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(SearchWindowTest, AStopAtTheHitLimitIsSaidAndTheIndexScrollsToItsLastBook) {
    // About 5,800 verses hold "Yahweh": the search stops at its limit of 5,000 hits, in Isaiah,
    // with some twenty books in the index, more than the window shows at once. The count shown
    // never passes the limit it names.
    ReaderProgram program(home.path);
    ASSERT_TRUE(openSearch(program)) << program.log();
    auto done = search(program, "Yahweh", std::chrono::milliseconds(400000));
    ASSERT_TRUE(done) << program.log();
    EXPECT_LE(std::stoi((*done)["count"]), 5000);
    EXPECT_GT(std::stoi((*done)["count"]), 4990);
    EXPECT_NE((*done)["progress"].find("limit"), std::string::npos) << (*done)["progress"];
    const std::string books = (*done)["books"];
    ASSERT_EQ(books.rfind("GEN,", 0), 0u) << books;
    const std::string lastBook = books.substr(books.rfind(',') + 1);
    EXPECT_EQ(lastBook, "ISA");

    // The reader makes the window smaller than the index's rows: the index stays wholly
    // inside the window, and the wheel over it brings its last book into view.
    constexpr int WindowHeight = 480;
    ASSERT_TRUE(program.driver().resize(400, WindowHeight));
    int x = -1, y = -1, width = -1, height = -1, drawnHeight = -1;
    ASSERT_EQ(std::sscanf((*done)["index"].c_str(), "%d,%d,%d,%d,%d", &x, &y, &width, &height, &drawnHeight), 5)
        << (*done)["index"];
    ASSERT_LT(y + 40, WindowHeight) << (*done)["index"];
    ASSERT_TRUE(program.driver().wheel(x + width / 2, y + std::min(height, WindowHeight - y) / 2, 40));
    auto scrolled = program.waitFor("search-index-scrolled",
                                    [&lastBook](const Line& line) { return line["index-last"] == lastBook; });
    std::string seen;
    for (const Line& line : program.lines()) {
        if (line.event == "search-index-scrolled") seen += line["index-last"] + "@" + line["index"] + " ";
    }
    ASSERT_TRUE(scrolled) << "the index did not scroll to " << lastBook << " (" << seen << ") from " << (*done)["index"]
                          << " showing " << (*done)["index-last"];
    ASSERT_EQ(std::sscanf((*scrolled)["index"].c_str(), "%d,%d,%d,%d,%d", &x, &y, &width, &height, &drawnHeight), 5);
    EXPECT_LE(y + height, WindowHeight) << "the index runs past the window: " << (*scrolled)["index"];
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(SearchWindowTest, TheRangeChooserLimitsTheSearchToTheNewTestament) {
    ReaderProgram program(home.path);
    auto entry = openSearch(program);
    ASSERT_TRUE(entry) << program.log();
    // The range button opens its list in a popover; its third row is the New Testament.
    const auto [rangeX, rangeY] = searchPointOf((*entry)["range"]);
    ASSERT_TRUE(program.driver().click(rangeX, rangeY));
    auto rows = program.waitFor("search-range");
    ASSERT_TRUE(rows) << "the range button showed no list\n" << program.log();
    const auto [rowX, rowY] = searchPointOf((*rows)["row-2"]);
    ASSERT_TRUE(program.driver().click(rowX, rowY));
    auto picked = program.waitFor("search-range-picked");
    ASSERT_TRUE(picked) << program.log();
    // The button shows the collection's heading of its New Testament books.
    EXPECT_NE((*picked)["label"], "Whole Bible");
    EXPECT_EQ((*picked)["group"], "NT");
    auto closed = program.waitFor("search-range-closed");
    ASSERT_TRUE(closed) << program.log();
    EXPECT_EQ((*closed)["focus"], "entry");

    // The query field has the keyboard again: Nineveh of Genesis, Kings, Jonah, Nahum ... is
    // passed over.
    auto done = search(program, "Nineveh");
    ASSERT_TRUE(done) << program.log();
    EXPECT_EQ((*done)["results"], "C01|MAT.12.41,C01|LUK.11.32");
    EXPECT_EQ((*done)["books"], "MAT,LUK");
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(SearchWindowTest, ASpanishTextIsSearchedWithAccentsIgnoredAndWholeWords) {
    // One chapter: "Esta", "está", "esta" with a combining accent and «Esta» are the word;
    // "manifestaron" and "Estas" only hold it. The publication ignores accents by default.
    ReaderProgram program(home.path);
    program.setAssets(testenv::sourceDir() / "app" / "tests" / "window" / "fixtures" /
                      "accents");
    auto entry = openSearch(program);
    ASSERT_TRUE(entry) << program.log();
    EXPECT_EQ((*entry)["words"], "on");
    EXPECT_EQ((*entry)["accents"], "off");
    auto done = search(program, "esta");
    ASSERT_TRUE(done) << program.log();
    EXPECT_EQ((*done)["results"], "C01|JHN.1.1,C01|JHN.1.2,C01|JHN.1.5,C01|JHN.1.6");
    EXPECT_EQ((*done)["count"], "4");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// After a hit was opened nothing brought the results back: Alt+Left stayed in the chapter and
// Ctrl+F opened an empty search. From the chapter a hit opened, Alt+Left (GNOME's back) gives the
// results back with their query, all their hits and the keyboard on the hit opened, also when it is
// pressed as the hit's chapter loads; Escape there stays in the chapter, as the reading screen's
// Escape does everywhere. Ctrl+F opens the last query, whose Return gives its results back at once
// and which typing replaces for a new search. With KAV_SCREENSHOT_DIR set, the results given back
// are pictured there (the picture kept beside this test).
TEST_F(SearchWindowTest, AfterAHitIsOpenedAltLeftAndCtrlFGiveTheResultsBack) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(openSearch(program)) << program.log();
    auto done = search(program, "living water");
    ASSERT_TRUE(done) << program.log();
    ASSERT_EQ((*done)["entries"], "3");
    const auto [x, y] = searchPointOf((*done)["page"]);
    ASSERT_TRUE(program.driver().click(x, y));
    const auto inJohn = [](const char* chapter) {
        return [chapter](const Line& line) { return line["book"] == "JHN" && line["chapter"] == chapter; };
    };
    ASSERT_TRUE(program.waitFor("page", inJohn("4"))) << program.log();

    ASSERT_TRUE(program.driver().key("alt+Left"));
    auto back = program.waitFor("search-returned");
    ASSERT_TRUE(back) << "Alt+Left did not give the results back\n" << program.linesOf("screen") << program.linesOf("page");
    EXPECT_EQ((*back)["query"], "living water");
    EXPECT_EQ((*back)["entries"], "3");
    EXPECT_EQ((*back)["focused"], "R-1") << "the keyboard on the hit opened";
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    EXPECT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "search-results-given-back.png"));

    // The keyboard goes on from there: Tab to the third hit, Return opens it; Escape stays in its
    // chapter; Alt+Left comes back to the third hit.
    ASSERT_TRUE(program.driver().keys({"Tab", "Tab", "Return"}));
    ASSERT_TRUE(program.waitFor("page", inJohn("7"))) << program.linesOf("page");
    const std::size_t beforeEscape = program.lines().size();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.driver().key("alt+Left"));
    back = program.waitFor("search-returned");
    ASSERT_TRUE(back) << program.linesOf("screen");
    EXPECT_EQ((*back)["focused"], "R-3");
    int resultsShown = 0;
    for (std::size_t i = beforeEscape; i < program.lines().size(); ++i) {
        const Line& line = program.lines()[i];
        resultsShown += line.event == "screen" && line["type"] == "app::SearchResultsWebViewController" ? 1 : 0;
    }
    EXPECT_EQ(resultsShown, 1) << "Escape in the chapter went back to the results\n" << program.linesOf("screen");

    // Alt+Left pressed as the hit's chapter loads goes back to the results too.
    program.dropLinesWritten("search-returned");
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << program.linesOf("screen");
    ASSERT_TRUE(program.driver().key("alt+Left"));
    back = program.waitFor("search-returned");
    ASSERT_TRUE(back) << program.linesOf("screen") << program.linesOf("page");
    EXPECT_EQ((*back)["focused"], "R-3");

    // Ctrl+F from the chapter: the last query, whose Return gives its results back (no new search).
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("page", inJohn("7"))) << program.linesOf("page");
    ASSERT_TRUE(program.driver().key("ctrl+f"));
    auto entry = program.waitFor("search-entry");
    ASSERT_TRUE(entry) << program.linesOf("screen") << program.linesOf("focus") << program.linesOf("keyboard") << program.log();
    EXPECT_EQ((*entry)["query"], "living water");
    ASSERT_TRUE(program.driver().key("Return"));
    back = program.waitFor("search-returned");
    ASSERT_TRUE(back) << program.linesOf("screen");
    EXPECT_EQ((*back)["entries"], "3");
    EXPECT_FALSE(program.waitFor("search-finished", {}, std::chrono::milliseconds(0))) << "the same query was searched again";

    // Typing over the query selected searches anew.
    ASSERT_TRUE(program.driver().keys({"Escape", "Escape"}));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << program.linesOf("screen");
    ASSERT_TRUE(program.driver().key("ctrl+f"));
    entry = program.waitFor("search-entry");
    ASSERT_TRUE(entry) << program.linesOf("screen");
    EXPECT_EQ((*entry)["query"], "living water");
    auto again = search(program, "Nicodemus");
    ASSERT_TRUE(again) << program.log();
    EXPECT_EQ((*again)["first"], "C01|JHN.3.1") << (*again)["results"];
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
