// The audio play tracker under a test clock: roundings, repeated plays, a second start, a stop
// without a start and events replaced while a play is timed, as the analytics manager posts them.
#include "ApplicationCommon/AnalyticsManager.h"
#include "analytics/AudioPlayTracker.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using common::String;

// Drives the tracker through a notification centre and an analytics manager and records what comes
// out at the far end. The fixture replaces the tracker's clock with mClock, so a case moves time
// by adding milliseconds between start() and stop(). Each event the manager posts is copied into
// mPosted in order of arrival, and the helpers pick plays and durations out of it by event name. A
// case calls prepare() before start(), because the tracker sends the events it was last given.
struct Posted {
    String name;
    platform::ValueDictionary properties;
};

class AudioPlayTrackerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the centre exists before the manager that is
    // handed it, and the manager before the tracker.
    AudioPlayTrackerTest() : mManager(mCenter), mTracker(mManager) {
        mTracker.now = [this] { return mClock; };
        mCenter.addObserver(AnalyticsManager::EVENT_NOTIFICATION, [this](const platform::Notification& n) {
            const auto& payload = *n.object->dictionary();
            mPosted.push_back({*payload.at(AnalyticsManager::EVENT_NAME).text(),
                               *payload.at(AnalyticsManager::EVENT_PROPERTIES).dictionary()});
        });
    }
    void prepare(const String& damId) {
        common::AnalyticsEventAudioPlay play;
        play.withAttribute(common::AnalyticsEventBase::KEY_DAMID, damId);
        common::AnalyticsEventAudioDuration duration;
        duration.withAttribute(common::AnalyticsEventBase::KEY_DAMID, damId);
        mTracker.setEvents(play, duration);
    }
    std::vector<std::int64_t> durations() const {
        std::vector<std::int64_t> seconds;
        for (const auto& posted : mPosted)
            if (posted.name == u"wk_audio_duration") seconds.push_back(*posted.properties.at(u"playDuration").integer());
        return seconds;
    }
    std::size_t plays() const {
        return std::count_if(mPosted.begin(), mPosted.end(), [](const Posted& p) { return p.name == u"wk_audio_play"; });
    }

    platform::NotificationCenter mCenter;
    AnalyticsManager mManager;
    AudioPlayTracker mTracker;
    std::int64_t mClock = 1'700'000'000'000;
    std::vector<Posted> mPosted;
};

TEST_F(AudioPlayTrackerTest, PlayTimesRoundToTheNearestSecondWithHalvesUp) {
    prepare(u"ENGWEB");
    // Milliseconds played and seconds expected, with 0 meaning that no duration event is posted.
    // For -3000 the clock goes backwards between start and stop, and that sends no duration
    // either.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {{499, 0}, {500, 1}, {1499, 1}, {1500, 2}, {-3000, 0}};
    std::vector<std::int64_t> expected;
    for (auto [played, seconds] : cases) {
        mTracker.start();
        mClock += played;
        mTracker.stop();
        if (seconds > 0) expected.push_back(seconds);
        EXPECT_EQ(mTracker.getPlayStartTime(), 0) << "every stop ends the timing: " << played;
    }
    EXPECT_EQ(durations(), expected);
    // Every start posts a play, even when its stretch is too short for a duration: five plays here
    // against three durations (1, 1, 2).
    EXPECT_EQ(plays(), cases.size());
}

TEST_F(AudioPlayTrackerTest, ASecondStartIsIgnoredAndAStopWithoutStartSendsNothing) {
    prepare(u"ENGWEB");
    mTracker.stop();
    EXPECT_TRUE(mPosted.empty());
    const std::int64_t first = mClock;
    mTracker.start();
    mClock += 2000;
    // If this start restarted the timing, the duration below would be 1 second instead of 3.
    mTracker.start();
    mClock += 1000;
    mTracker.stop();
    EXPECT_EQ(plays(), 1u);
    EXPECT_EQ(durations(), std::vector<std::int64_t>{3}) << "counted from the first start";
    const auto& event = *mTracker.getAudioDurationEvent();
    EXPECT_EQ(event.getAttribute(u"playStart"), String::number(first));
    EXPECT_EQ(event.getAttribute(u"playEnd"), String::number(first + 3000));
    EXPECT_EQ(event.getAttribute(u"playStart").length(), 13);
    EXPECT_FALSE(mPosted.back().properties.count(u"playStart")) << "the manager posts no start and end";
}

TEST_F(AudioPlayTrackerTest, EventsReplacedDuringAPlayReportThroughTheNewOnes) {
    prepare(u"FIRST");
    mTracker.start();
    mClock += 4000;
    // The play has already gone out for FIRST; the swap leaves the running start time alone, so
    // stop() reports the full 4 seconds, but with SECOND's id.
    prepare(u"SECOND");
    mTracker.stop();
    mTracker.start();
    mClock += 2000;
    mTracker.stop();
    ASSERT_EQ(mPosted.size(), 4u);
    EXPECT_EQ(*mPosted[0].properties.at(u"damId").text(), u"FIRST");
    EXPECT_EQ(*mPosted[1].properties.at(u"damId").text(), u"SECOND");
    EXPECT_EQ(durations(), (std::vector<std::int64_t>{4, 2})) << "each stretch for its own";
    // Without prepared events the timing still runs and nothing is sent.
    mTracker.setEvents(std::nullopt, std::nullopt);
    mTracker.start();
    mClock += 5000;
    mTracker.stop();
    EXPECT_EQ(mPosted.size(), 4u);
}

}  // namespace
}  // namespace app
