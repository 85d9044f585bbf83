// The audio controller's seeks, clips and reset.

#include "audio/AudioManager.h"

#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <thread>

namespace app {

void AudioManager::seekPlayer(std::int64_t milliseconds, AfterSeek after) {
    mSoughtPositionMs = milliseconds;
    std::weak_ptr<bool> alive = mAlive;
    player().seekTo(milliseconds, [this, alive, after](bool finished) {
        auto live = alive.lock();
        if (!live || !*live) return;
        if (after == AfterSeek::Pause) {
            seekToDelayPostProcessing(finished);
        } else {
            seekToPostProcessing(finished);
        }
    });
}

void AudioManager::seekToStart() {
    const auto current = book();
    mNextTiming = current ? current->getFirstTiming() : nullptr;
    seekPlayer(0, AfterSeek::AsItWas);
}

void AudioManager::seekToTime(std::int64_t timeInSeconds) {
    // The highlight goes with the audio to the phrase at the new time.
    mNextTiming = timingAtOrAfter(timeInSeconds * 1000);
    seekPlayer(timeInSeconds * 1000, AfterSeek::AsItWas);
}

AudioManager::TimingPtr AudioManager::timingAtOrAfter(std::int64_t positionMs) {
    const auto current = book();
    const auto audio = current ? current->getAudio() : nullptr;
    if (!audio || !audio->hasTimings()) return nullptr;
    if (auto under = current->getTiming_msecDuration(positionMs, player().getMSDuration())) return under;
    for (const auto& timing : *audio->getTimings()) {
        if (timing && timing->getStart() > positionMs) return timing;
    }
    return nullptr;
}

void AudioManager::seekTo(const TimingPtr& timing) {
    // Playback starts before the seek only when it is to go on after it: a move made while
    // paused is then not heard, nor reported as playing (which refuses the desktop's play)
    // until its post-processing pauses it, and a seek never made (to 0 s, held back for an
    // item not ready) cannot leave it playing.
    if (mWasPlaying) player().playItem();
    // Without a timing (a label that has none) the audio goes on from where it stands.
    if (!timing) return;
    mNextTiming = timing;
    seekPlayer(timing->getStart(), AfterSeek::AsItWas);
}

void AudioManager::seekToDelay(const TimingPtr& timing) {
    player().playItem();
    if (!timing) {
        // Nothing to go back to: the audio stops where it is, as the delayed seek would leave it.
        if (auto reader = screen()) reader->updateAudioToolBar(false);
        if (auto container = tabs()) container->pauseAudioAndMotion();
        return;
    }
    mNextTiming = timing;
    seekPlayer(timing->getStart(), AfterSeek::Pause);
}

void AudioManager::seekToTextSelection(const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems) {
    const auto current = book();
    if (!current) return;
    TimingPtr timing;
    if (selectedTextItems && !selectedTextItems->isEmpty()) {
        const auto& first = selectedTextItems->get(0);
        if (first && !first->getId().isNull()) timing = current->getTimingFromLabel(first->getId());
    }
    seekToDelay(timing);
}

void AudioManager::playAssetAudio(const common::String& filename) { player().playAssetAudioFile(filename); }

void AudioManager::playAudioClip(const common::String& filename, const std::shared_ptr<Book>& forBook) {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return;
    const auto file = ctx->getLibrary()->getAudioClipForFilename(filename, forBook ? forBook->getLibBook().get() : nullptr);
    if (!file) return;
    playAudioClip(forBook, std::make_shared<AudioInfo>(file), false);
}

void AudioManager::playAudioClip(const std::shared_ptr<Book>& forBook, const AudioInfo& audioInfo, bool quizClip) {
    playAudioClip(forBook, std::make_shared<AudioInfo>(audioInfo), quizClip);
}

void AudioManager::playAudioClip(const std::shared_ptr<Book>& forBook, const std::shared_ptr<AudioInfo>& audioInfo,
                                 bool quizClip) {
    if (!audioInfo || !audioInfo->getAudioFileInfo()) return;
    auto ctx = context();
    auto source = ctx ? ctx->getAudioSource(audioInfo->getAudioFileInfo().get()) : nullptr;
    if (!source) {
        source = std::make_shared<common::AudioSource>(u"default1");
        source->setType(common::AudioSourceType::ASSETS);
    }
    auto item = std::make_shared<AudioDownloadItem>(forBook, 0, audioInfo, source);
    AudioDownloadItem::deleteTempFiles_audioType(AudioType::clip);
    playAudioClip(item, quizClip);
}

void AudioManager::playAudioClip(const std::shared_ptr<AudioDownloadItem>& downloadItem, bool quizClip) {
    mPlayingAudioClip = true;
    if (!quizClip) mQuizCompletion = nullptr;
    resetAudioIfNeeded();
    if (downloadItem->isAudioStreamingSelected_ignoreExt(false)) {
        std::weak_ptr<bool> alive = mAlive;
        std::thread([this, alive, downloadItem] {
            DownloadManager::sharedInstance().fetchDownloadURL_audioDownloadItem_completion(
                downloadItem, [this, alive, downloadItem](const common::String& address, const common::String& error) {
                    platform::mainQueue().post([this, alive, downloadItem, address, error] {
                        auto live = alive.lock();
                        if (!live || !*live) return;
                        if (!address.isNull() && !address.isEmpty()) {
                            player().prepareStreamAudioDataSource(address, downloadItem, std::nullopt, std::nullopt, false);
                            player().playItem();
                        } else {
                            showDownloadError(error);
                        }
                    });
                });
        }).detach();
        return;
    }
    if (player().prepareAudioDataSource(downloadItem, std::nullopt, std::nullopt, false)) {
        player().playItem();
    } else {
        downloadAudioClip(downloadItem);
    }
}

void AudioManager::playQuizAudioClip(const common::String& filename, const std::shared_ptr<Book>& forBook,
                                     std::function<void()> completion) {
    mPlayingAudioClip = false;
    resetAudioIfNeeded();
    auto ctx = context();
    if (!filename.isEmpty() && ctx && ctx->getLibrary()) {
        const auto file =
            ctx->getLibrary()->getAudioClipForFilename(filename, forBook ? forBook->getLibBook().get() : nullptr);
        if (file) {
            mPlayingAudioClip = true;
            mQuizCompletion = completion;
            playAudioClip(forBook, std::make_shared<AudioInfo>(file), true);
        }
    }
    if (!mPlayingAudioClip && completion) completion();
}

void AudioManager::pauseItem() {
    // The delayed plays are not cancelled here: the controller pauses on its own way to them
    // (the selection repeat pauses before its replay); they check the reader's pause instead.
    if (mPlayer || Player::existingInstance()) player().pauseItem();
}

void AudioManager::resetAudioIfNeeded() {
    auto reader = screen();
    if (reader && reader->getCurrentChapterHasAudio()) resetAudio();
}

void AudioManager::resetAudio() {
    cancelDelayedPlays();
    auto reader = screen();
    if (reader) reader->updateAudioToolBar(true);
    auto container = tabs();
    if (container) container->pauseAudioAndMotion();
    cancelDownload(false);
    if (container) {
        if (auto tab = container->getSelectedTab()) tab->clearHighlight(mCurrentTiming);
    }
}

}  // namespace app
