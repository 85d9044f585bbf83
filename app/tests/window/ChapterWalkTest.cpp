// Chapter turns walked in the built program's window with keys through the display server:
// every page of the collection, forward and back, in stretches that each start from a stored
// reading position and meet at their ends, so that every turn between two neighbouring pages
// (book boundaries, introductions and one-chapter books among them) is taken both ways (the
// publication turns across books, so the pager turns from a book's last chapter onto the next
// book's first page, its introduction when it has one, and back); the
// pages and panes the pager lets go are released and no leak is reported when the program ends.
// The stretches are test cases of their own, so that CTest's shards of this program share them.
#include "ReaderProgram.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

/// One page the reader can turn to: a book's introduction is chapter 0.
struct Place {
    std::string book;
    int chapter = 0;
    int bookIndex = 0;
    /// The introduction of a book with chapters (no stretch starts there).
    bool introductionBeforeChapters = false;
    std::string text() const { return book + " " + std::to_string(chapter); }
};

/// The chapter numbers of each book of the sample, read from its USFM files ("\\c N" lines): a
/// book's chapters need not start at 1.
std::map<std::string, std::vector<int>> chaptersInFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<int>> chapters;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".usfm" || name.find("eng-web") == std::string::npos) continue;
        std::ifstream in(entry.path());
        std::string id;
        std::vector<int> numbers;
        for (std::string line; std::getline(in, line);) {
            if (id.empty() && line.rfind("\\id ", 0) == 0) id = line.substr(4, 3);
            if (line.rfind("\\c ", 0) == 0) numbers.push_back(std::atoi(line.c_str() + 3));
        }
        if (!id.empty()) chapters[id] = numbers;
    }
    return chapters;
}

/// Every page of the sample's first collection in reading order: its books as the publication
/// lists them, each with its introduction (when the list says it has one) and its chapters.
std::vector<Place> collectionPages() {
    const std::filesystem::path folder = testenv::sourceDir() / "samples" / "web";
    std::ifstream in(folder / "Config.xml");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t start = text.find("<books id=\"C01\"");
    const std::size_t end = text.find("</books>", start);
    if (start == std::string::npos || end == std::string::npos) return {};
    const std::string books = text.substr(start, end - start);
    const std::regex book(R"re(<book id="([^"]+)"[\s\S]*?<count c="\d+" i="(\d)"/>)re");
    const auto chapters = chaptersInFiles(folder);
    std::vector<Place> pages;
    int index = 0;
    for (auto it = std::sregex_iterator(books.begin(), books.end(), book); it != std::sregex_iterator(); ++it, ++index) {
        const std::string id = (*it)[1];
        const auto found = chapters.find(id);
        const bool hasChapters = found != chapters.end() && !found->second.empty();
        if ((*it)[2] == "1") pages.push_back({id, 0, index, hasChapters});
        if (hasChapters) {
            for (int chapter : found->second) pages.push_back({id, chapter, index});
        }
    }
    return pages;
}

std::size_t indexOf(const std::vector<Place>& pages, const std::string& place) {
    auto found = std::find_if(pages.begin(), pages.end(), [&](const Place& page) { return page.text() == place; });
    return static_cast<std::size_t>(found - pages.begin());
}

/// The pages turned to, in order, on the way from pages[from] to pages[to] (both in the list).
std::vector<Place> pathBetween(const std::vector<Place>& pages, std::size_t from, std::size_t to) {
    std::vector<Place> path;
    const bool forward = to > from;
    for (std::size_t at = from; at != to;) {
        at = forward ? at + 1 : at - 1;
        path.push_back(pages[at]);
    }
    return path;
}

class ChapterWalkTest : public ::testing::Test {
protected:
    static constexpr int MostLivePages = 4;  // the page shown, its neighbours and one being let go
    // Two panes a page; in the single-pane layout pane 2 has no web view, so one view a page.
    static constexpr int MostLivePanes = 2 * MostLivePages;
    static constexpr int MostLiveWebViews = MostLivePages;

    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        pages = collectionPages();
        ASSERT_GE(pages.size(), 1189u) << "the sample's book list";
    }

    /// Starts the program and waits for its first chapter page.
    std::optional<Line> start(ReaderProgram& program) {
        if (!program.start()) return std::nullopt;
        return program.waitFor("page");
    }

    /// Stores `place` as the reading position in the reader's defaults, for the next start to
    /// show (a first start reads them too, so no run is needed to make them).
    void storePosition(const Place& place) {
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{place.bookIndex}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{place.chapter}));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// Turns with `key` once per place of `path`, each time to that place: one swipe taken and
    /// one page line; the live pages, panes and web views stay bounded.
    void walk(ReaderProgram& program, const std::vector<Place>& path, const std::string& key) {
        for (const Place& place : path) {
            const auto sent = std::chrono::steady_clock::now();
            ASSERT_TRUE(program.driver().chord(key));
            auto swipe = program.waitFor("gesture", [](const Line& line) { return line["name"] == "swipe"; });
            ASSERT_TRUE(swipe && (*swipe)["handled"] == "true") << key << " towards " << place.text();
            auto page = program.waitFor("page");
            ASSERT_TRUE(page) << key << " towards " << place.text() << "\n" << program.log();
            turnMilliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
            ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"], place.text())
                << key << "\n" << program.linesOf("gesture") << program.linesOf("page") << program.log();
            ASSERT_LE(std::stoi((*page)["pages"]), MostLivePages) << place.text();
            ASSERT_LE(std::stoi((*page)["panes"]), MostLivePanes) << place.text();
            ASSERT_LE(std::stoi((*page)["webviews"]), MostLiveWebViews) << place.text();
            // A turn shows the neighbour already built and builds the one it newly exposes; the
            // first turns in a book may build its pages again (the book is loaded as the turn's).
            const auto built = std::stoull((*page)["made"]) - std::stoull((*last)["made"]);
            pagesBuilt += built;
            if (place.book == (*last)["book"] && (*last)["book"] == bookBefore) {
                ASSERT_LE(built, 1u) << "towards " << place.text();
            }
            bookBefore = (*last)["book"];
            last = page;
        }
    }

    /// A key at either end of the collection turns nothing: the reading screen refuses the swipe.
    static void expectRefused(ReaderProgram& program, const std::string& key) {
        ASSERT_TRUE(program.driver().chord(key));
        auto swipe = program.waitFor("gesture", [](const Line& line) { return line["name"] == "swipe"; });
        ASSERT_TRUE(swipe) << program.log();
        EXPECT_EQ((*swipe)["handled"], "false") << key;
    }

    /// Back where the walk began: one page line per page shown, only the page shown and its
    /// neighbours are left, and the program ends normally with no sanitizer report (a leak
    /// fails its exit).
    void expectReleasedAndClean(ReaderProgram& program, std::size_t pagesShown) {
        ASSERT_TRUE(last);
        EXPECT_EQ(std::count_if(program.lines().begin(), program.lines().end(),
                                [](const Line& line) { return line.event == "page"; }),
                  static_cast<std::ptrdiff_t>(pagesShown));
        EXPECT_LE(std::stoi((*last)["pages"]), 3) << last->fields.at("book");
        EXPECT_LE(std::stoi((*last)["panes"]), 2 * std::stoi((*last)["pages"]));
        EXPECT_LE(std::stoi((*last)["webviews"]), std::stoi((*last)["pages"]));
        EXPECT_EQ(program.close(std::chrono::milliseconds(60000)), 0) << program.log();
        const std::string log = program.log();
        EXPECT_EQ(log.find("Sanitizer:"), std::string::npos) << log;  // "ERROR: LeakSanitizer: ..."
        EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
    }

    /// Walks from `first` to `turnAt` and back in one run started at `first`.
    void walkThereAndBack(const std::string& first, const std::string& turnAt, const char* ahead, const char* back) {
        const std::size_t from = indexOf(pages, first);
        const std::size_t to = indexOf(pages, turnAt);
        ASSERT_LT(from, pages.size());
        ASSERT_LT(to, pages.size());
        storePosition(pages[from]);
        ReaderProgram program(home.path);
        auto shown = start(program);
        ASSERT_TRUE(shown) << program.log();
        ASSERT_EQ((*shown)["book"] + " " + (*shown)["chapter"], first);
        last = shown;
        const auto there = pathBetween(pages, from, to);
        const auto andBack = pathBetween(pages, to, from);
        walk(program, there, ahead);
        if (to + 1 == pages.size()) expectRefused(program, ahead);
        if (HasFatalFailure()) return;
        walk(program, andBack, back);
        if (HasFatalFailure()) return;
        expectReleasedAndClean(program, 1 + there.size() + andBack.size());
        std::printf("[ figures  ] %s to %s and back\n", first.c_str(), turnAt.c_str());
    }

    void TearDown() override {
        if (turnMilliseconds.empty()) return;
        std::sort(turnMilliseconds.begin(), turnMilliseconds.end());
        std::printf("[ figures  ] %zu turns, key to page loaded: median %.0f ms, slowest %.0f ms; %llu pages built\n",
                    turnMilliseconds.size(), turnMilliseconds[turnMilliseconds.size() / 2], turnMilliseconds.back(),
                    static_cast<unsigned long long>(pagesBuilt));
    }

    TempDataHome home;
    std::vector<Place> pages;
    std::optional<Line> last;
    std::vector<double> turnMilliseconds;
    /// Pages the program built over the walk.
    unsigned long long pagesBuilt = 0;
    /// The book of the page shown before the last one.
    std::string bookBefore;
};

// The collection opens on Genesis 1; before it lies the preface (an introduction only), before
// that nothing.
TEST_F(ChapterWalkTest, TheCollectionStartsWithThePrefaceAndTurnsNoFurther) {
    ReaderProgram program(home.path);
    auto shown = start(program);
    ASSERT_TRUE(shown) << program.log();
    ASSERT_EQ((*shown)["book"] + " " + (*shown)["chapter"], "GEN 1");
    const std::size_t genesis = indexOf(pages, "GEN 1");
    ASSERT_EQ(genesis, 1u) << "the preface comes first";
    last = shown;
    walk(program, pathBetween(pages, genesis, 0), "alt+Left");
    expectRefused(program, "alt+Left");
    walk(program, pathBetween(pages, 0, genesis), "alt+Right");
    if (HasFatalFailure()) return;
    expectReleasedAndClean(program, 3);
}

constexpr int Stretches = 8;

/// The collection from Genesis 1 to its last page, cut into stretches of about equal length that
/// meet at their ends; none starts on the introduction of a book with chapters.
class ChapterStretchTest : public ChapterWalkTest, public ::testing::WithParamInterface<int> {
protected:
    std::size_t boundary(int stretch) const {
        const std::size_t first = indexOf(pages, "GEN 1");
        const std::size_t lastPage = pages.size() - 1;
        if (stretch >= Stretches) return lastPage;
        std::size_t at = first + (lastPage - first) * static_cast<std::size_t>(stretch) / Stretches;
        while (at < lastPage && pages[at].introductionBeforeChapters) ++at;
        return at;
    }
};

// Each stretch is walked forward to its end and back in one run started at its beginning; the
// last one ends at the glossary, after which nothing.
TEST_P(ChapterStretchTest, KeysTurnEveryPageOfTheStretchForwardAndBack) {
    const int stretch = GetParam();
    walkThereAndBack(pages[boundary(stretch)].text(), pages[boundary(stretch + 1)].text(), "alt+Right", "alt+Left");
}

INSTANTIATE_TEST_SUITE_P(Collection, ChapterStretchTest, ::testing::Range(0, Stretches));

}  // namespace
