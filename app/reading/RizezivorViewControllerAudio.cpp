// The reading screen's audio: switching it on, preparing a chapter's audio, the audio bar's
// state (its controls are ReadingAudioControls), the download progress, and a tapped verse
// number that moves the audio there.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingAudioControls.h"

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
    RizezivorAudioTimerSetting& timer = mAudioControls->audioTimerSetting();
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

std::int64_t RizezivorViewController::getAudioTimeoutValue() { return mAudioControls->audioTimerSetting().secondsRemaining; }

// ---- Status lines of the test build ----

void RizezivorViewController::reportHighlight(const std::shared_ptr<rizezivor::Timing>& timing) {
    if (!platform::StatusReport::enabled() || !timing) return;
    auto current = book();
    const Player& player = getAudioManager().player();
    platform::StatusReport::report(
        "highlight", {{"label", timing->getLabel().toUtf8()},
                      {"position", std::to_string(player.currentPositionMs())},
                      {"late", std::to_string(player.reportLatenessMs())},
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
                                                 {"timer", std::to_string(mAudioControls->audioTimerSetting().secondsRemaining)},
                                                 {"chapter", std::to_string(mChapterNumber)}});
}

}  // namespace app
