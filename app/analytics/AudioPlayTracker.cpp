#include "analytics/AudioPlayTracker.h"

#include "ApplicationCommon/AnalyticsManager.h"

namespace app {

AudioPlayTracker::AudioPlayTracker(AnalyticsManager& manager)
    : now([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
              .count();
      }),
      mManager(manager) {}

void AudioPlayTracker::setEvents(std::optional<common::AnalyticsEventAudioPlay> playEvent,
                                 std::optional<common::AnalyticsEventAudioDuration> durationEvent) {
    mPlayEvent = std::move(playEvent);
    mDurationEvent = std::move(durationEvent);
}

void AudioPlayTracker::start() {
    if (mPlayStartTime != 0) return;
    mPlayStartTime = currentTimeMillis();
    trackAudioPlay();
}

void AudioPlayTracker::stop() {
    const std::int64_t end = currentTimeMillis();
    const std::int64_t start = mPlayStartTime;
    const std::int64_t seconds = start != 0 ? (end - start + 500) / 1000 : 0;
    mPlayStartTime = 0;
    if (seconds > 0) trackAudioDuration(seconds, start, end);
}

void AudioPlayTracker::trackAudioPlay() {
    if (mPlayEvent) mManager.onAudioPlay(*mPlayEvent);
}

void AudioPlayTracker::trackAudioDuration(std::int64_t seconds, std::int64_t start, std::int64_t end) {
    if (!mDurationEvent) return;
    // The prepared event serves every report of the chapter: each report overwrites the last.
    mDurationEvent->withMetric(common::AnalyticsEventAudioDuration::KEY_PLAY_DURATION,
                               static_cast<std::int32_t>(std::min<std::int64_t>(seconds, INT32_MAX)));
    mDurationEvent->withAttribute(common::AnalyticsEventAudioDuration::KEY_PLAY_START, common::String::number(start));
    mDurationEvent->withAttribute(common::AnalyticsEventAudioDuration::KEY_PLAY_END, common::String::number(end));
    mManager.onAudioDuration(*mDurationEvent);
}

}  // namespace app
