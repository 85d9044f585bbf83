// The fake player keeps the players' periodic-report rule, as the real one does: a tick where
// playback has not moved on since the last report says nothing, and a seek, a new item or a new
// observer starts afresh.

#include "platform/audio/FakeAudioPlayer.h"
#include "platform/core/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

class FakeAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setMainQueue(&queue);
        // The position follows the clock while it plays; a stalled clock is playback that
        // does not move on (a sink starved of time).
        player.clock = [this] { return stalledAt ? *stalledAt : queue.now(); };
        ASSERT_TRUE(player.setSource(u"/tmp/kav-fake-tone.wav"));
        queue.runPending();
        player.setPeriodicTimeObserver(200ms, [this](AudioPlayer::Milliseconds at) { reports.push_back(at); });
        player.play();
    }
    void TearDown() override { setMainQueue(nullptr); }

    ManualMainQueue queue;
    FakeAudioPlayer player;
    std::optional<std::chrono::milliseconds> stalledAt;
    std::vector<AudioPlayer::Milliseconds> reports;
};

TEST_F(FakeAudioPlayerTest, ATickWherePlaybackHasNotMovedOnSaysNothing) {
    queue.advance(600ms);
    EXPECT_EQ(reports, (std::vector<AudioPlayer::Milliseconds>{200, 400, 600}));
    stalledAt = queue.now();
    queue.advance(600ms);
    EXPECT_EQ(reports, (std::vector<AudioPlayer::Milliseconds>{200, 400, 600})) << "three ticks at 600 ms";
    stalledAt.reset();
    queue.advance(200ms);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_GT(reports.back(), 600);
}

TEST_F(FakeAudioPlayerTest, ASeekOrANewObserverReportsThePositionAgain) {
    queue.advance(200ms);
    stalledAt = queue.now();
    queue.advance(200ms);
    EXPECT_EQ(reports, (std::vector<AudioPlayer::Milliseconds>{200}));
    player.seek(200, nullptr);
    queue.advance(200ms);
    EXPECT_EQ(reports, (std::vector<AudioPlayer::Milliseconds>{200, 200})) << "a seek starts afresh";
    player.setPeriodicTimeObserver(200ms, [this](AudioPlayer::Milliseconds at) { reports.push_back(at); });
    queue.advance(400ms);
    EXPECT_EQ(reports, (std::vector<AudioPlayer::Milliseconds>{200, 200, 200})) << "so does a new observer, once";
}

}  // namespace
}  // namespace platform
