#pragma once

#include "platform/audio/AudioPlayer.h"
#include "platform/core/MainQueue.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

/// An audio player without sound, for tests. Its position follows a clock while it plays
/// (the test points `clock` at its virtual main-queue clock), and everything it reports goes
/// through the main queue's posts and delayed tasks, as the real player's reports do: the ready
/// event after an item is installed, the periodic reports (none at a tick where the position has
/// not moved since the last) and boundary reports, the end when the position reaches the item's
/// length. The test can also make an item fail or finish, and
/// reads what the app asked for.
class FakeAudioPlayer : public AudioPlayer {
public:
    FakeAudioPlayer();
    ~FakeAudioPlayer() override;

    // ---- What the test sets -------------------------------------------------------------------
    /// The time the position follows; the steady clock unless replaced.
    std::function<std::chrono::milliseconds()> clock;
    /// Lengths by location; other items last `defaultDuration`. A stream (web address) has no
    /// length unless it is listed here.
    std::map<common::String, Milliseconds> durations;
    Milliseconds defaultDuration = 60000;
    /// Whether an installed item reports ready by itself (on the next main-queue run).
    bool autoReady = true;

    // ---- What the test does -------------------------------------------------------------------
    /// The item reports ready (when autoReady is off).
    void becomeReady();
    /// The item fails with the reason.
    void fail(const common::String& reason);
    /// The item plays to its end now.
    void finish();

    // ---- What the app asked for ---------------------------------------------------------------
    std::vector<common::String> sources;
    int plays = 0;
    int pauses = 0;
    std::vector<Milliseconds> seeks;
    std::vector<float> rates;
    bool ready() const { return mReady; }

    // ---- AudioPlayer ----------------------------------------------------------------------------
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
    void setVolume(float volume) override { mVolume = volume; }
    float volume() const override { return mVolume; }
    std::optional<Milliseconds> position() const override;
    std::optional<Milliseconds> duration() const override;
    /// The listed length, else `defaultDuration` for a local path.
    std::optional<Milliseconds> fileDuration(const common::String& path) const override;
    void setPeriodicTimeObserver(std::chrono::milliseconds interval, PositionReport report) override;
    void setBoundaryTimeObserver(Milliseconds time, PositionReport report) override;

    /// Makes every new AudioPlayer a fake and lists them in `made`, in order of creation; the
    /// destructor puts the real kind back. The fakes belong to whoever created them.
    class Install {
    public:
        explicit Install(std::function<void(FakeAudioPlayer&)> setUp = {});
        ~Install();
        Install(const Install&) = delete;
        Install& operator=(const Install&) = delete;
        std::vector<FakeAudioPlayer*> made;

    private:
        struct Live;
        std::shared_ptr<Live> mLive;
    };

private:
    /// The clock's now.
    std::chrono::milliseconds now() const;
    /// Keeps the position reached, for a change of speed or a pause.
    void settle();
    /// Reschedules the end and the boundary while playing (the ticks keep their pace).
    void schedule();
    void scheduleBoundary();
    std::chrono::milliseconds wallDelay(Milliseconds mediaTime) const;
    void unschedule();
    void scheduleTick();
    void postEvent(std::function<void()> call);

    common::String mSource;
    Events mEvents;
    bool mReady = false;
    bool mPlaying = false;
    float mRate = 1.0f;
    float mVolume = 1.0f;
    Milliseconds mBase = 0;
    std::chrono::milliseconds mSince{0};
    std::chrono::milliseconds mInterval{0};
    PositionReport mPeriodic;
    /// The position the periodic report gave last.
    std::optional<Milliseconds> mLastPeriodic;
    std::optional<Milliseconds> mBoundaryTime;
    PositionReport mBoundary;
    std::vector<std::pair<Milliseconds, SeekCompletion>> mHeldSeeks;
    MainQueue::TaskId mEndTask = 0;
    MainQueue::TaskId mTickTask = 0;
    MainQueue::TaskId mBoundaryTask = 0;
    /// Bumped by each new item: posted reports of an earlier item are dropped.
    std::uint64_t mGeneration = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace platform
