#pragma once

#include "platform/audio/AudioPlayer.h"
#include "platform/core/MainQueue.h"

#include <chrono>
#include <memory>

// GStreamer's element type, named here without its headers.
struct _GstElement;

namespace platform {

/// The audio player over GStreamer: one playbin that plays audio only, with a time-stretching
/// filter (scaletempo) so that a change of speed, made by a seek at the new rate, keeps the
/// pitch. A local file's length is read when it is installed (GstDiscoverer), so it is known
/// at once; a stream's once it has started.
///
/// The audio sink is the platform's default, or, when the environment variable
/// KAV_AUDIO_SINK is "fake", a fake sink kept in step with the clock (tests and machines
/// without sound: the item plays in real time, silently).
///
/// The bus is read on GStreamer's own threads and every message is re-posted to the main
/// queue; posts for an item replaced in the meantime are dropped. A failure is told to the
/// reader in a sentence of its kind (the file cannot be read, the audio cannot be decoded, a
/// decoder is missing); GStreamer's own words go to the log.
class GstAudioPlayer : public AudioPlayer {
public:
    GstAudioPlayer();
    ~GstAudioPlayer() override;
    GstAudioPlayer(const GstAudioPlayer&) = delete;
    GstAudioPlayer& operator=(const GstAudioPlayer&) = delete;

    /// Whether GStreamer and its playbin can be used here; the reason is logged once otherwise.
    static bool available();
    /// The length of a local file as GStreamer reads it; none when it cannot be read in time.
    static std::optional<Milliseconds> discoverDuration(const common::String& path);

    bool setSource(const common::String& location) override;
    const common::String& source() const override { return mSource; }
    void setEvents(Events events) override { mEvents = std::move(events); }
    void play() override;
    void pause() override;
    bool playing() const override { return mPlaying; }
    void seek(Milliseconds position, SeekCompletion completion) override;
    void setRate(float rate) override;
    float rate() const override { return mRate; }
    bool canChangeRate() const override;
    void setVolume(float volume) override;
    float volume() const override { return mVolume; }
    std::optional<Milliseconds> position() const override;
    std::optional<Milliseconds> duration() const override;
    std::optional<Milliseconds> fileDuration(const common::String& path) const override { return discoverDuration(path); }
    void setPeriodicTimeObserver(std::chrono::milliseconds interval, PositionReport report) override;
    void setBoundaryTimeObserver(Milliseconds time, PositionReport report) override;
    std::chrono::milliseconds boundaryLateness() const override { return mBoundaryLateness; }

    /// Kinds of bus message that reach the main queue.
    enum class Message { AsyncDone, EndOfStream, Error, DurationChanged };
    /// What an error message says went wrong: the item could not be found or read, its audio
    /// could not be decoded, no decoder for it is installed, or anything else.
    enum class Failure { Unreadable, Undecodable, NoDecoder, Other };
    /// What the bus handler shares with the player (defined in the source).
    struct Shared;
    /// A bus message of the installed item, on the main queue; an error's text is GStreamer's.
    void onMessage(Message message, const common::String& text, Failure failure = Failure::Other);
    /// What a reader is told of a failure of a local file or of a web stream.
    static common::String readerSentence(Failure failure, bool local);

private:
    void onAsyncDone();
    bool startSeek(Milliseconds position);
    void startTicks();
    void stopTicks();
    void scheduleBoundary();
    void cancelBoundary();
    void dropBoundary();
    /// Hands the waiting boundary report the position, its lateness told while it runs.
    void reportBoundary(Milliseconds reached, std::chrono::milliseconds late);
    void completeSeek(bool finished);

    std::shared_ptr<Shared> mShared;
    ::_GstElement* mPipeline = nullptr;
    common::String mSource{u""};
    Events mEvents;
    bool mPlaying = false;
    bool mReady = false;
    bool mFailed = false;
    /// A seek (of the app, or of a change of speed) waits for the pipeline to settle.
    bool mSeeking = false;
    Milliseconds mSeekTarget = 0;
    SeekCompletion mSeekCompletion;
    /// A seek asked for before the item was ready.
    std::optional<std::pair<Milliseconds, SeekCompletion>> mHeldSeek;
    float mRate = 1.0f;
    float mVolume = 1.0f;
    std::optional<Milliseconds> mDuration;
    mutable Milliseconds mLastPosition = 0;
    std::chrono::milliseconds mInterval{0};
    PositionReport mPeriodic;
    /// The position the periodic report gave last: a tick while playback has not moved on (its
    /// sink starved of time, say) reports nothing.
    std::optional<Milliseconds> mLastPeriodic;
    MainQueue::TaskId mTickTask = 0;
    std::optional<Milliseconds> mBoundaryTime;
    PositionReport mBoundary;
    MainQueue::TaskId mBoundaryTask = 0;
    int mBoundaryRetries = 0;
    /// When the waiting boundary task was asked to run, and how late it ran while it reports.
    std::chrono::steady_clock::time_point mBoundaryDue;
    std::chrono::milliseconds mBoundaryLateness{0};
};

}  // namespace platform
