#pragma once

#include "audio/PlayerDelegate.h"
#include "common/text/String.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaControls.h"
#include "platform/core/MainQueue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace app {

class AudioDownloadItem;

/// The app's one audio player. It owns three platform players: the main player for chapter
/// audio (and clips prepared as download items), the background player for a chapter's
/// looping background track, and the content player for short packaged sounds. It turns a
/// download item into a playable item (packaged, downloaded or streamed), plays, pauses, seeks
/// and sets the speed, answers the desktop's media commands and publishes what is playing, and
/// reports to its delegate (the audio controller).
///
/// Made on first use (sharedInstance); the platform players are made by
/// platform::AudioPlayer::create and the commands go to platform::MediaControls::shared, so
/// tests install fakes of both first. Main thread only; every report reaches the delegate on
/// the main queue.
class Player {
public:
    using FileUrl = std::optional<std::filesystem::path>;
    using SeekCompletion = std::function<void(bool finished)>;
    using Command = platform::MediaControls::Command;
    using CommandStatus = platform::MediaControls::CommandStatus;

    struct Duration {
        std::int64_t minutes = 0;
        std::int64_t seconds = 0;
        std::int64_t totalSeconds = 0;
        friend bool operator==(const Duration&, const Duration&) = default;
    };

    /// The shared player, made on first use.
    static std::shared_ptr<Player> sharedInstance();
    /// Replaces the shared player (the audio controller puts in its tracking player); nullptr
    /// drops it, so that the next use makes a new one (tests).
    static void setSharedInstance(std::shared_ptr<Player> player);
    /// The shared player when one has been made; none otherwise (nothing is made).
    static std::shared_ptr<Player> existingInstance();

    Player();
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // ---- Items (items, sources and copies) ------------------------------------------------------
    /// Prepares and installs a file-based item: the packaged file, or the downloaded one. False
    /// when no file could be installed; then a chapter item (not a background track) is taken
    /// off the main player, so that no earlier chapter plays in its place.
    bool prepareAudioDataSource(const std::shared_ptr<AudioDownloadItem>& item, const std::optional<common::String>& artist,
                                const std::optional<common::String>& title, bool remoteControls = false);
    /// Installs a streamed item; false without an audio source or for an address the player
    /// refuses.
    bool prepareStreamAudioDataSource(const common::String& streamUrl, const std::shared_ptr<AudioDownloadItem>& item,
                                      const std::optional<common::String>& artist,
                                      const std::optional<common::String>& title, bool remoteControls = false);
    /// The chapter's stream address is still asked for: the earlier chapter's item is taken
    /// off the main player meanwhile.
    void awaitStream(const std::shared_ptr<AudioDownloadItem>& item);
    /// The local file of the last chapter item prepared from a file; none after a stream.
    const FileUrl& getFileUrl() const { return lastFileUrl; }

    // ---- Playback control -----------------------------------------------------------------------
    virtual void playItem();
    virtual void pauseItem();
    /// Seeks the main item; before it is ready the position is kept and sought once it is (the
    /// completion is then not called; the delegate's seekToPostProcessing follows instead).
    void seekTo(std::int64_t milliseconds, SeekCompletion completion);
    /// The reader's speed: the setting "audio-speed" when the feature "settings-audio-speed" is
    /// on, else 1.0.
    float getRate() const { return readerSpeed(); }
    /// The same, without a player.
    static float readerSpeed();
    /// The length of the main item in whole seconds; zeros without an item or a known length.
    Duration getDuration() const;
    /// That length times 1000.
    std::int64_t getMSDuration() const;
    /// The length in milliseconds of an audio file on the device, read from the file without
    /// installing it; none when it cannot be read.
    std::optional<std::int64_t> getFileDurationMs(const std::filesystem::path& file) const;
    /// Reports the main player's position once more, as soon as it reaches the time (the start
    /// of the next timing), between the regular 0.2 s reports.
    void reportPositionAt(std::int64_t milliseconds);
    /// The main player's position now; 0 without an item.
    std::int64_t currentPositionMs() const;
    /// While the report asked by reportPositionAt runs: how late a busy main loop ran it, in
    /// milliseconds; 0 for the regular reports and at other times.
    std::int64_t reportLatenessMs() const;

    // ---- Remote commands and now playing ------------------------------------------------------
    /// Enables the four commands (play, pause, previous, next) and sets stateControls.
    void enableCommandCenter(bool enable);
    /// Replaces the published now-playing information.
    void updateNowPlaying();

    // ---- Background and clip players ------------------------------------------------------------
    void setBackgroundVolume(std::int32_t percent);
    void backgroundPlayerPlay();
    void backgroundPlayerPause();
    /// Lowers the background volume by 0.05 every 0.1 s, then pauses; the volume it started
    /// from is put back once paused, so that the next play is heard.
    void backgroundPlayerFade();
    /// Plays a packaged sound on the content player, beside everything else.
    void playAssetAudioFile(const common::String& filename);

    // ---- Copies and conversions -----------------------------------------------------------------
    /// Deletes the file at the URL when there is one; gives the URL back.
    static FileUrl prepareTempAudioFile(const std::filesystem::path& url);
    /// The joined name in the "Audio" folder, after deleting a file there; none without the folder.
    static FileUrl prepareTempAudioFile(const common::String& nameStart, const common::String& nameEnd);
    /// WebM becomes WAV and 3GP becomes M4A (ffmpeg); other files pass unchanged. None when a
    /// conversion did not make its file.
    static FileUrl makeFilePlayable(const std::filesystem::path& url, const common::String& prefix);
    /// Copies a packaged file (not MP3) to the temporary URL and makes it playable; none when
    /// the result is not there.
    static FileUrl getLinkFileUrl(const std::filesystem::path& url, const common::String& filename,
                                  const common::String& prefix);
    /// How long one conversion may run.
    static constexpr std::chrono::seconds ConversionTimeLimit{120};

    // ---- Events (the platform's, and the desktop's audio session) --------------------------------
    void observeValue();
    void playerItemDidPlayToEndTime();
    void playerItemFailedToPlayToEndTime(const common::String& reason);
    /// An audio-session interruption (1: began, 0: ended); the desktop has none of its own.
    void playerInterruptionDetected(int interruptionType);
    /// A route change (2: the old device is gone) whose previous route had headphones or not;
    /// the desktop reports none of its own.
    void playerRouteChangeDetected(int reason, bool previousRouteHadHeadphones);
    void backgroundPlayerItemDidPlayToEndTime();
    void backgroundPlayerItemFailedToPlayToEndTime();

    // ---- Fields ---------------------------------------------------------------------------------
    bool playerReady = false;
    bool isPlaying = false;
    bool backgroundPlaying = false;
    std::int64_t pendingSeekTime = 0;
    inline static const common::String PlayerStatusKey{u"status"};
    std::optional<common::String> stateTitle;
    std::optional<common::String> stateArtist;
    bool stateControls = false;
    FileUrl lastFileUrl;
    std::shared_ptr<AudioDownloadItem> audioDataSource;
    /// The controller; held weakly: the application context keeps both.
    std::weak_ptr<PlayerDelegate> delegate;

    /// The platform players (tests look at them).
    platform::AudioPlayer& mainPlayer() { return *player; }
    platform::AudioPlayer& background() { return *backgroundPlayer; }
    platform::AudioPlayer& content() { return *contentPlayer; }

protected:
    std::shared_ptr<PlayerDelegate> delegateNow() const { return delegate.lock(); }

private:
    /// A position of the main player, to the delegate while playback runs.
    void reportPosition(std::int64_t position);
    void setupCommandCenter();
    void setPlayerUrl(const std::optional<common::String>& location, const std::shared_ptr<AudioDownloadItem>& item);
    void setupPlayerItem(const std::optional<common::String>& location, const std::shared_ptr<AudioDownloadItem>& item);
    FileUrl getAudioFilenameFromLocalStorage(const std::shared_ptr<AudioDownloadItem>& item);
    void updateRate();
    void startStateUpdateTimer();
    void stopStateUpdateTimer();
    void fadeStep();
    /// The item's temporary-copy prefix: "currentbg." for background audio, else "current.".
    static common::String copyPrefix(const AudioDownloadItem& item);

    std::unique_ptr<platform::AudioPlayer> player;
    std::unique_ptr<platform::AudioPlayer> backgroundPlayer;
    std::unique_ptr<platform::AudioPlayer> contentPlayer;
    bool mainItemInstalled = false;
    bool backgroundItemInstalled = false;
    platform::MainQueue::TaskId stateUpdateTimer = 0;
    platform::MainQueue::TaskId rateTimer = 0;
    platform::MainQueue::TaskId fadeTimer = 0;
    /// The volume a fade started from, put back when it ends.
    std::optional<float> volumeBeforeFade;
    /// What the posted tasks and the command handlers hold: the player, until it goes.
    std::shared_ptr<Player*> mSelf;
};

}  // namespace app
