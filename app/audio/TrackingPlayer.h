#pragma once

#include "analytics/AudioPlayTracker.h"
#include "audio/Player.h"

#include <memory>

namespace app {

/// The player that tells an AudioPlayTracker when playback starts and stops, for analytics;
/// the audio controller puts it in place of the shared player when analytics is on. Remote
/// commands reach these overrides too.
class TrackingPlayer : public Player {
public:
    TrackingPlayer() = default;

    void setTracker(std::shared_ptr<AudioPlayTracker> tracker) { mTracker = std::move(tracker); }
    /// The tracker; none when none was set.
    const std::shared_ptr<AudioPlayTracker>& getTracker() const { return mTracker; }

    void playItem() override {
        if (mTracker) mTracker->start();
        Player::playItem();
    }
    void pauseItem() override {
        if (mTracker) mTracker->stop();
        Player::pauseItem();
    }

private:
    std::shared_ptr<AudioPlayTracker> mTracker;
};

}  // namespace app
