// The built program on the sample publication, driven through the display server as a reader
// would: under `xvfb-run -a`; skips without a display, xdotool or the built program.
#include "ReaderProgram.h"

#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "ApplicationCommon/SupportFolders.h"
#include "../support/NotificationServer.h"
#include "../support/TempDataHome.h"
#include "Notifications/NotificationListFile.h"
#include "Notifications/NotificationManager.h"
#include "platform/ui/ScheduledNotifications.h"

#include "platform/core/KeyFileUserDefaults.h"
#include "platform/ui/StatusReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class ReaderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Starts the program and fails the test, showing its log, when no window comes.
    void start(ReaderProgram& program) {
        ASSERT_TRUE(program.start()) << program.log();
        std::printf("[ figures  ] window shown %.0f ms after the program started\n", program.millisecondsToWindow);
    }

    /// The next chapter page shown, as the reading screen reports it.
    static std::optional<Line> nextPage(ReaderProgram& program) { return program.waitFor("page"); }

    /// A picture of the window with something drawn in it (a capture can be blank for a moment
    /// after the window appears), saved as PNG.
    /// Saves the window once it shows more than `colours` colours (a page of text is drawn
    /// with many shades of its anti-aliased letters).
    static bool screenshot(ReaderProgram& program, const std::filesystem::path& png, std::size_t colours = 1) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.driver().capture();
            if (image && image->distinctColours(colours + 1) > colours) return image->savePng(png.string());
        }
        return false;
    }

    /// Stores the value in the reader's defaults, which its next start reads (also before a
    /// first start: no start of its own to make the file).
    static void storeDefault(const common::String& key, const platform::Value& value) {
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(key, value);
        ASSERT_TRUE(defaults.synchronize());
    }

    /// Leaves the program's notification folder (made by an earlier run) as a run that
    /// scheduled the verse of the day would: the request, due five minutes ago, and its record.
    void leaveMissedVerseOfTheDay(const common::String& identifier, const common::String& reference) {
        std::filesystem::path folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.is_directory() && entry.path().filename() == "Notifications") folder = entry.path();
        }
        ASSERT_FALSE(folder.empty()) << "the earlier run made no notification folder";
        const platform::Date fireDate = std::chrono::time_point_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now() - std::chrono::minutes(5));
        const std::string store = platform::ScheduledNotifications::encode(
            {{{identifier, app::Constants::VERSE_OF_DAY_CATEGORY, u"Verse of the day", u"Jesus wept."}, fireDate}});
        std::ofstream(folder / "PendingNotifications.data", std::ios::binary) << store;
        app::UserNotificationList list(fireDate, {app::UserNotification(identifier, reference, u"Verse of the day",
                                                                         u"Jesus wept.", fireDate)});
        ASSERT_TRUE(app::NotificationListFile::write(list, folder, app::NotificationManager::VerseListFile));
    }

    TempDataHome home;
};

// One start, then steps that need no fresh one: Alt+Right reaches the window's gestures, and a
// reference typed into the search (Ctrl+F) is its first result, before the verses that hold the
// words; a click on it shows its chapter at the verse.
TEST_F(ReaderWindowTest, TheProgramStartsOnTheSamplePublicationShowsAWindowAndTakesKeysAndReferences) {
    ReaderProgram program(home.path);
    // The splash as the reader sees it: the sample sets no time for it on the desktop, so it
    // stays the built-in default features' 800 ms (the second of a definition without them).
    program.splashAsPublished = true;
    constexpr double SplashMilliseconds = 800;
    start(program);
    auto found = platform::testsupport::DisplayDriver::findWindow(program.pid(), ReaderProgram::StepTimeout);
    ASSERT_TRUE(found) << "the window carries the program's process id";
    EXPECT_EQ(std::stoul(*found, nullptr, 0), std::stoul(program.driver().window(), nullptr, 0));
    auto screen = program.waitFor("screen");
    ASSERT_TRUE(screen) << program.log();
    EXPECT_FALSE(screen->fields.at("type").empty());

    const auto png = home.path / "window.png";
    ASSERT_TRUE(screenshot(program, png));
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    std::printf("[ figures  ] picture taken %.0f ms after the program started\n", program.elapsed());
    // The bars' icons and the spinner are drawn from pictures made at build time: no SVG renderer
    // is loaded for them (it costs some 6 MiB of the start's memory).
    std::ifstream maps("/proc/" + std::to_string(program.pid()) + "/maps");
    std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(mapped.empty());
    EXPECT_EQ(mapped.find("librsvg"), std::string::npos) << "an SVG renderer was loaded at the start";
    EXPECT_EQ(mapped.find("pixbufloader-svg"), std::string::npos) << "an SVG loader was loaded at the start";

    {
        SCOPED_TRACE("Alt+Right reaches the window's gestures");
        ASSERT_TRUE(nextPage(program)) << program.log();
        // The splash's time runs from the start of loading, which waits until the splash is drawn
        // in the window shown; the reading screen replaces it. Measured by the times the program
        // stamped on its lines, which a test that reads them late cannot shorten.
        const auto splashEnd = std::find_if(program.lines().begin(), program.lines().end(), [](const Line& line) {
            return line.event == "screen" && line["type"] == "app::RizezivorPageViewController";
        });
        ASSERT_NE(splashEnd, program.lines().end()) << program.linesOf("screen");
        const auto shownAt = platform::StatusReport::stampOf(*splashEnd);
        ASSERT_TRUE(shownAt && program.windowStamp) << program.linesOf("window") << program.linesOf("screen");
        std::printf("[ figures  ] splash shown %.0f ms\n", *shownAt - *program.windowStamp);
        EXPECT_GE(*shownAt - *program.windowStamp, SplashMilliseconds)
            << "the reading screen came before the splash's time was up\n" << program.linesOf("window")
            << program.linesOf("screen");
        // A first start is quiet up to its first page: it has no annotations to fail to read,
        // and GTK has nothing to warn about.
        const std::string log = program.log();
        EXPECT_EQ(log.find("could not be read"), std::string::npos) << log;
        for (const char* warning : {"Gtk-WARNING", "Gtk-CRITICAL"}) EXPECT_EQ(log.find(warning), std::string::npos) << log;
        ASSERT_TRUE(program.driver().key("alt+Right"));
        auto swipe = program.waitFor("gesture", [](const Line& line) { return line["name"] == "swipe"; });
        ASSERT_TRUE(swipe) << program.log();
        EXPECT_EQ((*swipe)["direction"], "left");
        EXPECT_EQ((*swipe)["from"], "key");
        ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "2"; })) << program.log();
    }
    {
        SCOPED_TRACE("going to a reference shows its chapter");
        ASSERT_TRUE(program.driver().key("ctrl+f"));
        ASSERT_TRUE(program.waitFor("search-entry")) << "Ctrl+F opened no search\n" << program.log();
        for (const char* key : {"J", "o", "h", "n", "space", "3", "colon", "1", "6", "Return"}) {
            ASSERT_TRUE(program.driver().key(key));
        }
        // The words are searched for in every book after the reference: as long as a search takes.
        auto done = program.waitFor("search-finished", {}, std::chrono::milliseconds(120000));
        ASSERT_TRUE(done) << program.log();
        EXPECT_EQ((*done)["first"], "C01|JHN.3.16") << (*done)["results"];
        int x = -1, y = -1;
        std::sscanf((*done)["page"].c_str(), "%d,%d", &x, &y);
        ASSERT_GE(x, 0) << (*done)["page"];
        ASSERT_TRUE(program.driver().click(x, y));
        auto page = program.waitFor("page", [](const Line& line) { return line["book"] == "JHN"; },
                                    std::chrono::milliseconds(30000));
        ASSERT_TRUE(page) << program.log();
        EXPECT_EQ((*page)["chapter"], "3");
        EXPECT_EQ((*page)["verse"], "16");
    }
    EXPECT_EQ(program.close(), 0) << "closing the window ends the program normally\n" << program.log();
}

// The restart also shows a verse-of-the-day notification that fell due while the program was
// closed, through the desktop's own service; clicking it opens its verse in the running program.
TEST_F(ReaderWindowTest, TheChapterReadIsShownAgainAfterARestartAndATappedVerseOfTheDayOpensIt) {
    std::optional<Line> before;
    {
        ReaderProgram program(home.path);
        start(program);
        ASSERT_TRUE(nextPage(program)) << program.log();
        ASSERT_TRUE(program.driver().key("alt+Right"));
        before = nextPage(program);
        ASSERT_TRUE(before) << program.log();
        ASSERT_EQ(program.close(), 0);
    }
    const std::optional<std::string> noService = NotificationServer::unavailable();
    NotificationServer notices(home.path / "dunst");
    if (!noService) {
        ASSERT_TRUE(notices.start()) << notices.log();
        ASSERT_NO_FATAL_FAILURE(leaveMissedVerseOfTheDay(u"Sample VOD 6 16", u"JHN.11.35"));
    }
    ReaderProgram again(home.path);
    start(again);
    auto after = nextPage(again);
    ASSERT_TRUE(after) << again.log();
    EXPECT_EQ((*after)["book"], (*before)["book"]);
    EXPECT_EQ((*after)["chapter"], (*before)["chapter"]);
    if (noService) {
        std::printf("[ skipped  ] the tapped verse of the day: %s\n", noService->c_str());
        return;
    }
    ASSERT_TRUE(notices.waitForDisplayed(1)) << "the missed notification was not shown\n" << notices.log() << again.log();
    again.dropLinesRead("page");
    ASSERT_TRUE(notices.invokeNewest());
    auto verse = again.waitFor("page", [](const Line& line) { return line["book"] == "JHN" && line["chapter"] == "11"; });
    ASSERT_TRUE(verse) << "the click opened no verse\n" << again.linesOf("page") << again.log();
    // What was on screen was the verse the program was left to show.
    ASSERT_TRUE(notices.closeAll());
    EXPECT_NE(notices.history().find("Jesus wept."), std::string::npos) << notices.history();
    EXPECT_EQ(again.close(), 0);
}

// Alt+Right and Alt+Left turn the chapter, on into the next book and back, and the pages the
// pager lets go are released (the status line counts the live ones).
TEST_F(ReaderWindowTest, ChapterTurnsCrossIntoTheNextBookAndBack) {
    // Genesis 49 of 50, as the last reading position.
    storeDefault(app::Constants::BookNumberKey, platform::Value(int64_t{ReaderProgram::bookIndexInFirstCollection("GEN")}));
    storeDefault(app::Constants::ChapterNumberKey, platform::Value(int64_t{49}));
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    start(program);
    auto first = nextPage(program);
    ASSERT_TRUE(first) << program.log();
    ASSERT_EQ((*first)["book"] + " " + (*first)["chapter"], "GEN 49");
    const std::vector<std::pair<const char*, std::string>> steps{
        {"alt+Right", "GEN 50"}, {"alt+Right", "EXO 1"}, {"alt+Right", "EXO 2"},
        {"alt+Left", "EXO 1"},   {"alt+Left", "GEN 50"}, {"alt+Left", "GEN 49"}};
    for (const auto& [key, place] : steps) {
        ASSERT_TRUE(program.driver().key(key));
        auto page = nextPage(program);
        ASSERT_TRUE(page) << key << " towards " << place << "\n" << program.log();
        EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], place) << key;
        // The page shown and its neighbours, and at most the one being let go.
        EXPECT_LE(std::stoi((*page)["pages"]), 4) << place;
    }
}

// A wait after an input takes only what the program wrote after it: the first page's line, read
// but not yet taken when a key that acts on nothing is sent, is no answer to that key, though a
// wait since the start still finds it.
TEST_F(ReaderWindowTest, AWaitAfterAnInputTakesNoLineWrittenBeforeIt) {
    ReaderProgram program(home.path);
    start(program);
    const auto pageRead = [&program] {
        for (const Line& line : program.lines()) {
            if (line.event == "page") return true;
        }
        return false;
    };
    ASSERT_TRUE(program.waitUntil(pageRead)) << program.log();
    ASSERT_TRUE(program.driver().key("shift"));
    EXPECT_FALSE(program.waitFor("page", {}, std::chrono::milliseconds(0))) << "a line written before the key";
    EXPECT_TRUE(program.waitForSinceStart("page", {}, std::chrono::milliseconds(0)));
}

// One picture of the reading screen per colour theme the sample publication offers; with
// KAV_SCREENSHOT_DIR set they are written there (the pictures kept beside this test).
TEST_F(ReaderWindowTest, OnePicturePerColourTheme) {
    std::map<std::string, std::uintmax_t> pictures;
    for (const std::string theme : {"Normal", "Dark"}) {
        SCOPED_TRACE(theme);
        // The chosen theme is a stored preference: set it before a start, as the settings screen would.
        storeDefault(app::CommonConstants::ThemeKey, platform::Value(common::String::fromUtf8(theme)));
        if (HasFatalFailure()) return;
        ReaderProgram program(home.path);
        start(program);
        auto page = nextPage(program);
        ASSERT_TRUE(page) << program.log();
        EXPECT_EQ((*page)["theme"], theme);
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        const auto png = (keep ? std::filesystem::path(keep) : home.path) / ("reading-screen-" + theme + ".png");
        // Taken once the chapter's text is laid out (its page tells where its verses are) and the
        // window has settled: a first start's page may still be loading when its line comes.
        ASSERT_TRUE(program.waitFor("verse-links", [](const Line& line) { return line["chapter"] == "1"; }))
            << program.log();
        ASSERT_TRUE(program.saveSettledPicture(png, 32));
        pictures[theme] = std::filesystem::file_size(png);
        ASSERT_EQ(program.close(), 0) << program.log();
    }
    EXPECT_NE(pictures["Normal"], pictures["Dark"]) << "the themes look different";
}

}  // namespace
