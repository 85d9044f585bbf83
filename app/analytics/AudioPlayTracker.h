#pragma once

#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace app {

class AnalyticsManager;

/// Tells the analytics manager when chapter audio starts and how long it played: the play
/// event at the first start, the duration event (whole seconds, start and end) at the stop.
/// The events are those of the chapter last prepared. Main thread only.
class AudioPlayTracker {
public:
    explicit AudioPlayTracker(AnalyticsManager& manager);

    /// Replaces both prepared events; a play being timed reports through the new duration event.
    void setEvents(std::optional<common::AnalyticsEventAudioPlay> playEvent,
                   std::optional<common::AnalyticsEventAudioDuration> durationEvent);
    /// When no start is kept: keeps now and sends the play event.
    void start();
    /// Sends the duration event when a start was kept and at least a second has played.
    void stop();
    std::int64_t getPlayStartTime() const { return mPlayStartTime; }
    const std::optional<common::AnalyticsEventAudioPlay>& getAudioPlayEvent() const { return mPlayEvent; }
    const std::optional<common::AnalyticsEventAudioDuration>& getAudioDurationEvent() const {
        return mDurationEvent;
    }
    std::int64_t currentTimeMillis() const { return now(); }
    /// Sends the prepared play event, when there is one.
    void trackAudioPlay();
    /// Sends the prepared duration event with the seconds, start and end (milliseconds).
    void trackAudioDuration(std::int64_t seconds, std::int64_t start, std::int64_t end);

    /// The clock (milliseconds since the epoch); tests replace it.
    std::function<std::int64_t()> now;

private:
    AnalyticsManager& mManager;
    std::optional<common::AnalyticsEventAudioPlay> mPlayEvent;
    std::optional<common::AnalyticsEventAudioDuration> mDurationEvent;
    std::int64_t mPlayStartTime = 0;
};

}  // namespace app
