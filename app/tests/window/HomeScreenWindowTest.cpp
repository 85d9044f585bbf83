// The sample's books with a contents file and pictures drawn by rsvg-convert open on their home
// screen in the built program: a heading, an item with a picture, a carousel, a grid and the
// verse-of-the-day card, which shows the day's verse of the publication's database drawn on its
// background picture. A click opens an item's chapter or screen and Alt+Home (the home button's
// key; Alt+Left turns the reading screen's chapter back) comes back; on the contents screens
// Alt+Left goes back to the screen before; the account screens opened from the drawer come
// back to the contents screen left, whole. The carousel scrolls sideways by the touchpad's
// sideways wheel, by Shift and the wheel, and by the arrow keys from a focused block. The page
// reports where its blocks lie ("contents" lines). With KAV_SCREENSHOT_DIR set, the home
// screen's pictures in the Normal and the Dark theme and the card are written there (the
// pictures kept beside this test).
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "ApplicationCommon/Extensions/DateExtensions.h"
#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "context/Constants.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"
#include "common/tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using windowtest::readText;
using windowtest::writeText;

using Line = ReaderProgram::Line;
namespace fs = std::filesystem;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class HomeScreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert is not installed";
        makePublication();
    }

    /// The sample publication with the contents file named in its definition and the pictures
    /// the file names, drawn from one SVG in several colours.
    void makePublication() {
        const fs::path source = testenv::sourceDir();
        const fs::path sample = source / "samples" / "web";
        const fs::path fixture = source / "app" / "tests" / "window" / "fixtures" / "home";
        fs::create_directories(publication / "illustrations");
        for (const auto& entry : fs::directory_iterator(sample)) {
            const fs::path name = entry.path().filename();
            if (name == "Config.xml") continue;
            if (name != "illustrations") {
                fs::copy(entry.path(), publication / name, fs::copy_options::recursive);
                continue;
            }
            // The sample's pictures beside the menu's own.
            for (const auto& picture : fs::directory_iterator(entry.path())) {
                fs::copy(picture.path(), publication / name / picture.path().filename(), fs::copy_options::recursive);
            }
        }
        std::string config = replaced(readText(sample / "Config.xml"), "</app-definition>",
                                      "  <contents-filename>contents.xml</contents-filename>\n</app-definition>");
        // The drawer offers the account screens (no service is needed to open them).
        config = replaced(config, "<features type=\"main\">",
                          "<features type=\"main\">\n    <feature name=\"user-accounts\" value=\"true\"/>");
        config = replaced(config, "<compression enabled=\"false\"/>",
                          "<compression enabled=\"false\"/>\n  <database-filename>verses.db</database-filename>");
        config = replaced(config, "</images>",
                          "</images>\n  <images type=\"background\">\n    <image width=\"600\" height=\"600\">"
                          "verse-background.png</image>\n  </images>");
        writeText(publication / "Config.xml", config);
        fs::copy_file(fixture / "contents.xml", publication / "contents.xml");
        const std::string svg = readText(fixture / "picture.svg");
        const struct { const char* name; const char* fill; const char* label; } pictures[] = {
            {"john", "#3A6EA5", "John"},      {"story1", "#8E5A9B", "1"}, {"story2", "#A5673A", "2"},
            {"story3", "#3AA58B", "3"},       {"story4", "#A53A4E", "4"}, {"story5", "#6E8E3A", "5"},
            {"grid1", "#5A5A9B", "Gospels"},  {"grid2", "#9B8E5A", "Psalms"}, {"grid3", "#5A9B9B", "Letters"}};
        for (const auto& picture : pictures) {
            const fs::path drawn = home.path / (std::string(picture.name) + ".svg");
            writeText(drawn, replaced(replaced(svg, "@FILL@", picture.fill), "@LABEL@", picture.label));
            const std::string command = "rsvg-convert -o '" + (publication / "illustrations" / (std::string(picture.name) + ".png")).string() +
                                        "' '" + drawn.string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        // The verse-of-the-day card's background: a square, as publications give it (the verse
        // is set at a twelfth of the picture's width, whatever its height).
        const fs::path background = home.path / "verse-background.svg";
        writeText(background, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\">"
                              "<defs><linearGradient id=\"g\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#31506E\"/>"
                              "<stop offset=\"1\" stop-color=\"#2E5E4E\"/></linearGradient></defs>"
                              "<rect width=\"600\" height=\"600\" fill=\"url(#g)\"/></svg>");
        const std::string command = "rsvg-convert -o '" + (publication / "verse-background.png").string() + "' '" +
                                    background.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ASSERT_NO_FATAL_FAILURE(writeVerses());
    }

    /// The verses of the days around today, as the reader's calendar counts them: today's verse
    /// of this year beside another for today in every year (year 0, which this year's beats), and
    /// other verses on the days before and after.
    void writeVerses() {
        const app::Date now = app::Date::now();
        today = now.getDateComponents();
        struct Row { app::DateComponents day; int year; const char* reference; };
        const Row rows[] = {{today, today.year, kTodaysVerse},
                            {today, 0, "PSA 23:1"},
                            {now.incrementDate(-1).getDateComponents(), 0, "ROM 8:28"},
                            {now.incrementDate(1).getDateComponents(), 0, "GEN 1:1"}};
        std::string sql = "CREATE TABLE verses (year INTEGER, month INTEGER, day INTEGER, reference TEXT);";
        for (const Row& row : rows) {
            sql += "INSERT INTO verses VALUES (" + std::to_string(row.year) + ", " + std::to_string(row.day.month) + ", " +
                   std::to_string(row.day.day) + ", '" + row.reference + "');";
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((publication / "verses.db").string().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    static fs::path pictureFolder(const TempDataHome& home) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        return keep && *keep ? fs::path(keep) : home.path;
    }

    /// The point a "contents" line names ("x,y"); the line's keys are in lower case ("i-1").
    static std::optional<std::pair<int, int>> spot(const Line& line, const std::string& name) {
        const std::string text = line[name];
        const std::size_t comma = text.find(',');
        if (text.empty() || comma == std::string::npos) return std::nullopt;
        return std::make_pair(std::stoi(text), std::stoi(text.substr(comma + 1)));
    }

    static bool click(ReaderProgram& program, const Line& line, const std::string& name) {
        const auto at = spot(line, name);
        return at && program.driver().click(at->first, at->second);
    }

    /// The first carousel's scroll offset in a "contents" line.
    static int carouselScroll(const Line& line) {
        const std::string scroll = line["scroll"];
        return scroll.empty() ? -1 : std::stoi(scroll);
    }

    static std::optional<Line> homeLine(ReaderProgram& program, std::chrono::milliseconds wait = ReaderProgram::StepTimeout) {
        return program.waitFor("contents", [](const Line& line) { return line["title"] == "Contents - Home" && !line["i-1"].empty(); },
                               wait);
    }

    /// Takes every "contents" line already reported, so that the next wait sees only new ones.
    static void drainContentsLines(ReaderProgram& program) {
        while (program.waitFor("contents", {}, std::chrono::milliseconds(300))) {
        }
    }

    void storeTheme(const std::string& theme) {
        fs::path store;
        for (const auto& entry : fs::recursive_directory_iterator(home.path)) {
            if (entry.path().filename() == "user-defaults.ini") store = entry.path();
        }
        ASSERT_FALSE(store.empty());
        platform::KeyFileUserDefaults defaults(store.string());
        defaults.set(app::CommonConstants::ThemeKey, platform::Value(common::String::fromUtf8(theme)));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// The drawer's My Account, its Sign Up, then Escape on each screen back to the reading screen.
    static void visitSignUpAndComeBack(ReaderProgram& program) {
        const auto form = [&program](const std::string& id) {
            return program.waitFor("account-form", [&](const Line& line) { return line["screen"] == id && line["busy"] == "no"; });
        };
        ASSERT_TRUE(program.driver().key("F9"));
        auto drawer = program.waitFor("drawer");
        ASSERT_TRUE(drawer) << program.log();
        const std::string accountRow = windowtest::drawerRow(*drawer, app::Constants::UserAccountsSegue.toUtf8());
        ASSERT_FALSE(accountRow.empty()) << program.linesOf("drawer");
        ASSERT_TRUE(clickPoint(program, accountRow));
        auto entry = form("accountEntry");
        ASSERT_TRUE(entry) << program.linesOf("account-form") << program.log();
        ASSERT_TRUE(clickPoint(program, (*entry)["signupbutton"]));
        ASSERT_TRUE(form("accountSignUp")) << program.linesOf("account-form");
        program.dropLinesRead("screen");
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["id"] == "accountEntry"; }))
            << program.linesOf("screen");
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::ContentTabViewController"; }))
            << program.linesOf("screen");
    }

    static bool clickPoint(ReaderProgram& program, const std::string& at) {
        const auto point = windowtest::pointOf(at);
        return point && program.driver().click(point->first, point->second);
    }

    static constexpr const char* kTodaysVerse = "JHN 3:16";

    TempDataHome home;
    fs::path publication = home.path / "publication";
    /// The day the verses were written for.
    app::DateComponents today;
};

TEST_F(HomeScreenWindowTest, ItemsOpenTheirChapterOrScreenAndTheCarouselScrolls) {
    ReaderProgram program(home.path);
    program.setAssets(publication);
    ASSERT_TRUE(program.start()) << program.log();
    auto shown = homeLine(program, ReaderProgram::StartTimeout);
    ASSERT_TRUE(shown) << program.log() << program.linesOf("contents");
    // The heading takes number 0 but is no link; John 3 is 1, the carousel 2 to 6, the grid 7 to 9.
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE((*shown)["i-" + std::to_string(n)].empty()) << n;
    EXPECT_TRUE((*shown)["i-0"].empty());
    // The card, link 10, shows the day's verse (this year's entry beats every year's) drawn on
    // the background picture; past midnight since the verses were written, tomorrow's will do.
    EXPECT_FALSE((*shown)["i-10"].empty()) << "the verse-of-the-day card is shown\n" << program.log();
    EXPECT_EQ((*shown)["vod-picture"], "600x600") << "the card's picture is the verse drawn on the background";
    if (app::Date::now().getDateComponents().day == today.day) {
        EXPECT_EQ((*shown)["vod-reference"], kTodaysVerse);
    } else {
        EXPECT_THAT((*shown)["vod-reference"], ::testing::AnyOf(kTodaysVerse, "GEN 1:1"));
    }
    ASSERT_TRUE(program.saveSettledPicture(pictureFolder(home) / "home-screen-Normal.png", 64));

    // Sideways: the touchpad's sideways wheel, Shift and the wheel, then keys from a block.
    const auto carousel = spot(*shown, "carousel-0");
    ASSERT_TRUE(carousel);
    ASSERT_EQ(carouselScroll(*shown), 0);
    ASSERT_TRUE(program.driver().click(carousel->first, carousel->second, 7, 3));
    auto moved = program.waitFor("contents", [](const Line& line) { return carouselScroll(line) > 0; });
    ASSERT_TRUE(moved) << "the touchpad's sideways wheel scrolls the carousel\n" << program.linesOf("contents");
    const int byTouchpad = carouselScroll(*moved);
    ASSERT_TRUE(program.driver().shiftWheel(carousel->first, carousel->second, 3));
    moved = program.waitFor("contents", [&](const Line& line) { return carouselScroll(line) > byTouchpad; });
    ASSERT_TRUE(moved) << "Shift and the wheel scroll the carousel on\n" << program.linesOf("contents");
    ASSERT_TRUE(program.driver().shiftWheel(carousel->first, carousel->second, -20));
    ASSERT_TRUE(program.waitFor("contents", [](const Line& line) { return carouselScroll(line) == 0; }))
        << program.linesOf("contents");
    // Tab moves through the window's controls into the page and through its blocks in order;
    // the arrow keys move along the carousel to its last block, which scrolls into view. Each
    // Tab waits for its own answer: the keyboard on another control, or on another block.
    program.dropLinesRead("focus");
    std::string block;
    std::vector<std::string> blocks;
    for (int i = 0; i < 12 && block != "I-2"; ++i) {
        ASSERT_TRUE(program.driver().key("Tab"));
        auto answer = program.waitForAny({"focus", "contents"}, [&](const Line& line) {
            return line.event == "focus" || (!line["focused"].empty() && line["focused"] != block);
        });
        ASSERT_TRUE(answer) << "a Tab moved the keyboard nowhere\n" << program.linesOf("focus") << program.linesOf("contents");
        // A Tab into the page gives the keyboard to the page, the next one to its first block.
        if (answer->event == "contents") {
            block = (*answer)["focused"];
            blocks.push_back(block);
        }
    }
    ASSERT_EQ(blocks, (std::vector<std::string>{"I-1", "I-2"})) << program.linesOf("focus") << program.linesOf("contents");
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(program.driver().key("Right"));
    moved = program.waitFor("contents", [](const Line& line) { return line["focused"] == "I-6" && carouselScroll(line) > 0; });
    ASSERT_TRUE(moved) << "the arrow keys move along the carousel\n" << program.linesOf("contents");

    // Enter on the focused block opens it: the fifth story, Genesis 11.
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN" && line["chapter"] == "11"; }))
        << program.log();
    drainContentsLines(program);
    ASSERT_TRUE(program.driver().key("alt+Home"));
    shown = homeLine(program);
    ASSERT_TRUE(shown) << "Alt+Home returns to the home screen\n" << program.linesOf("contents");

    // A click on John 3 opens the chapter.
    ASSERT_TRUE(click(program, *shown, "i-1"));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "JHN" && line["chapter"] == "3"; }))
        << program.linesOf("page") << program.linesOf("contents");
    drainContentsLines(program);
    ASSERT_TRUE(program.driver().key("alt+Home"));
    shown = homeLine(program);
    ASSERT_TRUE(shown) << program.linesOf("contents");

    // The grid's first block opens the second screen; Alt+Home comes back to the first.
    ASSERT_TRUE(click(program, *shown, "i-7"));
    auto gospels = program.waitFor("contents", [](const Line& line) { return line["title"] == "Contents - Gospels"; });
    ASSERT_TRUE(gospels) << program.linesOf("contents");
    EXPECT_FALSE((*gospels)["i-0"].empty());
    drainContentsLines(program);
    ASSERT_TRUE(program.driver().key("alt+Home"));
    shown = homeLine(program);
    ASSERT_TRUE(shown) << program.linesOf("contents");

    // On the contents screens Alt+Left goes back as the phone's back does: on the first screen,
    // with none before it, it does nothing (nor turns the chapter under the contents); from the
    // second screen it comes back to the first.
    program.dropLinesRead("gesture");
    ASSERT_TRUE(program.driver().key("alt+Left"));
    auto swipe = program.waitFor("gesture", [](const Line& line) { return line["name"] == "swipe"; });
    ASSERT_TRUE(swipe) << program.log();
    EXPECT_EQ((*swipe)["handled"], "false") << "no screen is before the first\n" << program.linesOf("gesture");
    ASSERT_TRUE(click(program, *shown, "i-7"));
    ASSERT_TRUE(program.waitFor("contents", [](const Line& line) { return line["title"] == "Contents - Gospels"; }))
        << program.linesOf("contents");
    drainContentsLines(program);
    ASSERT_TRUE(program.driver().key("alt+Left"));
    swipe = program.waitFor("gesture", [](const Line& line) { return line["name"] == "swipe"; });
    ASSERT_TRUE(swipe) << program.log();
    EXPECT_EQ((*swipe)["handled"], "true") << program.linesOf("gesture");
    shown = homeLine(program);
    ASSERT_TRUE(shown) << "Alt+Left returns to the first screen\n" << program.linesOf("contents");

    // From the second screen to the account screens and back (Sign Up opened, then Escape twice):
    // the contents come back as they were left, the second screen over the first, and take
    // clicks again.
    ASSERT_TRUE(click(program, *shown, "i-7"));
    ASSERT_TRUE(program.waitFor("contents", [](const Line& line) { return line["title"] == "Contents - Gospels"; }))
        << program.linesOf("contents");
    ASSERT_NO_FATAL_FAILURE(visitSignUpAndComeBack(program));
    ASSERT_TRUE(program.waitFor("contents", [](const Line& line) { return line["title"] == "Contents - Gospels"; }))
        << "the screen left is shown again\n" << program.linesOf("contents") << program.linesOf("screen");
    drainContentsLines(program);
    ASSERT_TRUE(program.driver().key("alt+Left"));
    shown = homeLine(program);
    ASSERT_TRUE(shown) << program.linesOf("contents");
    ASSERT_TRUE(click(program, *shown, "i-7"));
    ASSERT_TRUE(program.waitFor("contents", [](const Line& line) { return line["title"] == "Contents - Gospels"; }))
        << "the contents page takes clicks after the account screens\n" << program.linesOf("contents");
    drainContentsLines(program);
    ASSERT_TRUE(program.driver().key("alt+Home"));
    shown = homeLine(program);
    ASSERT_TRUE(shown) << program.linesOf("contents");

    // The card, scrolled into view by the wheel.
    const auto john = spot(*shown, "i-1");
    const auto window = program.driver().size();
    ASSERT_TRUE(john && window);
    ASSERT_TRUE(program.driver().wheel(john->first, john->second, 10));
    const auto card = program.waitFor("contents", [&](const Line& line) {
        const auto at = spot(line, "i-10");
        return at && at->second < window->second - 100;
    });
    ASSERT_TRUE(card) << "the wheel brings the card into view\n" << program.linesOf("contents");
    ASSERT_TRUE(program.saveSettledPicture(pictureFolder(home) / "home-screen-verse-of-the-day.png", 64));
    EXPECT_EQ(program.close(), 0) << program.log();

    // The same screen in the dark theme.
    storeTheme("Dark");
    ReaderProgram dark(home.path);
    dark.setAssets(publication);
    ASSERT_TRUE(dark.start()) << dark.log();
    ASSERT_TRUE(homeLine(dark, ReaderProgram::StartTimeout)) << dark.log();
    ASSERT_TRUE(dark.saveSettledPicture(pictureFolder(home) / "home-screen-Dark.png", 64));
    EXPECT_EQ(dark.close(), 0) << dark.log();
}

} // namespace

namespace {

// A contents file the reader cannot read is said on screen with the reader's reason (its line),
// and the app opens on its books instead.
TEST_F(HomeScreenWindowTest, ADamagedContentsFileIsSaidOnScreen) {
    fs::remove(publication / "contents.xml");
    writeText(publication / "contents.xml", "<contents><contents-items>\n<contents-item id=\"a\"><title>A</contents-item>");
    ReaderProgram program(home.path);
    program.setAssets(publication);
    ASSERT_TRUE(program.start()) << program.log();
    auto banner = program.waitFor("error-banner", [](const Line& line) { return line["shown"] == "true"; },
                                  ReaderProgram::StartTimeout);
    ASSERT_TRUE(banner) << program.log();
    EXPECT_NE((*banner)["text"].find("The contents menu could not be read"), std::string::npos) << (*banner)["text"];
    EXPECT_NE((*banner)["text"].find("Line 2"), std::string::npos) << (*banner)["text"];
    EXPECT_EQ(program.close(), 0) << program.log();
}

} // namespace
