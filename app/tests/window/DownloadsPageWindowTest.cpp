// The reader manages chapter audio on the audio downloads page, in the built program's window
// with clicks and keys through the display server: the drawer's Downloads row opens the page;
// a click on a chapter's checkbox ticks it and Space on it unticks and ticks it again; the bar's
// download button fetches the chapter from a loopback server (the narrated book's audio source
// made a download source) while its row follows the progress to done, and the stored file holds
// the served bytes; ticked again, the delete button removes the file and the row shows it
// missing; Alt+Left goes back up the pages and then leaves, and so does Escape. Back on the
// reading screen, the page's video asks before it is fetched: Escape answers No and nothing is
// fetched, Enter answers Yes, the video is stored from the same server and the page plays it from
// its file. In a queue of four where one chapter is missing and one breaks half-way, both
// failures are told, one alert after the other as the reader closes them. A chapter whose part
// lands on a full disk is told as such, with the room it needs. With KAV_SCREENSHOT_DIR set, the page's picture is written there, the one of its
// downloaded row, the video's prompt and the full disk's alert (the ones kept beside this test). Skips without a display, xdotool, the built program or
// the narrated book.
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"
#include "context/Constants.h"
#include "platform/net/TransferSession.h"
#include "platform/tests/support/DownloadServer.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using windowtest::pointOf;
using windowtest::replacedOnce;

using Line = ReaderProgram::Line;

std::filesystem::path downloadableNarration() {
#ifdef KAV_NARRATION_DIR
    return std::filesystem::path(KAV_NARRATION_DIR) / "assets";
#else
    return {};
#endif
}

class DownloadsPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (downloadableNarration().empty() || !std::filesystem::exists(downloadableNarration() / "Config.xml")) {
            GTEST_SKIP() << "the narrated book is not built";
        }
    }

    /// The narrated book with its audio source turned into a download source at the server:
    /// every file copied but the audio and the definition, which offers the downloads page.
    std::filesystem::path publicationAt(const DownloadServer& server) {
        const auto folder = home.path / "publication";
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(downloadableNarration())) {
            // The audio comes from the server only.
            if (entry.path().filename() == "Config.xml" || entry.path().extension() == ".wav") continue;
            std::filesystem::copy(entry.path(), folder / entry.path().filename(), std::filesystem::copy_options::recursive);
        }
        std::ifstream in(downloadableNarration() / "Config.xml");
        std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        config = replacedOnce(config, "<audio-source id=\"a1\" type=\"assets\" default=\"true\">",
                          "<audio-source id=\"a1\" type=\"download\" default=\"true\">\n"
                          "      <access-methods value=\"download\"/>\n"
                          "      <address>" + server.url("/files/") + "</address>");
        // A video before Jonah 1:1 from a download source at the same server.
        config = replacedOnce(config, "</audio-sources>",
                              "  <audio-source id=\"v1\" type=\"download\">\n"
                              "      <access-methods value=\"download\"/>\n"
                              "      <address>" + server.url("/files/") + "</address>\n"
                              "    </audio-source>\n  </audio-sources>\n"
                              "  <videos>\n    <video id=\"V1\" src=\"v1\">\n      <title>Jonah</title>\n"
                              "      <filename>clip.mp4</filename>\n"
                              "      <online-url>" + server.url("/files/clip.mp4") + "</online-url>\n"
                              "      <placement pos=\"before\" ref=\"JON 1:1\"/>\n    </video>\n  </videos>");
        config = replacedOnce(config, "<feature name=\"audio-turn-on-at-startup\" value=\"true\"/>",
                          "<feature name=\"audio-turn-on-at-startup\" value=\"false\"/>\n"
                          "    <feature name=\"audio-download-manager\" value=\"true\"/>");
        config = replacedOnce(config, "<trait name=\"has-audio\" value=\"true\"/>",
                          "<trait name=\"has-audio\" value=\"true\"/>\n    <trait name=\"has-downloadable-audio\" value=\"true\"/>");
        std::ofstream(folder / "Config.xml") << config;
        // The video's play picture, which is what takes the click.
        const std::string source = testenv::sourceDir().string();
        std::filesystem::copy_file(std::filesystem::path(source) / "samples/web/ic_note_24_black.png",
                                   folder / "video_play_01.png");
        return folder;
    }

    /// What the server gives out: the first three chapters' audio, the second's only halfway
    /// (it stays under way until cancelled); the fourth chapter is missing (the first goes later).
    std::filesystem::path servedAudio() {
        const auto folder = home.path / "served";
        std::filesystem::create_directories(folder);
        for (const char* name : {"JON_1.wav", "JON_2.wav", "JON_3.wav"}) {
            std::filesystem::copy_file(downloadableNarration() / name, folder / name);
        }
        std::ofstream(folder / "JON_2.wav.stall") << "";
        std::ofstream(folder / "clip.mp4", std::ios::binary) << DownloadServer::bodyOf(30000);
        return folder;
    }

    /// Ticks the rows of those indexes one by one, each waiting for its tick, then presses the
    /// bar's download button once it is drawn for the last tick.
    static void tickAndDownload(ReaderProgram& program, const Line& spots, const std::vector<int>& rows) {
        for (int row : rows) {
            const std::string key = "selected-" + std::to_string(row);
            dropLinesRead(program);
            ASSERT_TRUE(click(program, spots["checkbox-" + std::to_string(row)]));
            ASSERT_TRUE(page(program, [&key](const Line& line) { return line[key] == "yes"; }))
                << program.linesOf("downloads-page");
        }
        auto download = barItem(program, "DownloadSelected");
        ASSERT_TRUE(download) << program.linesOf("bar-items");
        dropLinesRead(program);
        ASSERT_TRUE(click(program, *download));
    }

    /// The stored copy of the chapter's audio under the data folder (not the publication's link).
    std::optional<std::filesystem::path> storedAudio(const std::string& name) const {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(home.path, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error) break;
            const auto& path = it->path();
            if (path.parent_path().filename() == "Audio" && path.filename().string().find(name) != std::string::npos &&
                path.filename().string()[0] != '.') {
                return path;
            }
        }
        return std::nullopt;
    }

    /// Opens the page from the drawer's Downloads row and goes down to the narrated book's
    /// chapters (a level with one choice may be skipped): the row clicked, the chapters' page
    /// line and its spots, and how many levels it went down.
    static void openChapterRows(ReaderProgram& program, std::string& downloadsRow, std::optional<Line>& spots,
                                std::optional<Line>& shown, int& down) {
        ASSERT_TRUE(program.driver().key("F9"));
        auto drawer = program.waitFor("drawer");
        ASSERT_TRUE(drawer) << program.log();
        downloadsRow = windowtest::drawerRow(*drawer, app::Constants::DownloadsSegue.toUtf8());
        ASSERT_FALSE(downloadsRow.empty()) << program.linesOf("drawer");
        ASSERT_TRUE(click(program, downloadsRow));
        ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::DownloadsManagerViewController"; }))
            << program.log();
        std::optional<std::string> above;
        for (int level = 0; level < 3; ++level) {
            shown = page(program, [&above](const Line& line) { return line["loaded"] == "yes" && (!above || line["id"] != *above); });
            ASSERT_TRUE(shown) << program.linesOf("downloads-page") << program.log();
            const std::string id = (*shown)["id"];
            spots = program.waitFor("downloads-spots", [&id](const Line& line) { return line["id"] == id && !line["item-0"].empty(); });
            ASSERT_TRUE(spots) << program.linesOf("downloads-spots");
            if ((*shown)["level"] == "CHAPTER") break;
            above = id;
            ASSERT_TRUE(click(program, (*spots)["item-0"]));
            ++down;
        }
        ASSERT_EQ((*shown)["level"], "CHAPTER") << program.linesOf("downloads-page");
    }

    /// What openChapterRows found: the drawer's row clicked, the chapters' page line and its
    /// spots, and how many levels it went down.
    struct ChapterRows {
        std::string downloadsRow;
        std::optional<Line> spots;
        std::optional<Line> shown;
        int down = 0;
    };
    /// Starts the program on the publication of that server and opens the downloads page at the
    /// narrated book's chapters.
    void startAtChapterRows(ReaderProgram& program, const DownloadServer& server, ChapterRows& rows) {
        program.setAssets(publicationAt(server));
        // The page asks whether a network is up before it queues: GIO's plain monitor answers so on
        // a machine whose only way out is the loopback server.
        program.environment.push_back("GIO_USE_NETWORK_MONITOR=base");
        ASSERT_TRUE(program.start()) << program.log();
        ASSERT_TRUE(program.waitFor("page")) << program.log();
        ASSERT_NO_FATAL_FAILURE(openChapterRows(program, rows.downloadsRow, rows.spots, rows.shown, rows.down));
    }

    static bool click(ReaderProgram& program, const std::string& point) {
        auto at = pointOf(point);
        return at && program.driver().click(at->first, at->second);
    }

    /// The next report of the page with that id that matches.
    static std::optional<Line> page(ReaderProgram& program, const std::function<bool(const Line&)>& matches) {
        return program.waitFor("downloads-page", matches);
    }

    /// Takes every line of the page, its bar and the screen shown read so far: they were written
    /// before the next action, so no later wait may take one of them for that action's answer.
    static void dropLinesRead(ReaderProgram& program) {
        for (const char* event : {"downloads-page", "bar-items", "screen"}) program.dropLinesRead(event);
    }

    /// A click on the page below its rows: with no window manager, the keyboard does not come
    /// back to the window by itself once an alert has closed.
    static bool giveThePageTheKeyboard(ReaderProgram& program) {
        return program.driver().focus() && program.driver().click(200, 660);
    }

    /// The bar's item with that identifier, from the bar drawn for the page's last change: to be
    /// asked right after the wait for the page's line of that change. The bar is built again at
    /// each change and its line follows the change's page line, so bar lines before that page
    /// line belong to earlier bars, whose buttons may be gone.
    static std::optional<std::string> barItem(ReaderProgram& program, const std::string& identifier) {
        program.dropLinesBeforeLastTaken("bar-items");
        auto bar = program.waitFor("bar-items", [&identifier](const Line& line) {
            return line["screen"] == "app::DownloadsManagerViewController" &&
                   ("," + line["items"] + ",").find("," + identifier + ",") != std::string::npos;
        });
        if (!bar) return std::nullopt;
        std::stringstream names((*bar)["items"]);
        std::string name;
        for (int index = 0; std::getline(names, name, ','); ++index) {
            if (name == identifier) return (*bar)["item-" + std::to_string(index)];
        }
        return std::nullopt;
    }

    /// The stored copy of the page's video, once it is in the video folder.
    std::optional<std::filesystem::path> storedVideo() const {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(home.path, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error) break;
            if (it->path().parent_path().filename() == "Video" && it->path().filename() == "v1_clip.mp4") return it->path();
        }
        return std::nullopt;
    }

    /// Whether the program's log says the page was asked to play the stored video file.
    static bool playedFromItsFile(const std::string& log) {
        const std::string marker = "playDownloadedVideoClip: VIDEO0 ";
        for (auto at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
            const std::string line = log.substr(at + marker.size(), log.find('\n', at) - at - marker.size());
            if (line.ends_with("/Video/v1_clip.mp4")) return true;
        }
        return false;
    }

    static int requestsOf(const DownloadServer& server, const std::string& path) {
        std::string out;
        if (FILE* pipe = ::popen(("curl -s '" + server.url("/_requests") + "'").c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
            ::pclose(pipe);
        }
        int count = 0;
        for (auto at = out.find("\"path\": \"" + path + "\""); at != std::string::npos; at = out.find("\"path\": \"" + path + "\"", at + 1)) ++count;
        return count;
    }

    void downloadAndPlayTheVideo(ReaderProgram& program, const DownloadServer& server) {
        std::optional<Line> spots;
        // The page's spots are told when it comes to rest: the last told, whichever input came after.
        while (auto line = program.waitForSinceStart("links", [](const Line& l) { return !l["video"].empty(); },
                                                     std::chrono::milliseconds(spots ? 800 : 5000))) {
            spots = line;
        }
        ASSERT_TRUE(spots) << "no play link in view\n" << program.linesOf("links");
        const auto askOnce = [&](const char* answer) {
            program.dropLinesRead("alert");
            ASSERT_TRUE(click(program, (*spots)["video"]));
            auto prompt = program.waitFor("alert");
            ASSERT_TRUE(prompt) << program.log();
            EXPECT_EQ((*prompt)["title"], "Video Download");
            ASSERT_EQ((*prompt)["actions"], "2");
            EXPECT_EQ((*prompt)["style-1"], "default") << "Yes is the default";
            if (std::string(answer) == "Return") {
                const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
                // The prompt is a window of its own over the reading window.
                auto picture = program.driver().captureWithPopups();
                EXPECT_TRUE(picture && picture->savePng(
                                           ((keep ? std::filesystem::path(keep) : home.path) / "video-download-prompt.png").string()));
            }
            ASSERT_TRUE(program.driver().key(answer));
        };
        ASSERT_NO_FATAL_FAILURE(askOnce("Escape"));
        ASSERT_TRUE(giveThePageTheKeyboard(program));
        EXPECT_FALSE(storedVideo());
        ASSERT_NO_FATAL_FAILURE(askOnce("Return"));
        std::optional<std::filesystem::path> stored;
        for (const auto until = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
             !stored && std::chrono::steady_clock::now() < until;) {
            stored = storedVideo();
            if (!stored) program.waitFor("alert", {}, std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(stored) << "the video was not stored\n" << program.log();
        EXPECT_EQ(DownloadServer::readFile(stored->string()), DownloadServer::bodyOf(30000));
        bool played = false;
        for (const auto until = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
             !played && std::chrono::steady_clock::now() < until;) {
            played = playedFromItsFile(program.log());
            if (!played) program.waitFor("alert", {}, std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(played) << "the page was not asked to play the stored file\n" << program.log();
        EXPECT_EQ(requestsOf(server, "/files/clip.mp4"), 1) << "No fetches nothing, Yes once";
        EXPECT_FALSE(program.waitFor("alert", {}, std::chrono::milliseconds(0))) << "a failure was shown";
    }

    TempDataHome home;
};

TEST_F(DownloadsPageWindowTest, TicksDownloadsFollowsAndDeletesAChapter) {
    DownloadServer server("", servedAudio().string());
    ASSERT_TRUE(server.running()) << "python3 could not start the loopback server";
    ReaderProgram program(home.path);
    // The drawer's Downloads row opens the page, down to the chapters of the narrated book.
    ChapterRows rows;
    ASSERT_NO_FATAL_FAILURE(startAtChapterRows(program, server, rows));
    const std::string& downloadsRow = rows.downloadsRow;
    const std::optional<Line>& spots = rows.spots;
    const std::optional<Line>& shown = rows.shown;
    const int down = rows.down;
    EXPECT_EQ((*shown)["rows"], "4");
    EXPECT_EQ((*shown)["state-0"], "NOT_DOWNLOADED_YET");
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const auto png = (keep ? std::filesystem::path(keep) : home.path) / "downloads-page.png";
    auto picture = program.driver().capture();
    ASSERT_TRUE(picture && picture->savePng(png.string()));

    // A click ticks the first chapter; Space on it unticks and ticks it again.
    const std::string checkbox = (*spots)["checkbox-0"];
    ASSERT_FALSE(checkbox.empty()) << program.linesOf("downloads-spots");
    dropLinesRead(program);
    ASSERT_TRUE(click(program, checkbox));
    ASSERT_TRUE(page(program, [](const Line& line) { return line["selected-0"] == "yes" && line["download"] == "yes"; }))
        << program.linesOf("downloads-page");
    dropLinesRead(program);
    ASSERT_TRUE(program.driver().key("space"));
    ASSERT_TRUE(page(program, [](const Line& line) { return line["selected-0"] == "no" && line["download"] == "no"; }))
        << "Space unticks\n" << program.linesOf("downloads-page");
    // The bar is built again for each change of the ticks: only its line after the last one counts.
    dropLinesRead(program);
    ASSERT_TRUE(program.driver().key("space"));
    ASSERT_TRUE(page(program, [](const Line& line) { return line["selected-0"] == "yes"; }))
        << "Space ticks\n" << program.linesOf("downloads-page");

    // Download: the row waits, follows the transfer and ends done; the file holds the served bytes.
    auto download = barItem(program, "DownloadSelected");
    ASSERT_TRUE(download) << program.linesOf("bar-items");
    dropLinesRead(program);
    ASSERT_TRUE(click(program, *download));
    ASSERT_TRUE(page(program, [](const Line& line) { return line["state-0"] == "DOWNLOAD_PENDING" && line["selected-0"] == "no"; }))
        << program.linesOf("downloads-page");
    auto moving = page(program, [](const Line& line) { return line["state-0"] == "DOWNLOADING"; });
    ASSERT_TRUE(moving) << program.linesOf("downloads-page") << program.log();
    auto done = page(program, [](const Line& line) { return line["state-0"] == "DOWNLOADED"; });
    ASSERT_TRUE(done) << program.linesOf("downloads-page") << program.log();
    // The done row drawn (the picture no longer changes between two captures).
    const auto donePng = (keep ? std::filesystem::path(keep) : home.path) / "downloads-page-done.png";
    std::optional<platform::testsupport::XwdImage> previous;
    bool kept = false;
    for (const auto until = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
         !kept && std::chrono::steady_clock::now() < until;) {
        auto image = program.settleCapture();
        if (image && previous && previous->rgb == image->rgb) kept = image->savePng(donePng.string());
        previous = image;
    }
    EXPECT_TRUE(kept);
    const auto stored = storedAudio("JON_1.wav");
    ASSERT_TRUE(stored) << "no stored copy of the chapter";
    EXPECT_EQ(DownloadServer::readFile(stored->string()), DownloadServer::readFile((downloadableNarration() / "JON_1.wav").string()));
    EXPECT_EQ((*done)["state-1"], "NOT_DOWNLOADED_YET") << "only the ticked chapter is fetched";

    // Delete: ticked again, the chapter's file goes and its row shows it missing.
    dropLinesRead(program);
    ASSERT_TRUE(click(program, checkbox));
    ASSERT_TRUE(page(program, [](const Line& line) { return line["selected-0"] == "yes" && line["delete"] == "yes"; }))
        << program.linesOf("downloads-page");
    auto remove = barItem(program, "DeleteSelected");
    ASSERT_TRUE(remove) << program.linesOf("bar-items");
    dropLinesRead(program);
    ASSERT_TRUE(click(program, *remove));
    ASSERT_TRUE(page(program, [](const Line& line) { return line["state-0"] == "NOT_DOWNLOADED_YET" && line["selected-0"] == "no"; }))
        << program.linesOf("downloads-page");
    EXPECT_FALSE(std::filesystem::exists(*stored));

    // A chapter the server no longer has, with another after it: one alert says which, with the
    // server's status in words and none of the error page it sent, its row waits no more, and
    // the chapter after it is downloaded still.
    std::filesystem::remove(home.path / "served" / "JON_1.wav");
    ASSERT_NO_FATAL_FAILURE(tickAndDownload(program, *spots, {0, 2}));
    auto failure = program.waitFor("alert");
    ASSERT_TRUE(failure) << program.log();
    EXPECT_NE((*failure)["message"].find("Jonah 1"), std::string::npos) << (*failure)["message"];
    EXPECT_NE((*failure)["message"].find("The server does not have this file (404 Not Found)."), std::string::npos)
        << (*failure)["message"];
    for (const char* markup : {"<", "DOCTYPE", "Error response"}) {
        EXPECT_EQ((*failure)["message"].find(markup), std::string::npos) << (*failure)["message"];
    }
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(page(program, [](const Line& line) {
        return line["state-0"] == "NOT_DOWNLOADED_YET" && line["state-2"] == "DOWNLOADED" && line["loaded"] == "yes";
    })) << program.linesOf("downloads-page");
    EXPECT_TRUE(storedAudio("JON_3.wav"));
    ASSERT_TRUE(giveThePageTheKeyboard(program));

    // Cancel all: the second chapter stays under way and the fourth waits behind it; the bar's
    // cancel button asks, Enter answers Yes, and both rows are back to not downloaded, with no
    // alert of a failure.
    ASSERT_NO_FATAL_FAILURE(tickAndDownload(program, *spots, {1, 3}));
    ASSERT_TRUE(page(program, [](const Line& line) {
        return line["state-1"] == "DOWNLOAD_PENDING" && line["state-3"] == "DOWNLOAD_PENDING" && line["cancel"] == "yes";
    })) << program.linesOf("downloads-page");
    auto cancel = barItem(program, "CancelDownloads");
    ASSERT_TRUE(cancel) << program.linesOf("bar-items");
    ASSERT_TRUE(page(program, [](const Line& line) { return line["state-1"] == "DOWNLOADING"; }))
        << program.linesOf("downloads-page");
    dropLinesRead(program);
    ASSERT_TRUE(click(program, *cancel));
    auto question = program.waitFor("alert");
    ASSERT_TRUE(question) << program.log();
    ASSERT_EQ((*question)["actions"], "2");
    EXPECT_EQ((*question)["style-1"], "default") << "Yes is the default";
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(page(program, [](const Line& line) {
        return line["state-1"] == "NOT_DOWNLOADED_YET" && line["state-3"] == "NOT_DOWNLOADED_YET" && line["cancel"] == "no";
    })) << program.linesOf("downloads-page");
    EXPECT_FALSE(storedAudio("JON_2.wav")) << "a cancelled chapter is stored";
    EXPECT_FALSE(program.waitFor("alert", {}, std::chrono::milliseconds(0))) << program.linesOf("alert");
    ASSERT_TRUE(giveThePageTheKeyboard(program));

    // Alt+Left goes up the pages shown and at the top page leaves for the reading screen; opened
    // again from the drawer, the page leaves on Escape.
    const std::string chapters = (*shown)["id"];
    const auto reading = [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; };
    for (int level = 0; level < down; ++level) {
        dropLinesRead(program);
        ASSERT_TRUE(program.driver().key("alt+Left"));
        ASSERT_TRUE(page(program, [&chapters](const Line& line) { return line["id"] != chapters && line["loaded"] == "yes"; }))
            << "back goes up a page\n" << program.linesOf("downloads-page");
    }
    dropLinesRead(program);
    ASSERT_TRUE(program.driver().key("alt+Left"));
    ASSERT_TRUE(program.waitFor("screen", reading)) << "Alt+Left leaves\n" << program.log();
    // This opening's drawer, drawn anew, not a line the first opening left: its row is clicked next.
    program.dropLinesWritten("drawer");
    ASSERT_TRUE(program.driver().key("F9"));
    ASSERT_TRUE(program.waitFor("drawer")) << program.log();
    dropLinesRead(program);
    ASSERT_TRUE(click(program, downloadsRow));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::DownloadsManagerViewController"; }))
        << program.log();
    ASSERT_TRUE(page(program, [](const Line& line) { return line["loaded"] == "yes"; })) << program.linesOf("downloads-page");
    dropLinesRead(program);
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", reading)) << "Escape leaves\n" << program.log();

    // The page's video: its play link asks first; Escape answers No and nothing is fetched,
    // Enter answers Yes, and the stored file is what the page plays.
    ASSERT_NO_FATAL_FAILURE(downloadAndPlayTheVideo(program, server));
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A queue of four where the server lacks the fourth chapter and the second one's transfer breaks
// half-way: the queue goes on to its end behind the first failure's alert, which stays until the
// reader closes it (no later failure closes it unseen), and the alerts the reader closes one by
// one tell both failures, each with its chapter and its reason.
TEST_F(DownloadsPageWindowTest, EachFailureOfAQueueIsToldAndNoneReplacedUnseen) {
    const auto served = servedAudio();
    std::filesystem::remove(served / "JON_2.wav.stall");
    std::ofstream(served / "JON_2.wav.cut") << "";
    DownloadServer server("", served.string());
    ASSERT_TRUE(server.running()) << "python3 could not start the loopback server";
    ReaderProgram program(home.path);
    ChapterRows rows;
    ASSERT_NO_FATAL_FAILURE(startAtChapterRows(program, server, rows));
    ASSERT_EQ((*rows.shown)["rows"], "4");

    ASSERT_NO_FATAL_FAILURE(tickAndDownload(program, *rows.spots, {0, 1, 2, 3}));
    auto first = program.waitFor("alert");
    ASSERT_TRUE(first) << program.log();
    // The page's line of the last failure, then the page loaded anew after it, on a later turn
    // than anything that failure's alert did: every line written before is read by then.
    ASSERT_TRUE(page(program, [](const Line& line) {
        return line["state-0"] == "DOWNLOADED" && line["state-1"] == "NOT_DOWNLOADED_YET" &&
               line["state-2"] == "DOWNLOADED" && line["state-3"] == "NOT_DOWNLOADED_YET";
    })) << program.linesOf("downloads-page") << program.log();
    program.dropLinesRead("downloads-spots");
    ASSERT_TRUE(program.waitFor("downloads-spots")) << program.log();
    EXPECT_FALSE(program.waitFor("alert-closed", {}, std::chrono::milliseconds(0)))
        << "an alert closed before the reader closed it\n" << program.linesOf("alert-closed");

    const auto tells = [](const std::string& text, const std::string& chapter, const std::string& reason) {
        const auto at = text.find(chapter);
        return at != std::string::npos && text.find(reason, at) != std::string::npos;
    };
    const std::string broken = "the connection to it was lost";
    const std::string missing = "The server does not have this file (404 Not Found).";
    std::string told = (*first)["message"];
    std::string shownLast = told;
    // The reader closes each alert; the one closed is the one the reader saw, and only then may
    // the next come.
    const auto closeTheAlert = [&] {
        program.dropLinesWritten("alert");
        program.dropLinesWritten("alert-closed");
        ASSERT_TRUE(program.driver().key("Return"));
        auto closed = program.waitFor("alert-closed");
        ASSERT_TRUE(closed) << program.log();
        EXPECT_EQ((*closed)["message"], shownLast) << "the alert closed was not the one the reader saw";
    };
    for (int closed = 0; !(tells(told, "Jonah 2", broken) && tells(told, "Jonah 4", missing)); ++closed) {
        ASSERT_LT(closed, 2) << told;
        ASSERT_NO_FATAL_FAILURE(closeTheAlert());
        auto next = program.waitFor("alert");
        ASSERT_TRUE(next) << "a failure was not told; told: " << told << "\n" << program.linesOf("alert");
        shownLast = (*next)["message"];
        told += "\n" + shownLast;
    }
    for (const char* markup : {"<", "DOCTYPE", "Error response"}) EXPECT_EQ(told.find(markup), std::string::npos) << told;
    ASSERT_NO_FATAL_FAILURE(closeTheAlert());
    EXPECT_TRUE(storedAudio("JON_1.wav"));
    EXPECT_TRUE(storedAudio("JON_3.wav"));
    EXPECT_FALSE(storedAudio("JON_2.wav")) << "half a file was stored";
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A chapter whose part is written onto a full disk (the part's place a link to /dev/full, which
// answers every write with ENOSPC): the alert says the disk lacks room and how much the chapter
// needs (its file and the 16 MiB kept spare), not that the network failed, and nothing is stored.
TEST_F(DownloadsPageWindowTest, AFullDiskIsToldWithTheRoomTheChapterNeeds) {
    ASSERT_TRUE(std::filesystem::exists("/dev/full"));
    DownloadServer server("", servedAudio().string());
    ASSERT_TRUE(server.running()) << "python3 could not start the loopback server";
    ReaderProgram program(home.path);
    ChapterRows rows;
    ASSERT_NO_FATAL_FAILURE(startAtChapterRows(program, server, rows));

    // The third chapter is stored first: its file names the audio folder and the files' form.
    ASSERT_NO_FATAL_FAILURE(tickAndDownload(program, *rows.spots, {2}));
    ASSERT_TRUE(page(program, [](const Line& line) { return line["state-2"] == "DOWNLOADED"; }))
        << program.linesOf("downloads-page") << program.log();
    const auto third = storedAudio("JON_3.wav");
    ASSERT_TRUE(third);
    std::string name = third->filename().string();
    name.replace(name.find("JON_3"), 5, "JON_1");
    const auto first = third->parent_path() / name;
    std::filesystem::create_symlink("/dev/full", platform::TransferSession::stagingPath(first));

    ASSERT_NO_FATAL_FAILURE(tickAndDownload(program, *rows.spots, {0}));
    auto failure = program.waitFor("alert");
    ASSERT_TRUE(failure) << program.log();
    const auto bytes = std::filesystem::file_size(downloadableNarration() / "JON_1.wav") + (16u << 20);
    std::ostringstream needed;
    needed.precision(1);
    needed << std::fixed << static_cast<double>(bytes) / 1e6 << " MB";
    const std::string message = (*failure)["message"];
    EXPECT_NE(message.find("Jonah 1"), std::string::npos) << message;
    EXPECT_NE(message.find("There is not enough free space on this computer's disk for the download: it needs " +
                           needed.str() + ". Free some space and try again."),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("internet"), std::string::npos) << message;
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    auto picture = program.driver().captureWithPopups();
    EXPECT_TRUE(picture && picture->savePng(((keep ? std::filesystem::path(keep) : home.path) / "download-disk-full.png").string()));
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("alert-closed")) << program.log();
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(platform::TransferSession::stagingPath(first))));
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
