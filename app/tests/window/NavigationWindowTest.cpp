// The reader's ways to other places in the built program's window, with input through the
// display server: the drawer from F9 and from its header-bar button and one of its rows; the
// book selector from Ctrl+B listing every book of the sample in its groups, and a book and its
// chapter picked; a link in the app's own scheme opened from the desktop (its .desktop file,
// xdg-open on a private session bus), in the running program and when none runs, the second
// leading to the song selector of the sample's Psalms by number and by title. Skips without a
// display, xdotool, xdg-open or the built program.
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <signal.h>
#include <sstream>
#include <string>

namespace {

using windowtest::pointOf;

using Line = ReaderProgram::Line;
using platform::testsupport::DisplayDriver;
using platform::testsupport::runProgram;

/// The books of the sample's first collection as its app definition names them, in order.
std::vector<std::pair<std::string, std::string>> sampleBooks() {
    std::ifstream in(testenv::sourceDir() / "samples" / "web" / "Config.xml");
    const std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string first = config.substr(0, config.find("<books id=\"C02\""));
    std::vector<std::pair<std::string, std::string>> books;
    const std::regex book("<book id=\"([A-Z0-9]+)\"[^>]*>\\s*<name>([^<]*)</name>");
    for (auto it = std::sregex_iterator(first.begin(), first.end(), book); it != std::sregex_iterator(); ++it) {
        books.emplace_back((*it)[1], (*it)[2]);
    }
    return books;
}

class NavigationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    static bool screenshot(ReaderProgram& program, const std::string& name) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        const std::filesystem::path folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.driver().capture();
            if (image && image->distinctColours(17) > 16) return image->savePng((folder / name).string());
        }
        return false;
    }

    static bool clickAt(ReaderProgram& program, const std::string& point) {
        auto at = pointOf(point);
        return at && program.driver().click(at->first, at->second);
    }

    TempDataHome home;
};

TEST_F(NavigationWindowTest, TheDrawerOpensTheHistoryAndTheBookSelectorListsEveryBookAndOpensBookAndChapter) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    auto buttons = program.waitFor("reading-buttons");
    ASSERT_TRUE(buttons && pointOf((*buttons)["drawer"])) << program.log();

    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << "F9 shows the drawer\n" << program.log();
    std::map<std::string, std::string> rows;
    for (int i = 0; i < std::stoi((*drawer)["items"]); ++i) rows[(*drawer)["segue-" + std::to_string(i)]] = (*drawer)["item-" + std::to_string(i)];
    for (const char* expected : {"SearchRequest", "historySegue", "bookmarkListSegue", "text size2"}) {
        EXPECT_TRUE(rows.count(expected)) << expected << " is not in the drawer";
    }
    ASSERT_TRUE(screenshot(program, "drawer.png"));
    // A click beside the drawer closes it.
    ASSERT_TRUE(program.driver().click(380, 400));
    ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "closed"; })) << program.log();

    // Each opening tells the drawer anew: the next line is this opening's, not one the first left.
    program.dropLinesWritten("drawer");
    ASSERT_TRUE(clickAt(program, (*buttons)["drawer"]));
    drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << "the header bar's button shows the drawer\n" << program.log();
    const std::string history = windowtest::drawerRow(*drawer, "historySegue");
    ASSERT_TRUE(clickAt(program, history)) << "no history row";
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::HistoryViewController"; }))
        << "the history row opens the history\n" << program.log();

    // Back on the reading screen, the book selector lists every book in its groups, and picking
    // a book and a chapter opens them.
    SCOPED_TRACE("the book selector");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << "Escape leaves the history\n" << program.log();
    ASSERT_TRUE(program.driver().key("ctrl+b"));
    auto selector = program.waitFor("book-selector");
    ASSERT_TRUE(selector) << "Ctrl+B shows the book selector\n" << program.log();
    const auto books = sampleBooks();
    ASSERT_EQ(books.size(), 86u);
    EXPECT_EQ((*selector)["books"], "86");
    EXPECT_EQ((*selector)["sections"], "|Old Testament|Deuterocanonical|New Testament|");
    for (const auto& [id, name] : books) {
        std::string key = id;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ((*selector)["name-" + key], name) << id;
    }
    ASSERT_TRUE(screenshot(program, "book-selector.png"));

    ASSERT_TRUE(clickAt(program, (*selector)["book-rut"])) << "book-rut=" << (*selector)["book-rut"] << " books=" << (*selector)["books"];
    auto chapters = program.waitFor("chapter-selector");
    ASSERT_TRUE(chapters) << "a book with chapters opens its chapter grid\n" << program.log();
    EXPECT_EQ((*chapters)["book"], "RUT");
    EXPECT_EQ((*chapters)["items"], "5") << "the go-to-book cell and four chapters";
    ASSERT_TRUE(clickAt(program, (*chapters)["chapter-2"]));
    // With the verse selector on, the chapter's verses follow; the go-to-chapter cell opens it.
    auto verses = program.waitFor("verse-selector");
    ASSERT_TRUE(verses) << "a chapter with verses opens the verse grid\n" << program.log();
    EXPECT_EQ((*verses)["items"], "24") << "Ruth 2 has 23 verses";
    ASSERT_TRUE(clickAt(program, (*verses)["go-to-chapter"]));
    EXPECT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "RUT" && line["chapter"] == "2"; }))
        << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

/// The app's scheme registered for the user as its .desktop file does it, on a session bus of
/// the test's own: links opened with xdg-open reach the program through it.
class LinkWindowTest : public NavigationWindowTest {
protected:
    void SetUp() override {
        NavigationWindowTest::SetUp();
        if (IsSkipped()) return;
        if (std::system("command -v xdg-open >/dev/null && command -v dbus-daemon >/dev/null") != 0) {
            GTEST_SKIP() << "xdg-open or dbus-daemon is not installed (scripts/install-deps)";
        }
        auto bus = runProgram({"dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"},
                              DisplayDriver::CommandTimeout);
        ASSERT_TRUE(bus) << "no session bus of its own";
        std::istringstream lines(*bus);
        std::getline(lines, busAddress);
        lines >> busPid;
        ASSERT_FALSE(busAddress.empty());
        ASSERT_GT(busPid, 0);
        // The .desktop file as the app ships it, with the built program and the sample's bundle.
        const auto source = testenv::sourceDir() / "app" / "program" / "org.kav.reader.desktop";
        std::ifstream in(source);
        std::string entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_NE(entry.find("MimeType=x-scheme-handler/kav;"), std::string::npos);
        ASSERT_NE(entry.find("Exec=kav-reader %u"), std::string::npos);
        const std::filesystem::path bundle = home.path / "bundle";
        entry.replace(entry.find("Exec=kav-reader"), 15,
                      "Exec=" + ReaderProgram::programPath().string() + " --bundle " + bundle.string());
        std::filesystem::create_directories(home.path / "applications");
        std::ofstream(home.path / "applications" / "org.kav.reader.desktop") << entry;
        if (std::system("command -v desktop-file-validate >/dev/null") == 0) {
            EXPECT_TRUE(runProgram({"desktop-file-validate", (home.path / "applications" / "org.kav.reader.desktop").string()},
                                   DisplayDriver::CommandTimeout));
        }
        std::filesystem::create_directories(home.path / "config");
        std::ofstream(home.path / "config" / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/kav=org.kav.reader.desktop\n";
        savedBus = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
        setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.path / "config").c_str(), 1);
        unsetenv("XDG_CURRENT_DESKTOP");
    }
    void TearDown() override {
        if (busPid > 0) {
            kill(busPid, SIGTERM);
            setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    std::string busAddress;
    pid_t busPid = -1;
    std::string savedBus;
};

// The link comes while the window is hidden (another workspace's, say): its page loads before it
// is drawn, and once the window shows again the page's text has the keyboard, so that Page Down
// scrolls it.
TEST_F(LinkWindowTest, ALinkOpenedFromTheDesktopReachesTheRunningProgram) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    const std::string window = program.driver().window();
    ASSERT_TRUE(runProgram({"xdotool", "windowunmap", "--sync", window}, DisplayDriver::CommandTimeout));
    ASSERT_TRUE(runProgram({"xdg-open", "kav://JHN.3.16"}, ReaderProgram::StepTimeout)) << "handed over and ended";
    auto page = program.waitFor("page", [](const Line& line) { return line["book"] == "JHN"; });
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["chapter"], "3");
    EXPECT_EQ((*page)["verse"], "16");
    ASSERT_TRUE(runProgram({"xdotool", "windowmap", "--sync", window}, DisplayDriver::CommandTimeout));
    ASSERT_TRUE(program.driver().focus());
    program.dropLinesRead("scrolled");
    ASSERT_TRUE(program.driver().key("Page_Down"));
    EXPECT_TRUE(program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; }))
        << "Page Down after the window showed again\n" << program.linesOf("scrolled");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A link to a chapter number the book leaves out (the sample's PS2 holds only Psalm 151) jumps
// nowhere: the banner says the link names no passage, and a later link still jumps, taking the
// banner away as it does (it stayed its ten seconds over the passage the link opened).
TEST_F(LinkWindowTest, ALinkToAChapterTheBookLeavesOutShowsTheNoPassageBanner) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(runProgram({"xdg-open", "kav://PS2.3"}, ReaderProgram::StepTimeout)) << "handed over and ended";
    auto banner = program.waitFor("error-banner", [](const Line& line) { return line["shown"] == "true"; });
    ASSERT_TRUE(banner) << program.log();
    EXPECT_NE((*banner)["text"].find("passage"), std::string::npos) << (*banner)["text"];
    ASSERT_TRUE(runProgram({"xdg-open", "kav://JHN.3.16"}, ReaderProgram::StepTimeout));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "JHN"; })) << program.log();
    EXPECT_EQ(program.linesOf("page").find("book=PS2"), std::string::npos) << program.linesOf("page");
    // Gone with the jump: its slide out (0.4 s) ends by the time the page is shown, or just after.
    EXPECT_TRUE(program.waitFor("error-banner", [](const Line& line) { return line["shown"] == "false"; },
                                std::chrono::milliseconds(2000)))
        << "the banner stays over the passage the link opened\n" << program.linesOf("error-banner");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A click on a verse as its page is being built again leaves the verse selected: a link to the
// chapter read builds its page anew (as a synchronisation that brings annotations does, or a
// sign-in), and the verse a click had just selected was dropped with the page replaced, so that
// the tests clicked up to three times.
TEST_F(LinkWindowTest, AVerseClickedAsItsPageIsBuiltAgainStaysSelected) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.waitForSettledWindow());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        program.dropLinesRead("page");
        program.dropLinesRead("action-bar");
        // The link is handed over first: the click comes as the program builds the page again.
        ASSERT_TRUE(runProgram({"xdg-open", "kav://GEN.1"}, ReaderProgram::StepTimeout)) << "handed over and ended";
        ASSERT_TRUE(program.driver().click(300, 231));
        ASSERT_TRUE(program.waitFor("action-bar")) << "one click selects the verse\n" << program.log();
        ASSERT_TRUE(program.waitFor("page")) << "the link builds the page again\n" << program.log();
        // The page built again shows the verse selected, with its bar.
        program.dropLinesBeforeLastTaken("action-bar");
        EXPECT_TRUE(program.waitFor("action-bar")) << "the verse stays selected on the page built again\n"
                                                   << program.linesOf("action-bar-hidden") << program.log();
        // Escape clears it for the next round.
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("action-bar-hidden")) << program.log();
        ASSERT_TRUE(program.waitForSettledWindow());
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Opened when no program runs, the link to the song book of the sample opens the song selector,
// which lists the Psalms by number and by title; a song chosen opens its psalm. From the psalm
// the home key brings the selector back, and its ways back (Escape, Alt+Left and the back button
// on its bar, drawn where it is reported) each leave it for that psalm.
TEST_F(LinkWindowTest, ALinkStartsTheProgramAndTheSongSelectorListsThePsalmsByNumberAndTitle) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start({"xdg-open", "kav://C04/PSA"})) << program.log();
    auto byNumber = program.waitFor("song-list", [](const Line& line) { return line["order"] == "number"; },
                                    ReaderProgram::StartTimeout);
    ASSERT_TRUE(byNumber) << "the link opens the song book's index\n" << program.log();
    EXPECT_EQ((*byNumber)["songs"], "150");
    EXPECT_EQ((*byNumber)["number-0"], "1");
    EXPECT_EQ((*byNumber)["title-2"], "A Psalm by David, when he fled from Absalom his son.");
    ASSERT_TRUE(clickAt(program, (*byNumber)["by-title"]));
    auto byTitle = program.waitFor("song-list", [](const Line& line) { return line["order"] == "title"; });
    ASSERT_TRUE(byTitle) << program.log();
    EXPECT_EQ((*byTitle)["songs"], "150");
    EXPECT_EQ((*byTitle)["title-0"], "A contemplation by Asaph.");
    EXPECT_EQ((*byTitle)["number-0"], "74");
    ASSERT_TRUE(screenshot(program, "song-selector.png"));
    ASSERT_TRUE(clickAt(program, (*byTitle)["row-0"]));
    EXPECT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "PSA" && line["chapter"] == "74"; }))
        << program.log();
    const auto listShown = [](const char* state) {
        return [state](const Line& line) { return line["song-list"] == state; };
    };
    for (const std::string back : {"Escape", "alt+Left", "button"}) {
        SCOPED_TRACE(back);
        program.dropLinesRead("song-list");
        program.dropLinesRead("navigation");
        ASSERT_TRUE(program.driver().key("alt+Home"));
        auto list = program.waitFor("song-list");
        ASSERT_TRUE(list) << "Alt+Home on a psalm shows the song selector\n" << program.log();
        ASSERT_TRUE(program.waitFor("navigation", listShown("shown")));
        if (back == "button") {
            auto at = pointOf((*list)["back"]);
            ASSERT_TRUE(at) << "the selector shows a back button: " << (*list)["back"];
            ASSERT_TRUE(program.driver().click(at->first, at->second));
        } else {
            ASSERT_TRUE(program.driver().key(back));
        }
        ASSERT_TRUE(program.waitFor("navigation", listShown("hidden")))
            << back << " leaves the song selector\n" << program.log();
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
