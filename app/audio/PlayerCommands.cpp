// The desktop's media commands and what the shared player publishes as playing.

#include "audio/Player.h"

namespace app {

namespace {

constexpr std::chrono::milliseconds kNowPlayingRefresh{500};

}  // namespace

// The handlers capture a weak handle and not the player, because the shared controls keep them and
// may call them later. Play and Pause act on the player first and then tell the delegate; the two
// track commands go to the delegate alone.
void Player::setupCommandCenter() {
    auto& controls = platform::MediaControls::shared();
    std::weak_ptr<Player*> self = mSelf;
    // Each handler answers "failed" once its player has gone (a replaced shared player).
    controls.addHandler(Command::Play, [self] {
        auto live = self.lock();
        // A Play that arrives during playback fails here, so playItem does not run twice and the
        // delegate hears only of real changes. Pause has the mirrored check.
        if (!live || (*live)->isPlaying) return CommandStatus::CommandFailed;
        (*live)->playItem();
        if (auto delegate = (*live)->delegateNow()) delegate->remotePlaybackChanged(true);
        return CommandStatus::Success;
    });
    controls.addHandler(Command::Pause, [self] {
        auto live = self.lock();
        if (!live || !(*live)->isPlaying) return CommandStatus::CommandFailed;
        (*live)->pauseItem();
        if (auto delegate = (*live)->delegateNow()) delegate->remotePlaybackChanged(false);
        return CommandStatus::Success;
    });
    controls.addHandler(Command::PreviousTrack, [self] {
        auto live = self.lock();
        // The player does not choose tracks itself, so without a delegate the command fails.
        auto delegate = live ? (*live)->delegateNow() : nullptr;
        if (!delegate) return CommandStatus::CommandFailed;
        delegate->previousTrack();
        return CommandStatus::Success;
    });
    controls.addHandler(Command::NextTrack, [self] {
        auto live = self.lock();
        auto delegate = live ? (*live)->delegateNow() : nullptr;
        if (!delegate) return CommandStatus::CommandFailed;
        delegate->nextTrack();
        return CommandStatus::Success;
    });
}

void Player::enableCommandCenter(bool enable) {
    auto& controls = platform::MediaControls::shared();
    for (Command command : {Command::Play, Command::Pause, Command::PreviousTrack, Command::NextTrack}) {
        controls.setEnabled(command, enable);
    }
    // playItem and pauseItem read this flag to decide whether to publish the playing state and run
    // the refresh timer.
    stateControls = enable;
}

void Player::updateNowPlaying() {
    platform::MediaControls::NowPlaying info;
    info.title = stateTitle;
    info.artist = stateArtist;
    if (!player->source().isEmpty()) {
        // Milliseconds become seconds with the fraction kept: 83500 gives 83.5. An unknown
        // position or length counts as 0.
        info.elapsedSeconds = static_cast<double>(player->position().value_or(0)) / 1000.0;
        info.durationSeconds = static_cast<double>(player->duration().value_or(0)) / 1000.0;
    }
    info.rate = player->rate();
    platform::MediaControls::shared().setNowPlaying(info);
}

void Player::startStateUpdateTimer() {
    // Stopping first keeps a single chain of timers when playItem runs again during playback.
    stopStateUpdateTimer();
    std::weak_ptr<Player*> self = mSelf;
    stateUpdateTimer = platform::mainQueue().postDelayed(kNowPlayingRefresh, [self] {
        auto live = self.lock();
        if (!live) return;
        Player& me = **live;
        // This timer has already fired, so its id is cleared before the restart, which would
        // otherwise cancel it. Each run posts the next one, until stopStateUpdateTimer breaks the
        // chain.
        me.stateUpdateTimer = 0;
        me.startStateUpdateTimer();
        me.updateNowPlaying();
    });
}

void Player::stopStateUpdateTimer() {
    if (stateUpdateTimer) platform::mainQueue().cancel(stateUpdateTimer);
    stateUpdateTimer = 0;
}

}  // namespace app
