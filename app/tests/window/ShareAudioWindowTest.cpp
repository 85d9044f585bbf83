// The reader shares verses of the narrated book of Jonah as audio, in the built program's window
// with clicks and keys through the display server: a click selects a verse, the bar's share
// button opens the chooser of what to share, Escape closes it, and Down and Enter choose audio;
// the share menu opens with the MP3 clip (checked by ffprobe) and the reference's deep link.
// Chosen as a video, the progress panel shows while it is made and the menu then offers it.
// With the chapter audio a download not yet on the device, the download question comes first,
// Enter answers yes, the audio comes from a loopback server and the share follows. With
// KAV_SCREENSHOT_DIR set, the chooser's and the share menu's pictures are written there (the
// ones kept beside this test). Skips without a display, xdotool, ffmpeg, the built program or
// the narrated book.
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"
#include "platform/tests/support/DownloadServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using windowtest::replacedOnce;

using Line = ReaderProgram::Line;

std::filesystem::path narratedAssets() {
#ifdef KAV_NARRATION_DIR
    return std::filesystem::path(KAV_NARRATION_DIR) / "assets";
#else
    return {};
#endif
}

/// ffprobe's answer about a file's streams and length.
std::string probed(const std::string& file) {
    auto out = platform::testsupport::runProgram(
        {"ffprobe", "-v", "error", "-show_entries", "format=duration:stream=codec_name", "-of", "default=nw=1", file},
        std::chrono::seconds(20));
    return out.value_or("");
}

class ShareAudioWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (narratedAssets().empty() || !std::filesystem::exists(narratedAssets() / "Config.xml")) {
            GTEST_SKIP() << "the narrated book is not built";
        }
        if (std::system("command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "ffmpeg is not installed";
        }
    }

    /// The narrated book with audio shares allowed and deep links; with a server, its audio a
    /// download there (and the audio files left out).
    std::filesystem::path publication(const DownloadServer* server) {
        const auto folder = home.path / "publication";
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(narratedAssets())) {
            if (entry.path().filename() == "Config.xml" || (server && entry.path().extension() == ".wav")) continue;
            std::filesystem::copy(entry.path(), folder / entry.path().filename(), std::filesystem::copy_options::recursive);
        }
        std::ifstream in(narratedAssets() / "Config.xml");
        std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        config = replacedOnce(config, "<features type=\"bc\">",
                              "<features type=\"bc\">\n      <feature name=\"bc-allow-share-audio\" value=\"true\"/>\n"
                              "      <feature name=\"bc-allow-share-video\" value=\"true\"/>");
        config = replacedOnce(config, "  <books id=\"C01\"",
                              "  <deep-linking enabled=\"true\">\n    <uri type=\"branch-link\" value=\"https://links.example.org/\"/>\n"
                              "    <branch enabled=\"true\"/>\n  </deep-linking>\n\n  <books id=\"C01\"");
        config = replacedOnce(config, "<feature name=\"audio-turn-on-at-startup\" value=\"true\"/>",
                              "<feature name=\"audio-turn-on-at-startup\" value=\"false\"/>");
        if (server) {
            config = replacedOnce(config, "<audio-source id=\"a1\" type=\"assets\" default=\"true\">",
                                  "<audio-source id=\"a1\" type=\"download\" default=\"true\">\n"
                                  "      <access-methods value=\"download\"/>\n"
                                  "      <address>" + server->url("/files/") + "</address>");
            config = replacedOnce(config, "<trait name=\"has-audio\" value=\"true\"/>",
                                  "<trait name=\"has-audio\" value=\"true\"/>\n    <trait name=\"has-downloadable-audio\" value=\"true\"/>");
        }
        std::ofstream(folder / "Config.xml") << config;
        return folder;
    }

    /// Selects a verse with a click and opens the chooser with the bar's share button.
    static void openChooser(ReaderProgram& program) {
        while (program.waitFor("popover", {}, std::chrono::milliseconds(0))) {
        }
        // A click on the page's text selects a verse once the page has been laid out: tried
        // again while no bar comes.
        std::optional<Line> bar;
        for (int attempt = 0; attempt < 5 && !bar; ++attempt) {
            ASSERT_TRUE(program.driver().click(300, 231));
            bar = program.waitFor("action-bar", {}, std::chrono::seconds(3));
        }
        ASSERT_TRUE(bar) << "no action bar after a click on a verse\n" << program.log();
        // The strip may be wider than the window: turned sideways until the button shows.
        auto button = windowtest::actionBarButton(*bar, "ActionShare");
        const auto image = program.driver().capture();
        ASSERT_TRUE(button && image) << (*bar)["buttons"];
        for (int turn = 0; turn < 20 && (button->first < 20 || button->first > image->width - 20); ++turn) {
            ASSERT_TRUE(program.driver().click(image->width / 2, button->second, 7));
            for (auto moved = program.waitFor("action-bar", {}, std::chrono::milliseconds(700)); moved;
                 moved = program.waitFor("action-bar", {}, std::chrono::milliseconds(700))) {
                button = windowtest::actionBarButton(*moved, "ActionShare");
                ASSERT_TRUE(button);
            }
        }
        ASSERT_TRUE(program.driver().click(button->first, button->second));
        ASSERT_TRUE(program.waitFor("popover")) << "the chooser opens at the share button\n" << program.log();
    }

    /// Saves the window with its popups once they have been drawn (two equal captures in a
    /// row; with something turning on it, the first full capture).
    static void keepPicture(ReaderProgram& program, const std::string& name, bool still = true) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        if (!keep) return;
        std::optional<platform::testsupport::XwdImage> previous;
        for (const auto until = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
             std::chrono::steady_clock::now() < until;) {
            auto image = program.driver().captureWithPopups();
            if (image && (previous || !still) && (!still || previous->rgb == image->rgb) && image->distinctColours(33) > 32) {
                image->savePng((std::filesystem::path(keep) / name).string());
                return;
            }
            previous = image;
        }
    }

    /// The share menu's report: an MP3 clip of the verse with the deep link after it.
    static void expectClipWithLink(ReaderProgram& program) {
        auto menu = program.waitFor("share-sheet");
        ASSERT_TRUE(menu) << "the share menu opens\n" << program.log();
        EXPECT_EQ((*menu)["items"], "audio,text");
        // Each row of the menu is named once: the link's rows say that they are the link's.
        std::vector<std::string> rows;
        std::stringstream named((*menu)["rows"]);
        for (std::string row; std::getline(named, row, ',');) rows.push_back(row);
        std::vector<std::string> distinct = rows;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(distinct.size(), rows.size()) << (*menu)["rows"];
        EXPECT_EQ(rows.size(), 5u) << (*menu)["rows"];
        EXPECT_NE(std::find(rows.begin(), rows.end(), "Copy Link"), rows.end()) << (*menu)["rows"];
        const std::string file = (*menu)["file"];
        EXPECT_EQ(std::filesystem::path(file).extension(), ".mp3") << file;
        EXPECT_EQ(std::filesystem::path(file).parent_path().filename(), "AudioShare") << file;
        const std::string streams = probed(file);
        EXPECT_NE(streams.find("codec_name=mp3"), std::string::npos) << streams;
        EXPECT_EQ((*menu)["texts"].rfind("https://links.example.org/?ref=", 0), 0u) << (*menu)["texts"];
        EXPECT_NE((*menu)["texts"].find("JON.1."), std::string::npos) << (*menu)["texts"];
    }

    TempDataHome home;
};

TEST_F(ShareAudioWindowTest, AVerseIsSharedAsAnMp3ClipWithItsDeepLinkFromTheChooser) {
    ReaderProgram program(home.path);
    program.setAssets(publication(nullptr));
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "JON"; })) << program.log();

    // Escape closes the chooser; opened again, Down and Enter choose audio.
    openChooser(program);
    if (HasFatalFailure()) return;
    keepPicture(program, "share-chooser.png");
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_FALSE(program.waitFor("share-sheet", {}, std::chrono::milliseconds(1500))) << "Escape shares nothing";
    openChooser(program);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(program.driver().key("Down"));
    ASSERT_TRUE(program.driver().key("Return"));
    expectClipWithLink(program);
    if (HasFatalFailure()) return;
    keepPicture(program, "share-sheet-audio.png");
    ASSERT_TRUE(program.driver().key("Escape"));

    // A video: the progress panel is up while it is made, then the menu offers the video.
    openChooser(program);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(program.driver().key("Down"));
    ASSERT_TRUE(program.driver().key("Down"));
    ASSERT_TRUE(program.driver().key("Return"));
    auto panel = program.waitFor("screen", [](const Line& line) {
        return line["type"].find("MediaCreationInProgress") != std::string::npos;
    });
    ASSERT_TRUE(panel) << "the progress panel shows while the video is made\n" << program.log();
    keepPicture(program, "share-progress.png", /*still=*/false);
    auto menu = program.waitFor("share-sheet", {}, std::chrono::minutes(3));
    ASSERT_TRUE(menu) << "the share menu opens with the video\n" << program.log();
    EXPECT_EQ((*menu)["items"], "video,text");
    EXPECT_EQ(std::filesystem::path((*menu)["file"]).extension(), ".mp4") << (*menu)["file"];
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(ShareAudioWindowTest, AudioNotOnTheDeviceIsAskedForDownloadedAndThenShared) {
    DownloadServer server("", narratedAssets().string());
    ASSERT_TRUE(server.running()) << "python3 could not start the loopback server";
    ReaderProgram program(home.path);
    program.setAssets(publication(&server));
    program.environment.push_back("GIO_USE_NETWORK_MONITOR=base");
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "JON"; })) << program.log();

    openChooser(program);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(program.driver().key("Down"));
    ASSERT_TRUE(program.driver().key("Return"));
    // The question first: Enter answers yes.
    auto question = program.waitFor("screen", [](const Line& line) { return line["type"].find("Alert") != std::string::npos; });
    ASSERT_TRUE(question) << "the download question comes first\n" << program.log();
    EXPECT_FALSE(program.waitFor("share-sheet", {}, std::chrono::milliseconds(0)));
    keepPicture(program, "share-download-question.png");
    ASSERT_TRUE(program.driver().key("Return"));
    expectClipWithLink(program);
    if (HasFatalFailure()) return;
    // The chapter came from the server: its stored copy holds the served bytes.
    bool stored = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
        if (entry.path().parent_path().filename() == "Audio" && entry.path().filename().string().find("JON_1.wav") != std::string::npos) {
            stored = DownloadServer::readFile(entry.path().string()) == DownloadServer::readFile((narratedAssets() / "JON_1.wav").string());
        }
    }
    EXPECT_TRUE(stored) << "the chapter audio is stored as served";
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
