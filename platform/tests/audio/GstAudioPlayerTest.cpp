// The GStreamer player with a clock-synchronised fake sink: real playback, in real time,
// silently. The items are a few seconds long.

#include "AudioTestSupport.h"

#include "platform/audio/GstAudioPlayer.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/MainQueue.h"

#include "common/lang/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <thread>

using namespace std::chrono_literals;
using platform::AudioPlayer;
using platform::GstAudioPlayer;

namespace {

class GstAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GstAudioPlayer::available()) GTEST_SKIP() << "GStreamer's playbin is not installed";
        setenv("KAV_AUDIO_SINK", "fake", 1);
        platform::setMainQueue(&queue);
        tone = (folder.path / "tone.wav").string();
        ASSERT_TRUE(audiotest::writeTone(tone, 2000));
    }
    void TearDown() override {
        player.reset();
        platform::setMainQueue(nullptr);
    }

    std::unique_ptr<GstAudioPlayer> makePlayer() {
        auto made = std::make_unique<GstAudioPlayer>();
        made->setEvents({[this] { ++readies; }, [this] { ++ends; },
                         [this](const common::String& reason) { failures.push_back(reason.toUtf8()); }});
        return made;
    }

    platform::GLibMainQueue queue;
    audiotest::ScratchFolder folder;
    std::string tone;
    std::unique_ptr<GstAudioPlayer> player;
    int readies = 0;
    int ends = 0;
    std::vector<std::string> failures;
};

TEST_F(GstAudioPlayerTest, AFilePlaysToItsEndInRealTimeReportingItsPositionOnTheMainQueue) {
    player = makePlayer();
    ASSERT_TRUE(player->setSource(common::String::fromUtf8(tone)));
    // The length is known at once, before the item is ready, and agrees with GStreamer's own tool.
    ASSERT_TRUE(player->duration().has_value());
    EXPECT_NEAR(static_cast<double>(*player->duration()), 2000, 5);
    const std::string discovered = audiotest::programOutput({"gst-discoverer-1.0", tone});
    std::smatch match;
    if (std::regex_search(discovered, match, std::regex(R"(Duration: (\d+):(\d+):(\d+)\.(\d{3}))"))) {
        const long tool = (std::stol(match[1]) * 3600 + std::stol(match[2]) * 60 + std::stol(match[3])) * 1000 +
                          std::stol(match[4]);
        EXPECT_NEAR(static_cast<double>(*player->duration()), static_cast<double>(tool), 2) << discovered;
    }
    std::vector<AudioPlayer::Milliseconds> reports;
    std::vector<bool> onMain;
    player->setPeriodicTimeObserver(200ms, [&](AudioPlayer::Milliseconds at) {
        reports.push_back(at);
        onMain.push_back(queue.isMainThread());
    });
    ASSERT_TRUE(audiotest::runLoopUntil([&] { return readies == 1; }, 5s));
    const auto started = std::chrono::steady_clock::now();
    player->play();
    ASSERT_TRUE(audiotest::runLoopUntil([&] { return ends == 1; }, 6s));
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    EXPECT_NEAR(wall, 2000, 300);
    EXPECT_FALSE(player->playing());
    // Five reports a second, rising, each on the main thread; none after the end.
    ASSERT_GE(reports.size(), 7u);
    EXPECT_LE(reports.size(), 11u);
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]);
    for (bool main : onMain) EXPECT_TRUE(main);
    EXPECT_TRUE(failures.empty());
}

TEST_F(GstAudioPlayerTest, SeeksWaitForTheItemAndASpeedOfTwoHalvesThePlayingTime) {
    player = makePlayer();
    ASSERT_TRUE(player->setSource(common::String::fromUtf8(tone)));
    // Asked for before the item is ready: done once it is, and only the later of two seeks.
    std::vector<bool> firstSeek;
    std::vector<bool> secondSeek;
    player->seek(300, [&](bool finished) { firstSeek.push_back(finished); });
    player->seek(1000, [&](bool finished) { secondSeek.push_back(finished); });
    ASSERT_TRUE(audiotest::runLoopUntil([&] { return !secondSeek.empty(); }, 5s));
    EXPECT_EQ(firstSeek, std::vector<bool>{false});
    EXPECT_EQ(secondSeek, std::vector<bool>{true});
    EXPECT_NEAR(static_cast<double>(player->position().value_or(-1)), 1000, 30);

    player->setRate(2.0f);
    EXPECT_TRUE(player->canChangeRate());
    const auto started = std::chrono::steady_clock::now();
    player->play();
    ASSERT_TRUE(audiotest::runLoopUntil([&] { return ends == 1; }, 5s));
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The second left to play, at twice the speed.
    EXPECT_NEAR(wall, 500, 200);
}

TEST_F(GstAudioPlayerTest, ABoundaryReportComesWhenPlaybackReachesItsTime) {
    player = makePlayer();
    ASSERT_TRUE(player->setSource(common::String::fromUtf8(tone)));
    ASSERT_TRUE(audiotest::runLoopUntil([&] { return readies == 1; }, 5s));
    std::optional<AudioPlayer::Milliseconds> reached;
    player->play();
    player->setBoundaryTimeObserver(750, [&](AudioPlayer::Milliseconds at) { reached = at; });
    ASSERT_TRUE(audiotest::runLoopUntil([&] { return reached.has_value(); }, 5s));
    EXPECT_GE(*reached, 750);
    EXPECT_LT(*reached, 790);
}

// Asked while the seek for a new speed is in flight, the boundary is played past before the
// busy main queue comes back to it: it is reported at once, telling while it runs how late.
TEST_F(GstAudioPlayerTest, ABoundaryPlayedPastWhileTheMainQueueWasBusyIsReportedAtOnceTellingHowLate) {
    player = makePlayer();
    ASSERT_TRUE(player->setSource(common::String::fromUtf8(tone)));
    ASSERT_TRUE(audiotest::runLoopUntil([&] { return readies == 1; }, 5s));
    std::optional<AudioPlayer::Milliseconds> reached;
    std::chrono::milliseconds late{-1};
    player->play();
    player->setRate(2.0f);
    player->setBoundaryTimeObserver(100, [&](AudioPlayer::Milliseconds at) {
        reached = at;
        late = player->boundaryLateness();
    });
    // The main thread busy with other work while playback runs on.
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(audiotest::runLoopUntil([&] { return reached.has_value(); }, 5s));
    EXPECT_GE(*reached, 100);
    // As late as the audio played past the boundary at twice the speed, within the report's own delay.
    EXPECT_GT(late.count(), 0);
    EXPECT_LE(late.count() * 2, *reached - 100 + 20);
    EXPECT_EQ(player->boundaryLateness().count(), 0) << "told only while the report runs";
}

// A file that is not audio, and one that is not there, fail once each, told in a sentence for
// the reader of the failure's kind; GStreamer's own words go to the log only.
TEST_F(GstAudioPlayerTest, AFileThatIsNotAudioFailsAndLocationsOutsideFilesAndWebStreamsAreRefused) {
    const auto notAudio = folder.path / "notes.wav";
    {
        std::FILE* file = std::fopen(notAudio.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("these are not samples", file);
        std::fclose(file);
    }
    std::vector<std::string> logged;
    common::Log::setSink([&logged](common::LogLevel, const std::string& line) { logged.push_back(line); });
    const struct {
        std::filesystem::path file;
        const char* sentence;
    } failing[] = {
        {notAudio, "The audio is damaged or in a form that cannot be played."},
        {folder.path / "gone.wav", "The audio file could not be found or read."},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.file.string());
        failures.clear();
        logged.clear();
        player = makePlayer();
        ASSERT_TRUE(player->setSource(common::String::fromUtf8(c.file.string())));
        player->play();
        ASSERT_TRUE(audiotest::runLoopUntil([&] { return !failures.empty(); }, 5s));
        audiotest::runLoopUntil([] { return false; }, 100ms);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0], c.sentence);
        EXPECT_EQ(readies, 0);
        EXPECT_FALSE(player->playing());
        const bool toldInLog = std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
            const auto at = line.find("playback failed: ");
            return at != std::string::npos && line.size() > at + 17;
        });
        EXPECT_TRUE(toldInLog) << "GStreamer's words go to the log";
    }
    common::Log::setSink(nullptr);

    struct Case {
        const char16_t* location;
        bool accepted;
    };
    for (const Case& c : {Case{u"/tmp/a.mp3", true}, Case{u"https://radio.example/live", true},
                          Case{u"http://radio.example:8000/stream.ogg", true}, Case{u"relative/a.mp3", false},
                          Case{u"file:///etc/passwd", false}, Case{u"ftp://radio.example/a.mp3", false},
                          Case{u"http://evil.example\\@localhost/", false}, Case{u"", false}}) {
        EXPECT_EQ(AudioPlayer::isAcceptedLocation(c.location), c.accepted) << common::String(c.location).toUtf8();
    }
    EXPECT_FALSE(player->setSource(u"file:///etc/passwd"));
    EXPECT_TRUE(player->source().isEmpty());
    EXPECT_FALSE(player->position().has_value());
}

}  // namespace
