#include "platform/audio/FakeAudioPlayer.h"

#include <algorithm>
#include <cmath>

namespace platform {

using namespace std::chrono;

FakeAudioPlayer::FakeAudioPlayer()
    : clock([] { return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()); }) {}

FakeAudioPlayer::~FakeAudioPlayer() {
    *mAlive = false;
    unschedule();
}

milliseconds FakeAudioPlayer::now() const { return clock(); }

void FakeAudioPlayer::postEvent(std::function<void()> call) {
    std::weak_ptr<bool> alive = mAlive;
    const std::uint64_t generation = mGeneration;
    mainQueue().post([this, alive, generation, call = std::move(call)] {
        auto live = alive.lock();
        if (!live || !*live || generation != mGeneration) return;
        call();
    });
}

bool FakeAudioPlayer::setSource(const common::String& location) {
    unschedule();
    ++mGeneration;
    mPlaying = false;
    mReady = false;
    mBase = 0;
    mLastPeriodic.reset();
    mBoundary = nullptr;
    mBoundaryTime.reset();
    for (auto& held : mHeldSeeks) {
        if (held.second) postEvent([done = held.second] { done(false); });
    }
    mHeldSeeks.clear();
    if (location.isEmpty() || !isAcceptedLocation(location)) {
        mSource = u"";
        return location.isEmpty();
    }
    mSource = location;
    sources.push_back(location);
    if (autoReady) postEvent([this] { becomeReady(); });
    return true;
}

void FakeAudioPlayer::becomeReady() {
    if (mSource.isEmpty() || mReady) return;
    mReady = true;
    auto held = std::move(mHeldSeeks);
    mHeldSeeks.clear();
    for (auto& [position, completion] : held) seek(position, std::move(completion));
    if (mEvents.ready) mEvents.ready();
    if (mPlaying) {
        schedule();
        if (!mTickTask) scheduleTick();
    }
}

void FakeAudioPlayer::fail(const common::String& reason) {
    settle();
    mPlaying = false;
    unschedule();
    if (mEvents.failed) mEvents.failed(reason);
}

void FakeAudioPlayer::finish() {
    if (auto length = duration()) mBase = *length;
    mPlaying = false;
    unschedule();
    if (mEvents.ended) mEvents.ended();
}

void FakeAudioPlayer::play() {
    ++plays;
    if (mSource.isEmpty()) return;
    settle();
    const bool wasPlaying = mPlaying;
    mPlaying = true;
    if (!mReady) return;
    schedule();
    if (!wasPlaying || !mTickTask) scheduleTick();
}

void FakeAudioPlayer::pause() {
    ++pauses;
    settle();
    mPlaying = false;
    mBoundary = nullptr;
    mBoundaryTime.reset();
    unschedule();
}

void FakeAudioPlayer::seek(Milliseconds position, SeekCompletion completion) {
    seeks.push_back(position);
    if (mSource.isEmpty()) {
        if (completion) postEvent([completion] { completion(false); });
        return;
    }
    mLastPeriodic.reset();
    if (!mReady) {
        mHeldSeeks.emplace_back(position, std::move(completion));
        return;
    }
    settle();
    const auto length = duration();
    mBase = std::clamp<Milliseconds>(position, 0, length ? *length : position);
    mBoundary = nullptr;
    mBoundaryTime.reset();
    if (mPlaying) schedule();
    if (completion) postEvent([completion] { completion(true); });
}

void FakeAudioPlayer::setRate(float rate) {
    rates.push_back(rate);
    settle();
    mRate = rate > 0 ? rate : 1.0f;
    if (mPlaying && mReady) schedule();
}

bool FakeAudioPlayer::canChangeRate() const { return !mSource.isEmpty() && isLocalLocation(mSource); }

std::optional<AudioPlayer::Milliseconds> FakeAudioPlayer::position() const {
    if (mSource.isEmpty()) return std::nullopt;
    Milliseconds position = mBase;
    if (mPlaying && mReady) {
        position += static_cast<Milliseconds>(std::floor(static_cast<double>((now() - mSince).count()) * mRate));
    }
    if (const auto length = duration()) position = std::min(position, *length);
    return position;
}

std::optional<AudioPlayer::Milliseconds> FakeAudioPlayer::duration() const {
    if (mSource.isEmpty()) return std::nullopt;
    return fileDuration(mSource);
}

std::optional<AudioPlayer::Milliseconds> FakeAudioPlayer::fileDuration(const common::String& path) const {
    const auto listed = durations.find(path);
    if (listed != durations.end()) return listed->second;
    if (!isLocalLocation(path)) return std::nullopt;
    return defaultDuration;
}

void FakeAudioPlayer::setPeriodicTimeObserver(milliseconds interval, PositionReport report) {
    if (mTickTask) mainQueue().cancel(mTickTask);
    mTickTask = 0;
    mInterval = interval;
    mPeriodic = std::move(report);
    mLastPeriodic.reset();
    if (mPlaying && mReady) scheduleTick();
}

void FakeAudioPlayer::setBoundaryTimeObserver(Milliseconds time, PositionReport report) {
    // Asked again for the same time while it waits: the waiting report stays.
    if (mBoundaryTask && mBoundaryTime == time) {
        mBoundary = std::move(report);
        return;
    }
    if (mBoundaryTask) mainQueue().cancel(mBoundaryTask);
    mBoundaryTask = 0;
    mBoundaryTime = time;
    mBoundary = std::move(report);
    if (mPlaying && mReady) scheduleBoundary();
}

void FakeAudioPlayer::settle() {
    if (auto reached = position()) mBase = *reached;
    mSince = now();
}

void FakeAudioPlayer::unschedule() {
    for (MainQueue::TaskId* id : {&mEndTask, &mTickTask, &mBoundaryTask}) {
        if (*id) mainQueue().cancel(*id);
        *id = 0;
    }
}

std::chrono::milliseconds FakeAudioPlayer::wallDelay(Milliseconds mediaTime) const {
    return milliseconds(static_cast<std::int64_t>(std::ceil(static_cast<double>(mediaTime) / mRate)));
}

void FakeAudioPlayer::scheduleBoundary() {
    if (mBoundaryTask) mainQueue().cancel(mBoundaryTask);
    mBoundaryTask = 0;
    if (!mBoundary || !mBoundaryTime) return;
    const Milliseconds now = position().value_or(0);
    if (*mBoundaryTime < now) return;
    std::weak_ptr<bool> alive = mAlive;
    mBoundaryTask = mainQueue().postDelayed(wallDelay(*mBoundaryTime - now), [this, alive] {
        auto live = alive.lock();
        if (!live || !*live) return;
        mBoundaryTask = 0;
        auto report = std::move(mBoundary);
        mBoundary = nullptr;
        mBoundaryTime.reset();
        if (report && mPlaying) report(position().value_or(0));
    });
}

void FakeAudioPlayer::scheduleTick() {
    if (!mPeriodic || mInterval.count() <= 0) return;
    std::weak_ptr<bool> alive = mAlive;
    mTickTask = mainQueue().postDelayed(mInterval, [this, alive] {
        auto live = alive.lock();
        if (!live || !*live) return;
        mTickTask = 0;
        if (!mPlaying) return;
        scheduleTick();
        // As the real player: a tick where playback has not moved on since the last report says nothing.
        const Milliseconds at = position().value_or(0);
        if (!mPeriodic || mLastPeriodic == at) return;
        mLastPeriodic = at;
        mPeriodic(at);
    });
}

void FakeAudioPlayer::schedule() {
    if (mEndTask) mainQueue().cancel(mEndTask);
    mEndTask = 0;
    settle();
    std::weak_ptr<bool> alive = mAlive;
    if (const auto length = duration()) {
        mEndTask = mainQueue().postDelayed(wallDelay(std::max<Milliseconds>(0, *length - mBase)), [this, alive] {
            auto live = alive.lock();
            if (!live || !*live) return;
            mEndTask = 0;
            finish();
        });
    }
    scheduleBoundary();
}

struct FakeAudioPlayer::Install::Live {
    std::vector<FakeAudioPlayer*>* made;
};

FakeAudioPlayer::Install::Install(std::function<void(FakeAudioPlayer&)> setUp)
    : mLive(std::make_shared<Live>(Live{&made})) {
    std::weak_ptr<Live> live = mLive;
    AudioPlayer::setFactory([live, setUp = std::move(setUp)]() -> std::unique_ptr<AudioPlayer> {
        auto fake = std::make_unique<FakeAudioPlayer>();
        if (setUp) setUp(*fake);
        if (auto installed = live.lock()) installed->made->push_back(fake.get());
        return fake;
    });
}

FakeAudioPlayer::Install::~Install() { AudioPlayer::setFactory({}); }

}  // namespace platform
