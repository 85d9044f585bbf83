#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace app {

class AudioDownloadItem;

/// What the shared player reports to its one delegate (the audio controller), on the main
/// queue. The six events of the player's model come first, in their order. Two more follow: a
/// failure, reported apart from an end, so that a file that cannot be played is not taken for a
/// chapter that has been heard; and a play or pause the desktop commanded, so that the reading
/// screen and the highlight follow it as they follow its own buttons.
class PlayerDelegate {
public:
    virtual ~PlayerDelegate() = default;

    /// The main item played to its end; with the download item it was made from, or none.
    virtual void audioCompletedPlaying(const std::shared_ptr<AudioDownloadItem>& downloadItem) = 0;
    /// The main player's position, every 0.2 s while it plays.
    virtual void audioTimeUpdate(std::int64_t positionMs) = 0;
    /// A seek held back until the player was ready has completed.
    virtual void seekToPostProcessing(bool finished) = 0;
    /// An interruption began, or the headphones were unplugged.
    virtual void audioInterrupted() = 0;
    /// The desktop's previous and next track commands.
    virtual void previousTrack() = 0;
    virtual void nextTrack() = 0;
    /// The main item could not be played, or stopped playing; with the platform's reason.
    virtual void audioFailedPlaying(const std::shared_ptr<AudioDownloadItem>& downloadItem,
                                    const common::String& reason) = 0;
    /// The desktop's play (true) or pause (false) command has started or paused the main player.
    virtual void remotePlaybackChanged(bool playing) = 0;
};

}  // namespace app
