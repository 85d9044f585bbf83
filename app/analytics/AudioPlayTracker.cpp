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

void AudioPlayTracker::start() {
    if (mPlayStartTime != 0) return;
    mPlayStartTime = now();
    if (mPlayEvent) mManager.onAudioPlay(*mPlayEvent);
}

void AudioPlayTracker::stop() {
    if (mPlayStartTime == 0) return;
    const std::int64_t end = now();
    const std::int64_t seconds = (end - mPlayStartTime + 500) / 1000;
    const std::int64_t startTime = mPlayStartTime;
    mPlayStartTime = 0;
    if (seconds <= 0 || !mDurationEvent) return;
    common::AnalyticsEventAudioDuration event = *mDurationEvent;
    event.withMetric(common::AnalyticsEventAudioDuration::KEY_PLAY_DURATION,
                     static_cast<std::int32_t>(std::min<std::int64_t>(seconds, INT32_MAX)));
    event.withAttribute(common::AnalyticsEventAudioDuration::KEY_PLAY_START, common::String::number(startTime));
    event.withAttribute(common::AnalyticsEventAudioDuration::KEY_PLAY_END, common::String::number(end));
    mManager.onAudioDuration(event);
}

}  // namespace app
