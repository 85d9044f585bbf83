// The reading screen's audio bar controls: play and pause, sections, repeat, speed and the
// sleep timer; and the seeks, the 10-second skips and the position slider's release, which take
// the position from the slider (the fraction the bar shows), pause, then seek (the audio
// controller resumes afterwards when audio was playing).

#include "reading/ReadingAudioControls.h"

#include "reading/RizezivorViewController.h"

#include "audio/AudioManager.h"
#include "audio/RizezivorAudioTimerSetting.h"
#include "books/Book.h"
#include "context/Constants.h"
#include "context/RizezivorSettings.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

// The sleep timer counts ticks, not clock time: each tick takes one from secondsRemaining, so this
// must stay one second. The next tick is queued only when the last has run, so late ticks lengthen
// the countdown a little.
constexpr std::chrono::seconds kAudioTimerTick{1};

}  // namespace

ReadingAudioControls::ReadingAudioControls(RizezivorViewController& screen) : mScreen(screen) {}

ReadingAudioControls::~ReadingAudioControls() = default;

void ReadingAudioControls::performAudioAction(ReadingScreenAudioBar::Action action) {
    using Action = ReadingScreenAudioBar::Action;
    // The check is made here only: the methods called below do not repeat it, so a caller that
    // goes to them directly acts even when the chapter has no audio or the bar is disabled.
    if (!mScreen.mCurrentChapterHasAudio || !mScreen.mAudioBar.enabled) return;
    switch (action) {
        case Action::PlayPause:
            if (mScreen.getAudioManager().audioIsPlaying()) {
                audioPausePressed();
            } else {
                audioPlayPressed();
            }
            return;
        case Action::PreviousSection:
            mScreen.getAudioManager().movePlayerPositionInChapter(Constants::AudioBackSection);
            return;
        case Action::NextSection:
            mScreen.getAudioManager().movePlayerPositionInChapter(Constants::AudioForwardSection);
            return;
        case Action::Repeat:
            btnRepeatAudioPressed();
            return;
        case Action::Slower:
            audioSpeedStep(-1);
            return;
        case Action::Faster:
            audioSpeedStep(1);
            return;
        case Action::Timer:
            audioTimerPressed();
            return;
        case Action::Back10:
            btnRewind10Pressed();
            return;
        case Action::Forward10:
            btnForward10Pressed();
            return;
    }
}

void ReadingAudioControls::audioPlayPressed() {
    AudioManager& audio = mScreen.getAudioManager();
    if (!mScreen.audioOn()) mScreen.turnAudioOn();
    audio.setPlayingAudioClip(false);
    audio.setWasPlaying(true);
    audio.playPressed();
}

// Leaves wasPlaying false, which sets this pause apart from the passing one in seekChapterAudio,
// where the flag records whether audio was playing. The end of the sleep timer goes through the
// same steps.
void ReadingAudioControls::audioPausePressed() {
    AudioManager& audio = mScreen.getAudioManager();
    audio.pausePressed = true;
    audio.setWasPlaying(false);
    mScreen.pauseAllAudio();
}

void ReadingAudioControls::btnRepeatAudioPressed() {
    auto ctx = mScreen.context();
    if (!ctx || !ctx->getLibrary()) return;
    const auto mode = mScreen.mRepeatButtonModel.getNextAvailableRepeatMode(mScreen.mRepeatButtonModel.getRepeatMode());
    mScreen.mRepeatButtonModel.setRepeatMode(mode);
    ctx->getConfig().setAudioRepeatMode(mode);
    mScreen.mRepeatHint.show(mode);
    // The selection repeated is the verse playing now, until the reader selects another.
    if (mode == rizezivor::AudioRepeatMode::REPEAT_SELECTION) {
        auto current = mScreen.book();
        const common::String verse = current ? current->getCurrentVerse_currentTiming(mScreen.getAudioManager().getCurrentTiming())
                                             : common::String(u"");
        // The selection is replaced only when the playing verse is known and lies outside the
        // present one; a selection that already covers it is kept whole. The new object starts
        // empty, so verses chosen earlier do not stay in the repeat.
        if (!verse.isEmpty() &&
            !(mScreen.mSelectedTextItemsForAudioRepeat && mScreen.mSelectedTextItemsForAudioRepeat->isVerseRangeSelected(verse))) {
            mScreen.mSelectedTextItemsForAudioRepeat = std::make_shared<rizezivor::SelectedTextItems>();
            mScreen.mSelectedTextItemsForAudioRepeat->add(verse);
        }
    }
    mScreen.updateAudioToolBar(!mScreen.getAudioManager().audioIsPlaying());
}

void ReadingAudioControls::audioSpeedStep(int steps) {
    auto ctx = mScreen.context();
    if (!ctx || !ctx->getLibrary()) return;
    auto setting = ctx->getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_AUDIO_SPEED);
    if (!setting) return;
    const float speed = ReadingScreenAudioBar::stepSpeed(Player::readerSpeed(), steps);
    char text[16];
    // %g drops trailing zeros and the noise of the float: 1.0f is written as 1, and 0.8f, which
    // widens to about 0.8000000119, as 0.8. With six significant digits the longest result still
    // fits the 16 bytes.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(speed));
    setting->setValue(common::String::fromUtf8(text), false);
    mScreen.getAudioManager().speedSelected();
    mScreen.updateAudioToolBar(!mScreen.getAudioManager().audioIsPlaying());
}

RizezivorAudioTimerSetting& ReadingAudioControls::audioTimerSetting() {
    if (!mAudioTimerSetting) mAudioTimerSetting = std::make_shared<RizezivorAudioTimerSetting>();
    return *mAudioTimerSetting;
}

void ReadingAudioControls::audioTimerPressed() {
    RizezivorAudioTimerSetting& timer = audioTimerSetting();
    timer.setValue(RizezivorAudioTimerSetting::nextValue(timer.getValue()), false);
    audioTimeoutSelected();
}

void ReadingAudioControls::audioTimeoutSelected() {
    RizezivorAudioTimerSetting& timer = audioTimerSetting();
    KAV_LOG_INFO("Timer: " + timer.getValue().toUtf8());
    // Any countdown under way ends first; without this a second chain of ticks would run beside it
    // and take two from the count each second.
    stopAudioTimer();
    timer.secondsRemaining = 0;
    // strtol gives 0 for text with no leading number, which leaves the timer off with its count at
    // 0. A value of 15 gives 15 * 60 = 900 seconds.
    const long minutes = std::strtol(timer.getValue().toUtf8().c_str(), nullptr, 10);
    if (minutes > 0) {
        timer.secondsRemaining = minutes * 60;
        // The task holds the screen weakly and reaches the controls through it, so a tick still
        // queued when the screen goes does nothing and does not keep it alive.
        std::weak_ptr<RizezivorViewController> weak = mScreen.weakSelf();
        mAudioTimerTask = platform::mainQueue().postDelayed(kAudioTimerTick, [weak] {
            if (auto screen = weak.lock()) screen->audioControls().audioTimerTick();
        });
    }
    mScreen.updateAudioToolBar(!mScreen.getAudioManager().audioIsPlaying());
}

void ReadingAudioControls::audioTimerTick() {
    // The task that called this has run, so its id is dropped first; stopAudioTimer would
    // otherwise try to cancel a finished task.
    mAudioTimerTask = 0;
    RizezivorAudioTimerSetting& timer = audioTimerSetting();
    timer.secondsRemaining -= 1;
    platform::NotificationCenter::defaultCenter().post(AudioTimerMarkerNotification);
    // For one minute the count starts at 60 and the sixtieth tick brings it to 0. That tick has
    // posted its notification as well, but it queues the pause instead of another tick, and so
    // ends the chain.
    if (timer.secondsRemaining < 1) {
        timer.secondsRemaining = 0;
        std::weak_ptr<RizezivorViewController> weak = mScreen.weakSelf();
        platform::mainQueue().post([weak] {
            auto screen = weak.lock();
            if (!screen) return;
            screen->getAudioManager().pausePressed = true;
            screen->getAudioManager().setWasPlaying(false);
            screen->pauseAllAudio();
        });
        return;
    }
    std::weak_ptr<RizezivorViewController> weak = mScreen.weakSelf();
    mAudioTimerTask = platform::mainQueue().postDelayed(kAudioTimerTick, [weak] {
        if (auto screen = weak.lock()) screen->audioControls().audioTimerTick();
    });
    mScreen.refreshAudioBar();
    mScreen.updateAudioBarView();
    mScreen.reportAudioBar();
}

// Can be called with no timer running, as 0 stands for no task. The count in the setting is left
// as it is; audioTimeoutSelected clears it itself.
void ReadingAudioControls::stopAudioTimer() {
    if (mAudioTimerTask) platform::mainQueue().cancel(mAudioTimerTask);
    mAudioTimerTask = 0;
}

void ReadingAudioControls::seekChapterAudio(std::int64_t seconds) {
    AudioManager& audio = mScreen.getAudioManager();
    // Recorded before the pause: afterwards the audio would no longer count as playing, and the
    // flag would be false after every seek.
    audio.setWasPlaying(audio.audioIsPlaying());
    mScreen.pauseAudioAndMotion();
    audio.seekToTime(seconds);
}

void ReadingAudioControls::btnRewind10Pressed() {
    const auto total = mScreen.getAudioManager().getDuration().totalSeconds;
    seekChapterAudio(ReadingScreenAudioBar::skipTarget(total, mScreen.mShown.positionSliderValue, false));
}

void ReadingAudioControls::btnForward10Pressed() {
    const auto total = mScreen.getAudioManager().getDuration().totalSeconds;
    seekChapterAudio(ReadingScreenAudioBar::skipTarget(total, mScreen.mShown.positionSliderValue, true));
}

void ReadingAudioControls::audioSliderTouchDown() { mScreen.mAudioSliderDragging = true; }

void ReadingAudioControls::audioSliderTouchUp(float value) {
    // Stored as the shown position first, so that a 10-second skip pressed next starts from where
    // the slider was let go.
    mScreen.mShown.positionSliderValue = value;
    const auto total = mScreen.getAudioManager().getDuration().totalSeconds;
    seekChapterAudio(ReadingScreenAudioBar::sliderSecond(total, value));
    mScreen.mAudioSliderDragging = false;
}

}  // namespace app
