// The reading screen's audio: switching it on, preparing a chapter's audio, the audio bar's
// controls (play and pause, sections, repeat, speed, sleep timer), the download progress, and a
// tapped verse number that moves the audio there.

#include "reading/RizezivorViewController.h"

#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "Downloads/DownloadProgressViewController.h"
#include "books/AudioInfo.h"
#include "audio/RizezivorAudioTimerSetting.h"
#include "books/Book.h"
#include "screenkit/ReadingScreenViews.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "context/RizezivorSettings.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/StatusReport.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <cstdlib>

namespace app {

namespace {

constexpr std::chrono::seconds kAudioTimerTick{1};

}  // namespace

void RizezivorViewController::pauseAudioAndMotion() {
    if (mTabPageDelegate) mTabPageDelegate->pauseAudioAndMotion();
}

void RizezivorViewController::pauseAllAudio() {
    updateAudioToolBar(true);
    pauseAudioAndMotion();
    getAudioManager().backgroundPlayerPause();
}

void RizezivorViewController::turnAudioOn() {
    auto current = book();
    auto ctx = context();
    if (current && current->isQuizBook() && ctx) {
        ctx->getConfig().setQuizAudioOn(true);
    } else {
        setAudioOn(true);
        hideActionBar(true);
        updateAudioToolBar(true);
    }
    updateNavBar();
}

void RizezivorViewController::setAudioControls() {
    getAudioManager().prepareAudio(true);
    updateAudioToolBar(true);
    auto ctx = context();
    if (ctx && ctx->getLibrary() && ctx->configHasFeature(rizezivor::RizezivorFeatureName::AUDIO_TURN_ON_AT_STARTUP) &&
        mCurrentChapterHasAudio) {
        turnAudioOn();
    } else {
        updateNavBar();
    }
}

void RizezivorViewController::refreshAudioBar() {
    // The desktop's bar draws what the toolbar's views hold (RizezivorViewControllerToolbars.cpp).
    const ReadingScreenViews* shown = views();
    mAudioBar.visible = shown && !shown->vwAudioButtonHidden;
    mAudioBar.repeatOffered = shown && !shown->btnRepeatAudioHidden;
    mAudioBar.repeatIcon = mRepeatButtonModel.getIconImageId();
    auto ctx = context();
    std::shared_ptr<Setting> speed;
    if (ctx && ctx->getLibrary() && ctx->configHasFeature(rizezivor::RizezivorFeatureName::SETTINGS_AUDIO_SPEED)) {
        speed = ctx->getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_AUDIO_SPEED);
    }
    mAudioBar.speedOffered = speed != nullptr;
    mAudioBar.speed = mAudioBar.speedOffered ? Player::readerSpeed() : 1.0f;
    RizezivorAudioTimerSetting& timer = audioTimerSetting();
    mAudioBar.timerName = RizezivorAudioTimerSetting::getAudioTimerDisplayName(timer.getValue());
    mAudioBar.timerRemaining =
        timer.secondsRemaining > 0
            ? AudioManager::getTimeString(timer.secondsRemaining / 60, timer.secondsRemaining % 60)
            : common::String(u"");
}

void RizezivorViewController::setPosAudioLengthText(const common::String& text) {
    if (text == mShown.posAudioLengthText) return;
    mShown.posAudioLengthText = text;
    updateAudioBarView();
}

void RizezivorViewController::setPosPlayedText(const common::String& text) {
    if (text == mShown.posPlayedText) return;
    mShown.posPlayedText = text;
    updateAudioBarView();
}

void RizezivorViewController::enableAudioButtons(bool enable) {
    mAudioBar.enabled = enable;
    updateAudioBarView();
}

void RizezivorViewController::enableAudioPlayerButtons() {
    dismissDownloadPopover();
    enableAudioButtons(true);
}

void RizezivorViewController::dismissDownloadPopover() {
    if (!downloadPopover) return;
    auto panel = downloadPopover;
    downloadPopover.reset();
    panel->dismiss(true);
}

void RizezivorViewController::updateProgressPopover(float progress) {
    AudioManager& audio = getAudioManager();
    if (!audio.getDownloadInProgress()) {
        KAV_LOG_INFO("updateProgressPopover Download In Progress");
        audio.setDownloadInProgress(true);
        segueTo(Constants::DownloadProgressSegue);
    }
    // A negative fraction is a download of unknown length: the bar goes indeterminate.
    if (downloadPopover) downloadPopover->setProgress(progress < 0 ? std::nullopt : std::optional<double>(progress));
}

void RizezivorViewController::onVerseLinkAnnotation(const common::String& verseLabel) {
    auto current = book();
    AudioManager& audio = getAudioManager();
    if (!current || !current->hasTimings() || !audioOn() || audio.getDownloadInProgress()) return;
    auto timing = current->getTimingFromLabel(verseLabel);
    if (!timing) return;
    audio.setWasPlaying(audio.audioIsPlaying());
    pauseAudioAndMotion();
    audio.seekTo(timing);
}

// ---- The controls ----

void RizezivorViewController::performAudioAction(ReadingScreenAudioBar::Action action) {
    using Action = ReadingScreenAudioBar::Action;
    if (!mCurrentChapterHasAudio || !mAudioBar.enabled) return;
    switch (action) {
        case Action::PlayPause:
            if (getAudioManager().audioIsPlaying()) {
                audioPausePressed();
            } else {
                audioPlayPressed();
            }
            return;
        case Action::PreviousSection:
            getAudioManager().movePlayerPositionInChapter(Constants::AudioBackSection);
            return;
        case Action::NextSection:
            getAudioManager().movePlayerPositionInChapter(Constants::AudioForwardSection);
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

void RizezivorViewController::audioPlayPressed() {
    AudioManager& audio = getAudioManager();
    if (!audioOn()) turnAudioOn();
    audio.setPlayingAudioClip(false);
    audio.setWasPlaying(true);
    audio.playPressed();
}

void RizezivorViewController::audioPausePressed() {
    AudioManager& audio = getAudioManager();
    audio.pausePressed = true;
    audio.setWasPlaying(false);
    pauseAllAudio();
}

void RizezivorViewController::btnRepeatAudioPressed() {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return;
    const auto mode = mRepeatButtonModel.getNextAvailableRepeatMode(mRepeatButtonModel.getRepeatMode());
    mRepeatButtonModel.setRepeatMode(mode);
    ctx->getConfig().setAudioRepeatMode(mode);
    showAudioRepeatModeHintMessage(mode);
    // The selection repeated is the verse playing now, until the reader selects another.
    if (mode == rizezivor::AudioRepeatMode::REPEAT_SELECTION) {
        auto current = book();
        const common::String verse = current ? current->getCurrentVerse_currentTiming(getAudioManager().getCurrentTiming())
                                             : common::String(u"");
        if (!verse.isEmpty() &&
            !(mSelectedTextItemsForAudioRepeat && mSelectedTextItemsForAudioRepeat->isVerseRangeSelected(verse))) {
            mSelectedTextItemsForAudioRepeat = std::make_shared<rizezivor::SelectedTextItems>();
            mSelectedTextItemsForAudioRepeat->add(verse);
        }
    }
    updateAudioToolBar(!getAudioManager().audioIsPlaying());
}

void RizezivorViewController::audioSpeedStep(int steps) {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return;
    auto setting = ctx->getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_AUDIO_SPEED);
    if (!setting) return;
    const float speed = ReadingScreenAudioBar::stepSpeed(Player::readerSpeed(), steps);
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(speed));
    setting->setValue(common::String::fromUtf8(text), false);
    getAudioManager().speedSelected();
    updateAudioToolBar(!getAudioManager().audioIsPlaying());
}

RizezivorAudioTimerSetting& RizezivorViewController::audioTimerSetting() {
    if (!mAudioTimerSetting) mAudioTimerSetting = std::make_shared<RizezivorAudioTimerSetting>();
    return *mAudioTimerSetting;
}

std::int64_t RizezivorViewController::getAudioTimeoutValue() { return audioTimerSetting().secondsRemaining; }

void RizezivorViewController::audioTimerPressed() {
    RizezivorAudioTimerSetting& timer = audioTimerSetting();
    timer.setValue(RizezivorAudioTimerSetting::nextValue(timer.getValue()), false);
    audioTimeoutSelected();
}

void RizezivorViewController::audioTimeoutSelected() {
    RizezivorAudioTimerSetting& timer = audioTimerSetting();
    KAV_LOG_INFO("Timer: " + timer.getValue().toUtf8());
    stopAudioTimer();
    timer.secondsRemaining = 0;
    const long minutes = std::strtol(timer.getValue().toUtf8().c_str(), nullptr, 10);
    if (minutes > 0) {
        timer.secondsRemaining = minutes * 60;
        std::weak_ptr<RizezivorViewController> weak = weakSelf();
        mAudioTimerTask = platform::mainQueue().postDelayed(kAudioTimerTick, [weak] {
            if (auto screen = weak.lock()) screen->audioTimerTick();
        });
    }
    updateAudioToolBar(!getAudioManager().audioIsPlaying());
}

void RizezivorViewController::audioTimerTick() {
    mAudioTimerTask = 0;
    RizezivorAudioTimerSetting& timer = audioTimerSetting();
    timer.secondsRemaining -= 1;
    platform::NotificationCenter::defaultCenter().post(AudioTimerMarkerNotification);
    if (timer.secondsRemaining < 1) {
        timer.secondsRemaining = 0;
        std::weak_ptr<RizezivorViewController> weak = weakSelf();
        platform::mainQueue().post([weak] {
            auto screen = weak.lock();
            if (!screen) return;
            screen->getAudioManager().pausePressed = true;
            screen->getAudioManager().setWasPlaying(false);
            screen->pauseAllAudio();
        });
        return;
    }
    std::weak_ptr<RizezivorViewController> weak = weakSelf();
    mAudioTimerTask = platform::mainQueue().postDelayed(kAudioTimerTick, [weak] {
        if (auto screen = weak.lock()) screen->audioTimerTick();
    });
    refreshAudioBar();
    updateAudioBarView();
    reportAudioBar();
}

void RizezivorViewController::stopAudioTimer() {
    if (mAudioTimerTask) platform::mainQueue().cancel(mAudioTimerTask);
    mAudioTimerTask = 0;
}

// ---- Status lines of the test build ----

void RizezivorViewController::reportHighlight(const std::shared_ptr<rizezivor::Timing>& timing) {
    if (!platform::StatusReport::enabled() || !timing) return;
    auto current = book();
    platform::StatusReport::report(
        "highlight", {{"label", timing->getLabel().toUtf8()},
                      {"position", std::to_string(getAudioManager().player().currentPositionMs())},
                      {"start", std::to_string(timing->getStart())},
                      {"book", current ? current->getBookId().toUtf8() : std::string()},
                      {"chapter", std::to_string(mChapterNumber)}});
}

void RizezivorViewController::reportSentenceHighlight(const common::String& elementId) {
    if (!platform::StatusReport::enabled()) return;
    auto current = book();
    platform::StatusReport::report("highlight", {{"element", elementId.toUtf8()},
                                                 {"book", current ? current->getBookId().toUtf8() : std::string()},
                                                 {"chapter", std::to_string(mChapterNumber)}});
}

void RizezivorViewController::reportAudioBar() {
    if (!platform::StatusReport::enabled()) return;
    platform::StatusReport::report("audio-bar", {{"visible", mAudioBar.visible ? "true" : "false"},
                                                 {"play", mAudioBar.showsPlay ? "true" : "false"},
                                                 {"repeat", mRepeatButtonModel.getRepeatMode().getText().toUtf8()},
                                                 {"speed", ReadingScreenAudioBar::speedText(mAudioBar.speed).toUtf8()},
                                                 {"timer", std::to_string(audioTimerSetting().secondsRemaining)},
                                                 {"chapter", std::to_string(mChapterNumber)}});
}

}  // namespace app
