// The narrated book of Jonah in the built program, driven with keys and clicks through the
// display server: the audio plays (GStreamer, its sink a fake one kept in step with the clock),
// each verse is highlighted while it plays, and the audio bar's controls work; a chapter whose
// recording is damaged is told in a reader's sentence, GStreamer's own words going to the log.

#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

std::filesystem::path narrationAssets() {
#ifdef KAV_NARRATION_DIR
    return std::filesystem::path(KAV_NARRATION_DIR) / "assets";
#else
    return {};
#endif
}

/// The timing file's starts in milliseconds by label, as the narration computed them.
std::map<std::string, long> timingStarts(int chapter) {
    std::map<std::string, long> starts;
    std::ifstream in(narrationAssets() / ("JON_" + std::to_string(chapter) + ".txt"));
    std::string start;
    std::string end;
    std::string label;
    while (in >> start >> end >> label) starts[label] = std::lround(std::stod(start) * 1000);
    return starts;
}

/// A chapter's timings in the order of its timing file: label and milliseconds.
struct Span {
    std::string label;
    long start;
    long end;
};
std::vector<Span> timingSpans(int chapter) {
    std::vector<Span> spans;
    std::ifstream in(narrationAssets() / ("JON_" + std::to_string(chapter) + ".txt"));
    std::string start;
    std::string end;
    std::string label;
    while (in >> start >> end >> label) {
        spans.push_back({label, std::lround(std::stod(start) * 1000), std::lround(std::stod(end) * 1000)});
    }
    return spans;
}

/// The label a seek to the position highlights: the timing under it, else the next to play.
std::string labelAtOrAfter(const std::vector<Span>& spans, long position) {
    for (const Span& span : spans) {
        if (position < span.end) return span.label;
    }
    return "";
}

/// The label after the given one; empty after the last.
std::string labelAfter(const std::vector<Span>& spans, const std::string& label) {
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        if (spans[i].label == label) return spans[i + 1].label;
    }
    return "";
}

/// A chapter's length as the audio bar shows it: the narration's whole seconds ("0:18").
std::string shownLength(int chapter) {
    std::ifstream in(std::filesystem::path(narrationAssets()).parent_path() / "timings.json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex length("\"durationMs\": (\\d+)");
    int found = 0;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), length); it != std::sregex_iterator(); ++it) {
        if (++found != chapter) continue;
        const long seconds = std::stol((*it)[1]) / 1000;
        return std::to_string(seconds / 60) + (seconds % 60 < 10 ? ":0" : ":") + std::to_string(seconds % 60);
    }
    return "";
}

/// The seconds of the time played in an "audio-time" text ("0:17 / 0:43" gives 17).
long playedSeconds(const std::string& text) {
    const auto colon = text.find(':');
    return std::stol(text.substr(0, colon)) * 60 + std::stol(text.substr(colon + 1, 2));
}

/// How many pixels of a picture of the window show the publication's highlight colour (the default
/// colours' TextHighlightColor, #FFFF99, behind the verse's text) down to `row` and below it.
std::pair<int, int> highlightPixelsAboveAndBelow(const platform::testsupport::XwdImage& picture, int row) {
    std::pair<int, int> counts{0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* rgb = &picture.rgb[(std::size_t(y) * picture.width + x) * 3];
            const bool highlight = rgb[0] >= 252 && rgb[1] >= 252 && std::abs(rgb[2] - 0x99) <= 3;
            if (highlight) ++(y <= row ? counts.first : counts.second);
        }
    }
    return counts;
}

class NarratedChapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (narrationAssets().empty() || !std::filesystem::exists(narrationAssets() / "Config.xml")) {
            GTEST_SKIP() << "no narration (espeak-ng and sox are needed to make it)";
        }
        // The program reads the narrated publication and plays to a fake sink.
        std::filesystem::create_directories(home.path / "bundle");
        std::filesystem::create_directory_symlink(narrationAssets(), home.path / "bundle" / "assets");
        setenv("KAV_AUDIO_SINK", "fake", 1);
    }
    void TearDown() override { unsetenv("KAV_AUDIO_SINK"); }

    /// Starts the program at Jonah 1 with its audio bar shown.
    void start(ReaderProgram& program) {
        ASSERT_TRUE(program.start()) << program.log();
        ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "JON"; })) << program.log();
        ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["visible"] == "true"; })) << program.log();
    }
    static std::optional<Line> audioBar(ReaderProgram& program, const ReaderProgram::Matches& matches) {
        return program.waitFor("audio-bar", matches);
    }
    static std::optional<Line> highlight(ReaderProgram& program, int chapter, const std::string& label,
                                         std::chrono::milliseconds timeout = ReaderProgram::StepTimeout) {
        return program.waitFor(
            "highlight",
            [&](const Line& line) { return line["chapter"] == std::to_string(chapter) && line["label"] == label; },
            timeout);
    }

    TempDataHome home;
};

TEST_F(NarratedChapterTest, EachVerseIsHighlightedInStepWithTheAudioAtTheChosenSpeedAndTheNextChapterFollows) {
    ReaderProgram program(home.path);
    start(program);
    ASSERT_TRUE(program.driver().key("alt+Right"));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "2"; })) << program.log();
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["chapter"] == "2" && line["visible"] == "true"; }));
    // Faster twice: 1.5 times the speed.
    ASSERT_TRUE(program.driver().key("ctrl+bracketright"));
    ASSERT_TRUE(program.driver().key("ctrl+bracketright"));
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["speed"] == "1.5%C3%97" || line["speed"] == "1.5×"; }))
        << program.log();
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["play"] == "false"; })) << program.log();

    const auto starts = timingStarts(2);
    ASSERT_EQ(starts.size(), 10u);
    long worst = 0;
    long worstLate = 0;
    std::string worstLabel;
    std::string verses;
    double firstAt = 0;
    double lastAt = 0;
    for (int verse = 1; verse <= 10; ++verse) {
        const std::string label = std::to_string(verse);
        auto line = highlight(program, 2, label);
        ASSERT_TRUE(line) << "verse " << label << "\n" << program.log();
        const double at = program.elapsed();
        if (verse == 1) firstAt = at;
        lastAt = at;
        // Where the audio was when the verse was highlighted, against where the verse starts.
        const long played = std::stol((*line)["position"]) - starts.at(label);
        EXPECT_GE(played, 0) << "verse " << label << " highlighted before it plays";
        // Less what the audio played while a busy main loop kept the boundary report waiting
        // past its time (at 1.5 times the speed): that is the machine's, the rest the schedule's.
        const long late = std::lround(static_cast<double>(std::stol((*line)["late"])) * 1.5);
        const long offset = played - late;
        verses.append(" ").append(label).append(":").append(std::to_string(played)).append("-").append(std::to_string(late));
        if (std::labs(offset) > std::labs(worst)) {
            worst = offset;
            worstLate = late;
            worstLabel = label;
        }
    }
    // The picture is taken while the last verse plays: taken earlier, the display server's work
    // for it delayed the next verse's highlight on a busy machine.
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const auto png = (keep ? std::filesystem::path(keep) : home.path) / "narrated-chapter.png";
    EXPECT_TRUE(program.driver().screenshot(png.string()));
    std::printf("[ figures  ] worst highlight offset over Jonah 2: %ld ms (verse %s; the loop's %ld ms taken off)\n",
                worst, worstLabel.c_str(), worstLate);
    EXPECT_LE(std::labs(worst), 100) << "verse:played-late" << verses;
    // At 1.5 times the speed: verse 10 comes (start 10 - start 1) / 1.5 after verse 1.
    const double expected = static_cast<double>(starts.at("10") - starts.at("1")) / 1.5;
    EXPECT_NEAR(lastAt - firstAt, expected, 400) << "wall-clock time between the first and the last verse";

    // The end of the chapter: the next chapter is shown and its audio plays from its first verse.
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "3"; })) << program.log();
    ASSERT_TRUE(highlight(program, 3, "1")) << program.log();
    // Paused: only a bar line written after the key counts, and only highlights after that line.
    program.dropLinesRead("audio-bar");
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["play"] == "true"; })) << program.log();
    program.dropLinesBeforeLastTaken("highlight");
    EXPECT_FALSE(program.waitFor("highlight", {}, std::chrono::milliseconds(1500))) << "paused, nothing moves";
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(NarratedChapterTest, AClickOnAVerseNumberMovesTheAudioAndTheRepeatAndTimerButtonsStepThroughTheirChoices) {
    ReaderProgram program(home.path);
    start(program);
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    ASSERT_TRUE(highlight(program, 1, "2")) << program.log();
    // Where the verse numbers lay before the page scrolled to verse 2 no longer counts.
    while (program.waitFor("verse-links", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["play"] == "true"; })) << program.log();
    // Paused, the screen tells where the verse numbers lie once the page has stopped scrolling;
    // the last one shown is clicked.
    auto links = program.waitFor("verse-links", [](const Line& line) { return !line["links"].empty(); });
    ASSERT_TRUE(links) << program.log();
    std::istringstream list((*links)["links"]);
    std::string link;
    std::string target;
    int x = 0;
    int y = 0;
    while (list >> link) {
        const auto equals = link.find('=');
        const auto comma = link.find(',', equals);
        if (equals == std::string::npos || comma == std::string::npos || link.rfind("V-", 0) != 0) continue;
        target = link.substr(2, equals - 2);
        x = std::stoi(link.substr(equals + 1, comma - equals - 1));
        y = std::stoi(link.substr(comma + 1));
    }
    ASSERT_FALSE(target.empty()) << (*links)["links"];
    ASSERT_NE(target, "1");
    ASSERT_TRUE(program.driver().click(x, y));
    auto sought = highlight(program, 1, target);
    ASSERT_TRUE(sought) << "verse " << target << " at " << x << "," << y << "\n" << program.log();
    EXPECT_NEAR(std::stol((*sought)["position"]), timingStarts(1).at(target), 100);

    // The repeat button goes through the four modes back to the first.
    for (const std::string mode : {"repeat-off-stop", "repeat-page", "repeat-selection", "repeat-off-continue"}) {
        ASSERT_TRUE(program.driver().key("ctrl+r"));
        ASSERT_TRUE(audioBar(program, [&](const Line& line) { return line["repeat"] == mode; })) << mode << "\n"
                                                                                                 << program.log();
    }
    // The sleep timer: one minute counts down; eight presses bring it back to off.
    ASSERT_TRUE(program.driver().key("ctrl+shift+t"));
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["timer"] == "60"; })) << program.log();
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["timer"] == "58"; })) << program.log();
    for (int press = 0; press < 7; ++press) ASSERT_TRUE(program.driver().key("ctrl+shift+t"));
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["timer"] == "0"; })) << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A 10-second skip forward while playing and back while paused: the highlight goes to the verse
// at the new time at once and follows the audio from there; the time shown moves at once too,
// also while paused, where no position report comes.
TEST_F(NarratedChapterTest, ATenSecondSkipTakesTheHighlightAndTheTimeShownToTheNewPlacePlayingOrPaused) {
    const auto spans = timingSpans(1);
    ASSERT_EQ(spans.size(), 17u);
    ReaderProgram program(home.path);
    start(program);
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    ASSERT_TRUE(highlight(program, 1, "3")) << program.log();
    ASSERT_TRUE(program.driver().key("ctrl+shift+Right"));
    const auto inChapter1 = [](const Line& line) { return line["chapter"] == "1"; };
    // Ten seconds on from verse 3 (a verse reached on the way before the key acts is passed over).
    auto sought = program.waitFor("highlight", [&](const Line& line) {
        return inChapter1(line) && std::stol(line["position"]) >= spans[2].start + 9000;
    });
    ASSERT_TRUE(sought) << program.linesOf("highlight") << program.log();
    const long forward = std::stol((*sought)["position"]);
    EXPECT_EQ((*sought)["label"], labelAtOrAfter(spans, forward));
    // The highlight follows the audio on from there.
    ASSERT_TRUE(highlight(program, 1, labelAfter(spans, (*sought)["label"]))) << program.linesOf("highlight");

    ASSERT_TRUE(program.driver().key("ctrl+space"));
    ASSERT_TRUE(audioBar(program, [](const Line& line) { return line["play"] == "true"; })) << program.log();
    program.dropLinesWritten("audio-time");
    std::string pausedAt;
    for (const Line& line : program.lines()) {
        if (line.event == "audio-time") pausedAt = line["text"];
    }
    ASSERT_FALSE(pausedAt.empty());
    ASSERT_TRUE(program.driver().key("ctrl+shift+Left"));
    auto moved = program.waitFor("audio-time", [&](const Line& line) { return line["text"] != pausedAt; });
    ASSERT_TRUE(moved) << "the time shown did not move while paused: " << pausedAt << "\n"
                       << program.linesOf("audio-time");
    EXPECT_NEAR(playedSeconds((*moved)["text"]), playedSeconds(pausedAt) - 10, 1) << (*moved)["text"];
    auto back = program.waitFor("highlight", inChapter1);
    ASSERT_TRUE(back) << program.linesOf("highlight");
    EXPECT_EQ((*back)["label"], labelAtOrAfter(spans, std::stol((*back)["position"])));
    EXPECT_NEAR(std::stol((*back)["position"]) / 1000, playedSeconds((*moved)["text"]), 1);
    // The verse is drawn highlighted, as the reader sees it, not only so in the page: the colour
    // is in the picture, and none of it after the line of the next verse's number (the verse
    // highlighted before the skip lies further on). The page is still once the numbers are told.
    const std::string nextLabel = labelAfter(spans, (*back)["label"]);
    ASSERT_FALSE(nextLabel.empty()) << "the skip reached the last verse";
    const int next = std::stoi(nextLabel);
    auto links = program.waitFor("verse-links", [&](const Line& line) {
        return windowtest::verseNumberPoint(line["links"], next).has_value();
    });
    ASSERT_TRUE(links) << "verse " << next << "'s number is not in view\n" << program.linesOf("verse-links");
    ASSERT_TRUE(program.waitForSettledWindow());
    const auto picture = program.driver().capture();
    ASSERT_TRUE(picture);
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const auto pictures = keep ? std::filesystem::path(keep) : home.path;
    EXPECT_TRUE(picture->savePng((pictures / "audio-skipped-back-paused.png").string()));
    constexpr int LineHeight = 24;  // the page's lines at the window tests' size
    const int nextLineEnd = windowtest::verseNumberPoint((*links)["links"], next)->second + LineHeight;
    const auto [upToNextLine, afterNextLine] = highlightPixelsAboveAndBelow(*picture, nextLineEnd);
    EXPECT_GT(upToNextLine, 0) << "verse " << (*back)["label"] << "'s highlight is not drawn";
    EXPECT_EQ(afterNextLine, 0) << "the highlight is drawn after the line of verse " << next << "'s number";
    // Play goes on from the place the skip reached.
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    ASSERT_TRUE(highlight(program, 1, nextLabel)) << program.linesOf("highlight");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A turn while the audio plays carries it on into the new chapter, from its start, as the end of
// a chapter does; so does the desktop's Next (through playerctl). Each chapter's length is its
// own, from before the first play on.
TEST_F(NarratedChapterTest, ATurnWhilePlayingPlaysTheNewChapterAndEachChapterShowsItsOwnLength) {
    if (std::system("command -v playerctl >/dev/null 2>&1") != 0) GTEST_SKIP() << "playerctl is not installed";
    ReaderProgram program(home.path);
    start(program);
    const auto lengthOf = [](int chapter) {
        return [chapter](const Line& line) {
            const std::string text = line["text"];
            return line["chapter"] == std::to_string(chapter) && text.size() > 3 &&
                   text.substr(text.find(" / ") + 3) == shownLength(chapter);
        };
    };
    ASSERT_TRUE(program.waitForSinceStart("audio-time", lengthOf(1)))
        << shownLength(1) << "\n" << program.linesOf("audio-time");
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    ASSERT_TRUE(highlight(program, 1, "2")) << program.log();
    // Right, as the page's keys turn a chapter.
    ASSERT_TRUE(program.driver().key("Right"));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "2"; })) << program.log();
    ASSERT_TRUE(highlight(program, 2, "1")) << "the audio stopped at the turn\n" << program.linesOf("highlight");
    ASSERT_TRUE(highlight(program, 2, "2")) << program.linesOf("highlight");
    ASSERT_TRUE(program.waitFor("audio-time", lengthOf(2))) << shownLength(2) << "\n" << program.linesOf("audio-time");
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const auto pictures = keep ? std::filesystem::path(keep) : home.path;
    EXPECT_TRUE(program.driver().screenshot((pictures / "audio-turned-playing.png").string()));

    // The desktop's Next, once the program's player is on the session bus.
    ASSERT_TRUE(program.waitUntil([] { return std::system("playerctl --player=kav status >/dev/null 2>&1") == 0; }));
    for (const char* event : {"page", "highlight", "audio-time"}) program.dropLinesWritten(event);
    ASSERT_EQ(std::system("playerctl --player=kav next"), 0);
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "3"; })) << program.log();
    ASSERT_TRUE(highlight(program, 3, "1")) << program.linesOf("highlight");
    ASSERT_TRUE(program.waitFor("audio-time", lengthOf(3))) << shownLength(3) << "\n" << program.linesOf("audio-time");
    // Two turns back at once: the second comes while the first one's page is replaced, and
    // both land together on chapter 1, whose audio plays on.
    ASSERT_TRUE(program.driver().keys({"Left", "Left"}));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "1"; })) << program.log();
    ASSERT_TRUE(highlight(program, 1, "2")) << program.linesOf("highlight");
    ASSERT_TRUE(program.waitFor("audio-time", lengthOf(1))) << shownLength(1) << "\n" << program.linesOf("audio-time");
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The first chapter's recording is no audio: playing it, the alert says so in a sentence for
// the reader, never in GStreamer's words, which the log keeps.
TEST_F(NarratedChapterTest, ADamagedRecordingIsToldInAReadersSentence) {
    const auto assets = home.path / "bundle" / "assets";
    std::filesystem::remove(assets);
    std::filesystem::create_directory(assets);
    for (const auto& entry : std::filesystem::directory_iterator(narrationAssets())) {
        if (entry.path().filename() != "JON_1.wav") std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    }
    std::ofstream(assets / "JON_1.wav") << "RIFF these bytes are no recording";
    ReaderProgram program(home.path);
    start(program);
    ASSERT_TRUE(program.driver().key("ctrl+space"));
    auto alert = program.waitForSinceStart("alert");
    ASSERT_TRUE(alert) << program.log();
    // The reading screen's alert of an error tells it in its title.
    const std::string message = (*alert)["title"] + " " + (*alert)["message"];
    EXPECT_NE(message.find("The audio is damaged or in a form that cannot be played."), std::string::npos) << message;
    const std::string log = program.log();
    const auto logged = log.find("GstAudioPlayer: playback failed: ");
    ASSERT_NE(logged, std::string::npos) << log;
    const std::string words = log.substr(logged + 33, log.find('\n', logged) - logged - 33);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(message.find(words), std::string::npos) << "GStreamer's words in the alert: " << message;
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    ASSERT_TRUE(program.waitForSettledWindow());
    auto picture = program.driver().captureWithPopups();
    EXPECT_TRUE(picture && picture->savePng(((keep ? std::filesystem::path(keep) : home.path) / "audio-damaged.png").string()));
    ASSERT_TRUE(program.driver().key("Return"));
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
