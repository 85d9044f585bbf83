// The narrated book played for real: GStreamer with a fake sink kept in step with the clock,
// the desktop's media controls on this test's session bus, driven and read by playerctl, and
// the lengths of the narrated files checked against GStreamer's own tool.

#include "AudioFixture.h"

#include "audio/AudioManager.h"
#include "audio/Player.h"
#include "platform/audio/GstAudioPlayer.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/testing/MainContextLoop.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

using namespace std::chrono_literals;

namespace {

std::filesystem::path narrationFolder() {
#ifdef KAV_NARRATION_DIR
    return KAV_NARRATION_DIR;
#else
    return {};
#endif
}

using platform::testsupport::runLoopFor;
using platform::testsupport::runLoopUntil;

/// A guard only: every wait of these cases ends at its event. A program started beside many
/// busy ones (playerctl, the engine's tools) has been seen to take more than ten seconds.
constexpr std::chrono::milliseconds Guard{60000};

/// Runs a program while the main loop goes on (the player answers the bus from it): its output.
/// Returns only once the output's read has finished: past the guard the program is stopped and
/// the read cancelled, and the cancelled read's answer is still waited for, so that no late
/// answer writes into a call that has returned.
std::string runWhileLooping(const std::vector<std::string>& argv) {
    std::vector<const char*> arguments;
    for (const auto& argument : argv) arguments.push_back(argument.c_str());
    arguments.push_back(nullptr);
    GError* error = nullptr;
    GSubprocess* child = g_subprocess_newv(arguments.data(), G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error);
    if (!child) {
        if (error) g_error_free(error);
        return "";
    }
    struct Answer {
        bool done = false;
        std::string out;
    } answer;
    GCancellable* cancellable = g_cancellable_new();
    g_subprocess_communicate_utf8_async(
        child, nullptr, cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* into = static_cast<Answer*>(data);
            gchar* out = nullptr;
            g_subprocess_communicate_utf8_finish(G_SUBPROCESS(source), result, &out, nullptr, nullptr);
            into->out = out ? out : "";
            g_free(out);
            into->done = true;
        },
        &answer);
    if (!runLoopUntil([&] { return answer.done; }, Guard)) {
        ADD_FAILURE() << argv.front() << " did not end within " << Guard.count() << " ms";
        g_subprocess_force_exit(child);
        g_cancellable_cancel(cancellable);
        while (!answer.done) g_main_context_iteration(nullptr, TRUE);
    }
    g_object_unref(cancellable);
    g_object_unref(child);
    while (!answer.out.empty() && (answer.out.back() == '\n' || answer.out.back() == ' ')) answer.out.pop_back();
    return answer.out;
}

/// Waits until the name is owned on the session bus (the player asks for it without waiting):
/// playerctl finds a player by its name.
bool nameOwned(const std::string& name) {
    bool appeared = false;
    const guint watch = g_bus_watch_name(
        G_BUS_TYPE_SESSION, name.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, gpointer data) { *static_cast<bool*>(data) = true; }, nullptr,
        &appeared, nullptr);
    const bool owned = runLoopUntil([&] { return appeared; }, Guard);
    g_bus_unwatch_name(watch);
    return owned;
}

std::string playerctl(const std::vector<std::string>& command) {
    std::vector<std::string> argv{"playerctl", "--player=kav"};
    argv.insert(argv.end(), command.begin(), command.end());
    return runWhileLooping(argv);
}

class RealPlaybackTest : public testsupport::LoadingFixture {
protected:
    RealPlaybackTest() : testsupport::LoadingFixture(/*withDefaults=*/true) {}

    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        if (narrationFolder().empty() || !std::filesystem::exists(narrationFolder() / "timings.json")) {
            GTEST_SKIP() << "no narration (espeak-ng and sox are needed to make it)";
        }
        if (!platform::GstAudioPlayer::available()) GTEST_SKIP() << "GStreamer's playbin is not installed";
        setenv("KAV_AUDIO_SINK", "fake", 1);
        platform::setMainQueue(&glibQueue);
        app::Player::setSharedInstance(nullptr);
        app::RizezivorViewController::setTabContainerFactory([this] {
            tabs = std::make_shared<audiotest::AudioTabs>();
            return app::RizezivorViewController::TabContainer{tabs, nullptr};
        });
    }
    void TearDown() override {
        if (screen) screen->teardown();
        screen.reset();
        app::Player::setSharedInstance(nullptr);
        app::RizezivorViewController::setTabContainerFactory({});
        context.reset();
        runLoopFor(50ms);
        platform::setMainQueue(&queue);
        testsupport::LoadingFixture::TearDown();
    }
    void open() {
        context = contextOver(narrationFolder() / "assets");
        context->loadLibrary();
        screen = std::make_shared<app::RizezivorViewController>();
        screen->loadViewIfNeeded();
        runLoopFor(100ms);
    }

    platform::GLibMainQueue glibQueue;
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<app::RizezivorViewController> screen;
    std::shared_ptr<audiotest::AudioTabs> tabs;
};

TEST_F(RealPlaybackTest, TheNarratedFilesLengthsAgreeWithGStreamersOwnTool) {
    for (int chapter = 1; chapter <= 4; ++chapter) {
        SCOPED_TRACE(chapter);
        const auto file = narrationFolder() / "assets" / ("JON_" + std::to_string(chapter) + ".wav");
        const std::string discovered = runWhileLooping({"gst-discoverer-1.0", file.string()});
        std::smatch match;
        ASSERT_TRUE(std::regex_search(discovered, match, std::regex(R"(Duration: (\d+):(\d+):(\d+)\.(\d{3}))")))
            << discovered;
        const long tool = (std::stol(match[1]) * 3600 + std::stol(match[2]) * 60 + std::stol(match[3])) * 1000 +
                          std::stol(match[4]);
        const auto ours = platform::GstAudioPlayer::discoverDuration(common::String::fromUtf8(file.string()));
        ASSERT_TRUE(ours.has_value());
        EXPECT_NEAR(static_cast<double>(*ours), static_cast<double>(tool), 1.0);
    }
    // The player's own lengths: whole seconds, and those seconds in milliseconds.
    open();
    auto& player = screen->getAudioManager().player();
    const auto length = *player.mainPlayer().duration();
    EXPECT_EQ(player.getDuration().totalSeconds, length / 1000);
    EXPECT_EQ(player.getMSDuration(), (length / 1000) * 1000);
}

TEST_F(RealPlaybackTest, PlayerctlPlaysPausesSkipsAndReadsTheTitleLengthPositionAndRate) {
    if (std::system("command -v playerctl >/dev/null 2>&1") != 0) GTEST_SKIP() << "playerctl is not installed";
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus: run under dbus-run-session";
    open();
    app::AudioManager& audio = screen->getAudioManager();
    audio.setAudioOn(true);
    ASSERT_TRUE(runLoopUntil([&] { return audio.player().playerReady; }, Guard));
    const std::string busName = "org.mpris.MediaPlayer2.kav.instance" + std::to_string(getpid());
    ASSERT_TRUE(nameOwned(busName));

    EXPECT_EQ(playerctl({"status"}), "Stopped");
    EXPECT_EQ(playerctl({"play"}), "");
    ASSERT_TRUE(runLoopUntil([&] { return audio.audioIsPlaying(); }, Guard));
    ASSERT_TRUE(runLoopUntil([&] { return audio.player().currentPositionMs() > 1300; }, Guard));
    EXPECT_EQ(playerctl({"status"}), "Playing");
    EXPECT_EQ(playerctl({"metadata", "title"}), "Jonah 1");
    EXPECT_EQ(playerctl({"metadata", "artist"}), "World English Bible");
    const long length = std::stol(playerctl({"metadata", "mpris:length"}));
    EXPECT_NEAR(static_cast<double>(length), static_cast<double>(*audio.player().mainPlayer().duration()) * 1000.0, 1000.0);
    // The position is the one published last (every 0.5 s while playing): not past the player's
    // once the answer is in, and behind the player's when asked by at most that interval and
    // as much again for a publishing held up by a busy machine.
    const double asked = static_cast<double>(audio.player().currentPositionMs()) / 1000.0;
    const double position = std::stod(playerctl({"position"}));
    const double answered = static_cast<double>(audio.player().currentPositionMs()) / 1000.0;
    EXPECT_LE(position, answered + 0.01);
    EXPECT_GE(position, asked - 1.0);
    EXPECT_GT(position, 0.5);
    const std::string rate = runWhileLooping({"gdbus", "call", "--session", "--dest", busName, "--object-path",
                                              "/org/mpris/MediaPlayer2", "--method", "org.freedesktop.DBus.Properties.Get",
                                              "org.mpris.MediaPlayer2.Player", "Rate"});
    EXPECT_EQ(rate, "(<1.0>,)");
    EXPECT_EQ(playerctl({"metadata", "--format", "{{title}} {{status}}"}), "Jonah 1 Playing");
    // Started from the desktop, the highlight follows the audio and the bar shows the pause button.
    EXPECT_EQ(tabs->recording->labels().front(), "1");
    EXPECT_FALSE(screen->audioBar().showsPlay);

    EXPECT_EQ(playerctl({"pause"}), "");
    ASSERT_TRUE(runLoopUntil([&] { return !audio.audioIsPlaying(); }, Guard));
    EXPECT_EQ(playerctl({"status"}), "Paused");
    // Next goes to the next section: Jonah has no headings, so to the next chapter, whose
    // title is published; previous goes back to the start of the section playing.
    EXPECT_EQ(playerctl({"next"}), "");
    ASSERT_TRUE(runLoopUntil([&] { return screen->getChapterNumber() == 2; }, Guard));
    EXPECT_EQ(playerctl({"play"}), "");
    ASSERT_TRUE(runLoopUntil([&] { return audio.player().currentPositionMs() > 1800; }, Guard));
    EXPECT_EQ(playerctl({"metadata", "title"}), "Jonah 2");
    EXPECT_EQ(playerctl({"previous"}), "");
    ASSERT_TRUE(runLoopUntil([&] { return audio.player().currentPositionMs() < 1000; }, Guard));
    EXPECT_EQ(screen->getChapterNumber(), 2);
}

TEST_F(RealPlaybackTest, FfmpegConvertsAWebmFileWhoseNameAShellWouldHaveReadDifferently) {
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    const auto source = dataHome.path / "chapter \"1\"; -y $HOME.webm";
    // One second of a tone, as GStreamer writes WebM audio.
    runWhileLooping({"gst-launch-1.0", "-q", "audiotestsrc", "num-buffers=100", "samplesperbuffer=441", "!",
                     "audio/x-raw,rate=44100,channels=1", "!", "audioconvert", "!", "vorbisenc", "!", "webmmux", "!",
                     "filesink", "location=" + (dataHome.path / "made.webm").string()});
    ASSERT_TRUE(std::filesystem::exists(dataHome.path / "made.webm"));
    std::filesystem::rename(dataHome.path / "made.webm", source);
    const auto playable = app::Player::makeFilePlayable(source, u"current.");
    ASSERT_TRUE(playable.has_value());
    EXPECT_EQ(playable->filename(), "current.wav");
    std::ifstream wav(*playable, std::ios::binary);
    unsigned char header[44] = {};
    wav.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned rate = header[24] | header[25] << 8 | header[26] << 16 | static_cast<unsigned>(header[27]) << 24;
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(header[34], 16);
    const auto length = platform::GstAudioPlayer::discoverDuration(common::String::fromUtf8(playable->string()));
    ASSERT_TRUE(length.has_value());
    EXPECT_NEAR(static_cast<double>(*length), 1000, 30);
}

}  // namespace
