// Illustrated books in the built program, from one file each as their editor writes them
// (minified, upper-case tags, tags across lines, hidden blocks at a page's start): a story of
// three pages opens as a story book, each page with its picture over its text; its narration
// (one recording a sentence, spoken by espeak-ng and made MP3 by ffmpeg) plays with Ctrl+Space,
// each sentence highlighted in turn while the picture pans and zooms and the audio bar counts
// through the page's recordings, and the next page follows at its end. A book cut short says so
// on its page, and a book full of scripts, frames, plug-ins, handlers and script addresses
// shows its text with none of them and no picture named outside its folder. The pages report
// what they hold ("story" lines) and how they are laid out ("storybook" lines), the audio bar
// the time it shows ("audio-time" lines). With KAV_SCREENSHOT_DIR set, the page, the narrated
// page and the damaged book's page are written there (the pictures kept beside this test).
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using windowtest::readText;
using windowtest::writeText;

using Line = ReaderProgram::Line;
namespace fs = std::filesystem;

class StoryBookWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        for (const char* tool : {"rsvg-convert", "espeak-ng", "ffmpeg", "ffprobe"}) {
            if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        makePublication();
    }

    void makePublication() {
        const fs::path fixture = testenv::sourceDir() / "app" / "tests" / "window" / "fixtures";
        fs::create_directories(publication / "illustrations");
        for (const auto& entry : fs::directory_iterator(fixture / "story")) {
            fs::copy_file(entry.path(), publication / entry.path().filename());
        }
        const std::string svg = readText(fixture / "home" / "picture.svg");
        const struct { const char* name; const char* fill; const char* label; } pictures[] = {
            {"cover.png", "#8E5A9B", "Cover"}, {"meadow field.png", "#3A6EA5", "Meadow"},
            {"hills.png", "#A5673A", "Hills"}, {"home.png", "#3AA58B", "Home"}};
        for (const auto& picture : pictures) {
            const fs::path drawn = home.path / "picture.svg";
            std::string text = svg;
            text.replace(text.find("@FILL@"), 6, picture.fill);
            text.replace(text.find("@LABEL@"), 7, picture.label);
            writeText(drawn, text);
            const std::string command = "rsvg-convert -o '" + (publication / "illustrations" / picture.name).string() +
                                        "' '" + drawn.string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        // What a picture name leading out of the pictures' folder would reach.
        fs::copy_file(publication / "illustrations" / "home.png", publication / "secret.png");
        // The narration: one recording a sentence, spoken and made MP3 as the book names them;
        // each is shorter than two seconds, the two together longer.
        const struct { const char* id; const char* words; } sentences[] = {
            {"s1", "A shepherd had a hundred sheep."}, {"s2", "One of them was lost."}};
        for (const auto& sentence : sentences) {
            const fs::path spoken = home.path / (std::string(sentence.id) + ".wav");
            const std::string command = "espeak-ng -v en -s 175 -w '" + spoken.string() + "' '" + sentence.words +
                                        "' && ffmpeg -loglevel error -y -i '" + spoken.string() + "' '" +
                                        (publication / (std::string(sentence.id) + ".mp3")).string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
    }

    /// Waits for the page of the book's chapter and checks its text and, for a story page, the
    /// picture drawn over it: the named file read, fitted to the page's width (at most 45 % of
    /// its height), the text below it. `reported` gets the page's "story" line.
    static void expectStoryPage(ReaderProgram& program, const std::string& book, int chapter, const std::string& picture,
                                const std::string& motion, const std::string& text, Line* reported = nullptr) {
        const std::string number = std::to_string(chapter);
        auto story = program.waitFor("story", [&](const Line& line) { return line["book"] == book && line["chapter"] == number; });
        ASSERT_TRUE(story) << book << " " << number << "\n" << program.linesOf("story") << program.log();
        EXPECT_EQ((*story)["text"], text);
        if (reported) *reported = *story;
        auto layout = program.waitFor("storybook", [&](const Line& line) {
            return line["book"] == book && line["chapter"] == number && !line["text"].empty();
        });
        ASSERT_TRUE(layout) << program.linesOf("storybook");
        EXPECT_EQ((*layout)["picture"], picture);
        EXPECT_EQ((*layout)["motion"], motion);
        if (picture.empty()) return;
        EXPECT_EQ((*layout)["picture-size"], "320,200") << "the picture's file was read";
        const std::string size = (*layout)["size"];
        const double width = std::stod(size), height = std::stod(size.substr(size.find(',') + 1));
        const double fitted = std::min(200.0 * width / 320, height * 0.45);
        EXPECT_NEAR(std::stod((*layout)["picture-height"]), fitted, 1.0) << size;
        EXPECT_EQ((*layout)["text"].substr(0, (*layout)["picture-height"].size() + 1), (*layout)["picture-height"] + ",");
    }

    /// A recording's length in seconds as ffprobe reads it; 0 when it cannot.
    static double recordingSeconds(const fs::path& file) {
        const std::string command =
            "ffprobe -v error -show_entries format=duration -of csv=p=0 '" + file.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return 0;
        char text[64] = {};
        const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
        pclose(pipe);
        return read ? std::atof(text) : 0;
    }

    /// The seconds of the audio bar's "m:ss / m:ss": its position and its length; -1 for a part
    /// that is not a time.
    static std::pair<int, int> barTime(const std::string& text) {
        const auto seconds = [](const std::string& part) {
            const auto colon = part.find(':');
            if (colon == std::string::npos || colon == 0 || part.size() != colon + 3) return -1;
            const std::string minutes = part.substr(0, colon), rest = part.substr(colon + 1);
            const auto digits = [](const std::string& s) {
                return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
            };
            return digits(minutes) && digits(rest) ? std::stoi(minutes) * 60 + std::stoi(rest) : -1;
        };
        const auto slash = text.find(" / ");
        if (slash == std::string::npos) return {-1, -1};
        return {seconds(text.substr(0, slash)), seconds(text.substr(slash + 3))};
    }

    /// Follows the audio bar's time on the page's lines from the start of the narration until
    /// its position has reached 0:02, past the end of the first recording: every time shows the
    /// length of the page's recordings together, and the position never goes back.
    static void expectBarCountsThroughTheRecordings(ReaderProgram& program, double narration) {
        std::string times;
        int last = 0;
        while (last < 2) {
            auto time = program.waitFor("audio-time");
            ASSERT_TRUE(time) << times << program.log();
            times += (*time)["text"] + "\n";
            ASSERT_EQ((*time)["chapter"], "1") << "the page ended before the bar reached 0:02\n" << times;
            const auto [played, length] = barTime((*time)["text"]);
            EXPECT_NEAR(length, narration, 1.0) << "the length of both recordings\n" << times;
            EXPECT_GE(played, last) << "the position went back\n" << times;
            last = played;
        }
    }

    /// The top of the window where a story page draws its picture, as captured now.
    static std::vector<std::uint8_t> pictureArea(ReaderProgram& program) {
        auto image = program.driver().capture();
        if (!image) return {};
        const std::size_t row = static_cast<std::size_t>(image->width) * 3;
        // Below the bar (44 high), 150 rows of the picture.
        const std::size_t top = 50 * row;
        const std::size_t end = std::min(image->rgb.size(), 200 * row);
        return top < end ? std::vector<std::uint8_t>(image->rgb.begin() + static_cast<std::ptrdiff_t>(top),
                                                     image->rgb.begin() + static_cast<std::ptrdiff_t>(end))
                         : std::vector<std::uint8_t>{};
    }

    TempDataHome home;
    fs::path publication = home.path / "publication";
};

TEST_F(StoryBookWindowTest, AStoryShowsItsPagesPlaysItsNarrationAndOtherBooksShowNothingOfTheirScripts) {
    ReaderProgram program(home.path);
    program.setAssets(publication);
    // The narration plays to a sink that keeps in step with the clock.
    program.environment.push_back("KAV_AUDIO_SINK=fake");
    ASSERT_TRUE(program.start()) << program.log();
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const fs::path pictures = keep ? fs::path(keep) : home.path;

    // The first page, as the book opens: its picture (about to move) over its text.
    ASSERT_NO_FATAL_FAILURE(expectStoryPage(program, "LS1", 1, "meadow field.png", "pan-zoom",
                                            "A shepherd had a hundred sheep. One of them was lost."));
    ASSERT_TRUE(program.saveSettledPicture(pictures / "story-book-page.png"));
    const auto still = pictureArea(program);
    // The audio bar shows the page's time before the narration starts; only later times count.
    ASSERT_TRUE(program.waitFor("audio-time", [](const Line& line) {
        return line["chapter"] == "1" && barTime(line["text"]).second >= 0;
    })) << program.linesOf("audio-time") << program.log();
    program.dropLinesRead("audio-time");
    const double narration = recordingSeconds(publication / "s1.mp3") + recordingSeconds(publication / "s2.mp3");
    ASSERT_GT(narration, 2.0);

    // The narration: one recording a sentence, each sentence highlighted while it plays, the
    // picture moving meanwhile and the bar's position counting on from one recording to the
    // next; at its end the next page follows.
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    for (const char* sentence : {"s1", "s2"}) {
        ASSERT_TRUE(program.waitFor("highlight", [&](const Line& line) {
            return line["book"] == "LS1" && line["chapter"] == "1" && line["element"] == sentence;
        })) << sentence << "\n" << program.linesOf("highlight") << program.log();
        // While the second sentence plays: a sentence highlighted, the bar past the first
        // recording and the picture on its way.
        if (std::string(sentence) == "s2") {
            ASSERT_NO_FATAL_FAILURE(expectBarCountsThroughTheRecordings(program, narration));
            EXPECT_TRUE(program.driver().screenshot((pictures / "story-book-narrated.png").string()));
        }
    }
    EXPECT_NE(pictureArea(program), still) << "the picture moves while the page is narrated";
    ASSERT_NO_FATAL_FAILURE(
        expectStoryPage(program, "LS1", 2, "hills.png", "none", "He looked on every hill, from dawn to dusk."));

    // A page of a hidden block at its start, then a book cut short, then one full of scripts.
    ASSERT_TRUE(program.driver().key("alt+Right"));
    ASSERT_NO_FATAL_FAILURE(expectStoryPage(program, "LS1", 3, "home.png", "none", "He found it & carried it home."));
    ASSERT_TRUE(program.driver().key("alt+Right"));
    auto cut = program.waitFor("story", [](const Line& line) { return line["book"] == "CUT"; });
    ASSERT_TRUE(cut) << program.linesOf("story") << program.log();
    EXPECT_EQ((*cut)["chapter"], "1");
    EXPECT_EQ((*cut)["text"], "This book cannot be shown: its file holds no pages. It may be damaged or cut short; the "
                              "publisher can send it again.");
    ASSERT_TRUE(program.saveSettledPicture(pictures / "story-book-damaged.png", 8));

    ASSERT_TRUE(program.driver().key("alt+Right"));
    Line hostile;
    ASSERT_NO_FATAL_FAILURE(expectStoryPage(program, "HST", 1, "", "none",
                                            "Only this text shows. A link to C:\\temp, typed \\v 3.", &hostile));
    EXPECT_EQ(hostile["title"], "A Book With Scripts") << "no script of the book ran";
    for (const char* none : {"scripts", "frames", "plugins", "handlers", "script-addresses"}) {
        EXPECT_EQ(hostile[none], "0") << none;
    }
    EXPECT_EQ(hostile["policy"], "yes");
    EXPECT_EQ(hostile["pictures"], "") << "a picture named outside the book's folder is shown nowhere";
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
