// The place read and the window kept, in the built program's window through the display server:
// the verse in view comes back after a restart, after a layout change and from every screen that
// covers the reading screen (not the chapter's top), and the window opens at a desktop size on a
// first start and at the size it last had after.
#include "ReaderProgram.h"

#include "ApplicationCommon/SupportFolders.h"

#include "context/Constants.h"
#include "startup/WindowPlacement.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <signal.h>
#include <tuple>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class ReadingPlaceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    static std::optional<Line> startAtPage(ReaderProgram& program) {
        if (!program.start()) return std::nullopt;
        return program.waitFor("page");
    }

    /// Stores Mark 1 as the place read in the reader's defaults,
    /// which the program's first start reads.
    void storeMarkOne() {
        const int index = ReaderProgram::bookIndexInFirstCollection("MRK");
        ASSERT_GE(index, 0);
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{index}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{1}));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// Turns the wheel over pane 1 until the page rests with verse 9 or later at its top; that
    /// verse.
    static std::optional<std::string> scrollToVerseNine(ReaderProgram& program) { return program.scrollToVerse(9); }

    /// The first rest of pane 1 at `verse`; none when the page came to rest elsewhere first. A rest
    /// with no verse in view yet (a page still being laid out, on loaded cores) is no rest at a verse.
    static std::optional<Line> restsAt(ReaderProgram& program, const std::string& verse) {
        auto rest = program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1" && !line["verse"].empty(); });
        if (!rest || (*rest)["verse"] != verse) {
            ADD_FAILURE() << "pane 1 rests at verse " << (rest ? (*rest)["verse"] : std::string("none")) << ", not "
                          << verse << "\n"
                          << program.linesOf("scrolled");
            return std::nullopt;
        }
        return rest;
    }

    TempDataHome home;
};

// Scrolled to Mark 1:9 and closed, the app opens at Mark 1:9 again, not at the top of Mark 1.
// There the death of the page process brings the page back at that verse, and another layout
// (two panes) rebuilds the page at the verse that was in view.
TEST_F(ReadingPlaceWindowTest, TheVerseInViewIsShownAgainAfterARestartAndStaysWhenTheLayoutChanges) {
    storeMarkOne();
    if (HasFatalFailure()) return;
    std::string verse;
    {
        ReaderProgram program(home.path);
        auto page = startAtPage(program);
        ASSERT_TRUE(page) << program.log();
        ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"], "MRK 1");
        auto reached = scrollToVerseNine(program);
        ASSERT_TRUE(reached) << program.log();
        verse = *reached;
        ASSERT_EQ(program.close(), 0) << program.log();
    }
    ReaderProgram program(home.path);
    auto page = startAtPage(program);
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], "MRK 1");
    ASSERT_TRUE(restsAt(program, verse)) << program.log();

    {
        SCOPED_TRACE("the page process dies: the page comes back at the verse in view");
        // Every rest and page written before the kill, read or not, is not the kill's answer.
        program.dropLinesWritten("scrolled");
        program.dropLinesWritten("page");
        // The page shown and its neighbours, in the one page process of the app's pages.
        const std::vector<int> processes = program.pageProcesses();
        ASSERT_EQ(processes.size(), 1u) << program.log();
        kill(processes[0], SIGKILL);
        page = program.waitFor("page");
        ASSERT_TRUE(page) << program.log();
        EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], "MRK 1");
        ASSERT_TRUE(restsAt(program, verse)) << program.log();
        EXPECT_EQ(program.pageProcesses().size(), 1u);
    }

    SCOPED_TRACE("the verse in view stays when the layout changes");
    // The rests and pages of the restart are not this step's.
    program.dropLinesRead("scrolled");
    program.dropLinesRead("page");
    auto inView = scrollToVerseNine(program);
    ASSERT_TRUE(inView) << program.log();
    ASSERT_TRUE(program.driver().key("ctrl+shift+l"));
    auto chooser = program.waitFor("layoutchooser", [](const Line& line) { return !line["tab-two"].empty(); });
    ASSERT_TRUE(chooser) << program.log();
    const auto point = [](const std::string& text) {
        int x = 0, y = 0;
        char comma = 0;
        std::istringstream in(text);
        in >> x >> comma >> y;
        return std::make_pair(x, y);
    };
    const auto tab = point((*chooser)["tab-two"]);
    ASSERT_TRUE(program.driver().click(tab.first, tab.second));
    auto picked = program.waitFor("layoutchooser", [](const Line& line) {
        return line["selected"] == "two" && line["ok-enabled"] == "true" && !line["ok"].empty();
    });
    ASSERT_TRUE(picked) << program.log();
    const auto ok = point((*picked)["ok"]);
    ASSERT_TRUE(program.driver().click(ok.first, ok.second));
    page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], "MRK 1");
    EXPECT_TRUE(restsAt(program, *inView)) << program.log();
    EXPECT_EQ(program.close(), 0);
}

// Opened at John 4:10 by a link, the reading screen comes back at that verse from every screen
// that covers it: My Account (which builds the page again, as a sign-in or sign-out needs) came
// back at the top of John 4, the bookmarks at the verse. Each return either builds the page again
// and scrolls it back to the verse, or leaves the page as it was: after each, the page's top verse
// is that verse, and so is the verse kept as the place read at the end.
TEST_F(ReadingPlaceWindowTest, EveryScreenThatCoversTheReadingScreenGivesItBackAtItsVerse) {
    ReaderProgram program(home.path, {"kav://JHN.4.10"});
    // The sample with accounts, whose drawer lists My Account.
    program.setAssets(windowtest::sampleWithMainFeature(home.path / "publication", "user-accounts"));
    ASSERT_TRUE(program.start()) << program.log();
    auto page = program.waitFor("page", [](const Line& line) { return line["book"] == "JHN"; }, ReaderProgram::StartTimeout);
    ASSERT_TRUE(page) << program.log();
    ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"] + ":" + (*page)["verse"], "JHN 4:10");
    const std::string verse = "10";
    ASSERT_TRUE(program.waitForSettledWindow());
    for (const std::string segue : {"userAccountSegue", "bookmarkListSegue", "historySegue", "userAccountSegue"}) {
        SCOPED_TRACE(segue);
        program.dropLinesRead("drawer");
        program.dropLinesRead("screen");
        program.dropLinesRead("page");
        program.dropLinesRead("scrolled");
        ASSERT_TRUE(program.driver().key("F9"));
        auto drawer = program.waitFor("drawer");
        ASSERT_TRUE(drawer) << program.log();
        auto row = windowtest::pointOf(windowtest::drawerRow(*drawer, segue));
        ASSERT_TRUE(row) << "the drawer lists " << segue;
        ASSERT_TRUE(program.driver().click(row->first, row->second));
        ASSERT_TRUE(program.waitFor("screen", [](const Line& line) {
            return line["type"] != "app::RizezivorPageViewController" && line["type"] != "app::RizezivorViewController";
        })) << program.log();
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
            << program.log();
        ASSERT_TRUE(program.waitForSettledWindow());
        // Where the page stands now, built again or left as it was: a wheel notch down and one
        // back, whose last rest tells the verse at the top.
        ASSERT_TRUE(program.driver().wheel(200, 300, 1));
        ASSERT_TRUE(program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; })) << program.log();
        ASSERT_TRUE(program.driver().wheel(200, 300, -1));
        EXPECT_TRUE(restsAt(program, verse)) << "the page comes back at the verse";
    }
    ASSERT_EQ(program.close(), 0) << program.log();
    auto folder = app::getCreateSupportDirectory(u"");
    ASSERT_TRUE(folder);
    platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
    auto kept = defaults.get(app::Constants::VerseInViewKey);
    auto text = kept ? kept->text() : std::nullopt;
    EXPECT_EQ(text ? text->toUtf8() : std::string("none"), verse) << "the place read is the verse";
}

/// The width of pane 1 in a "pagelayout" line; 0 when it has none.
int paneOneWidth(const Line& line) {
    int x = 0, y = 0, width = 0;
    char comma = 0;
    std::istringstream in(line["pane1"]);
    in >> x >> comma >> y >> comma >> width;
    return width;
}

/// Gives the window a size through the display server and waits until the program has laid its
/// page out for the size the window then has (GTK keeps a window within its least size and the
/// screen), whose width `fits`; that size, or none when it did not come within a step.
std::optional<std::pair<int, int>> resizeAndWait(ReaderProgram& program, int width, int height,
                                                 const std::function<bool(int)>& fits) {
    program.dropLinesRead("pagelayout");
    if (!program.driver().resize(width, height)) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto size = program.driver().size();
        if (!size || !fits(size->first)) {
            program.waitFor("pagelayout", {}, std::chrono::milliseconds(100));
            continue;
        }
        const auto laidOut = program.waitFor(
            "pagelayout", [&](const Line& line) { return paneOneWidth(line) == size->first; }, std::chrono::milliseconds(500));
        if (laidOut && program.driver().size() == size) return size;
    }
    return std::nullopt;
}

// A first start opens a window of a desktop's size (not a phone's 400 by 700). The size the
// window last had on screen is kept for the next start, within the bounds and the screen: after
// sizes the window cannot take (less than its least, more than the screen) it opens at one it
// can, and the size the reader gave it comes back as it was.
TEST_F(ReadingPlaceWindowTest, TheWindowOpensAtADesktopSizeAndKeepsTheLastSizeItHadWithinTheScreen) {
    // The display of the window tests (scripts/own-display).
    const int screenWidth = 1280, screenHeight = 1024;
    std::pair<int, int> last;
    {
        ReaderProgram program(home.path);
        program.phoneSizedWindow = false;
        ASSERT_TRUE(startAtPage(program)) << program.log();
        auto size = program.driver().size();
        ASSERT_TRUE(size);
        EXPECT_GE(size->first, 900) << "width on a first start";
        EXPECT_GE(size->second, 650) << "height on a first start";
        EXPECT_GT(size->first, size->second) << "a desktop window is wider than high";
        // A reader's sizes, down to less than the window can take and up past the screen.
        const std::function<bool(int)> narrow = [](int width) { return width > 0 && width < 700; };
        const std::function<bool(int)> wide = [&](int width) { return width > 1000 && width <= screenWidth; };
        for (const auto& [width, height, fits] : {std::tuple{100, 80, narrow}, std::tuple{3000, 2000, wide},
                                                  std::tuple{50, 50, narrow}, std::tuple{2500, 1800, wide},
                                                  std::tuple{120, 100, narrow}}) {
            auto had = resizeAndWait(program, width, height, fits);
            ASSERT_TRUE(had) << width << "x" << height << "\n" << program.linesOf("pagelayout");
            EXPECT_LE(had->second, screenHeight);
            last = *had;
        }
        ASSERT_TRUE(program.driver().key("ctrl+q"));
        ASSERT_EQ(program.waitForExit(), 0) << program.log();
    }
    {
        ReaderProgram program(home.path);
        program.phoneSizedWindow = false;
        ASSERT_TRUE(startAtPage(program)) << program.log();
        // Either side: the closed bars no longer hold the window's width, which can go below it.
        EXPECT_EQ(program.driver().size(), std::make_pair(std::max(last.first, app::WindowPlacement::SmallestSide),
                                                          std::max(last.second, app::WindowPlacement::SmallestSide)))
            << "the last size it had, " << last.first << "x" << last.second << ", brought to the least kept";
        EXPECT_EQ(program.log().find("WindowPlacement"), std::string::npos) << "nothing kept was unusable\n" << program.log();
        ASSERT_TRUE(resizeAndWait(program, 820, 610, [](int width) { return width == 820; })) << program.linesOf("pagelayout");
        ASSERT_TRUE(program.driver().key("ctrl+q"));
        ASSERT_EQ(program.waitForExit(), 0) << program.log();
    }
    ReaderProgram program(home.path);
    program.phoneSizedWindow = false;
    ASSERT_TRUE(startAtPage(program)) << program.log();
    EXPECT_EQ(program.driver().size(), std::make_pair(820, 610));
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
