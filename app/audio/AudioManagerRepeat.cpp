// What happens when a page's audio ends: the clip gives the chapter back, a chapter plays its
// next file, and otherwise the repeat mode decides; the moves to the neighbouring chapter and
// book, the end of a repeated selection, interruptions and the desktop's track commands.

#include "audio/AudioManager.h"

#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/misc/SelectedTextItems.h"

namespace app {

// Sorts the end of playback into three cases: a clip, the audio of the chapter on the page, and
// anything else. In the last case, which includes a null item, the page's own audio is tried again
// if there is a network, and otherwise the audio stops.
void AudioManager::audioCompletedPlaying(const std::shared_ptr<AudioDownloadItem>& downloadItem) {
    auto reader = screen();
    if (mPlayingAudioClip) {
        mPlayingAudioClip = false;
        mCurrentTiming = nullptr;
        mQueuedTiming = nullptr;
        prepareAudio(false);
        player().pauseItem();
        // Called last, when the clip's timings are dropped and the chapter's audio is prepared
        // again, so the callback finds the manager out of clip mode.
        if (mQuizCompletion) mQuizCompletion();
        return;
    }
    const auto current = book();
    if (!current || !reader) return;
    const auto chapter = current->getCurrentChapterOrIntroduction();
    const int number = chapter ? chapter->getChapterNumber() : getChapterNumber();
    if (downloadItem && downloadItem->chapterNumber() == number) {
        // Here one recording covers all pages, so its end is the end of the book and only the next
        // book can follow.
        if (current->isSingleAudioFileStoryBook()) {
            if (!advanceToNextBook()) return;
            if (reader->getCurrentChapterHasAudio()) {
                downloadAndPlayAudio(true);
            } else {
                player().backgroundPlayerFade();
                reader->updateAudioToolBar(true);
            }
            return;
        }
        // A further recording of the same chapter comes before any repeat mode: with three files,
        // the ends of the first and second don't count as the end of the page.
        if (const auto audio = current->getAudio(); audio && audio->getNextAudioFile()) {
            prepareAudio(true);
            downloadAndPlayAudio(true);
            return;
        }
        if (playAudioForNextChapter()) return;
        player().backgroundPlayerFade();
        reader->updateRepeat();
        return;
    }
    if (DownloadManager::sharedInstance().isConnectedToNetwork(false)) {
        // The chapter's own audio is fetched again, unless the reader pauses or moves on first.
        const int chapterNow = getChapterNumber();
        // Both conditions are checked when the delay is over, not when it starts. If the page was
        // 5 and is now 6, the stored 5 no longer matches and nothing is fetched.
        postDelayedOnMain(RetryDelay, [this, chapterNow] {
            if (pausePressed || getChapterNumber() != chapterNow) return;
            downloadAndPlayAudio(true);
        });
        return;
    }
    mAudioFileFound = false;
    player().backgroundPlayerFade();
    reader->updateAudioToolBar(true);
}

void AudioManager::audioFailedPlaying(const std::shared_ptr<AudioDownloadItem>& downloadItem,
                                      const common::String& reason) {
    // A file that cannot be played is reported and the audio stops there: it is not taken for
    // a page that has been heard, which would walk on through the book.
    KAV_LOG_WARNING("AudioManager: the audio cannot be played: " + reason.toUtf8());
    const bool clip = mPlayingAudioClip;
    if (clip) {
        // A failed clip ends like a finished one, so the chapter's audio comes back and a waiting
        // quiz still gets its callback.
        audioCompletedPlaying(downloadItem);
    } else {
        mWasPlaying = false;
        mAudioFileFound = false;
        player().backgroundPlayerFade();
        if (auto reader = screen()) reader->updateAudioToolBar(true);
    }
    auto reader = screen();
    if (!reader) return;
    const common::String file = downloadItem ? downloadItem->getFilename() : common::String(u"");
    // The file name is put before the reason, as in "a.mp3: reason"; without a name, the reason
    // stands alone.
    reader->displayErrorAlert(file.isEmpty() ? reason : file + u": " + reason, u"");
}

void AudioManager::audioInterrupted() {
    if (auto reader = screen()) reader->updateAudioToolBar(true);
}

// The main player isn't told anything here; the flags, the background audio and the toolbar are
// brought in line with the state passed in. mWasPlaying must be set before followFromHere, which
// would otherwise request no boundary.
void AudioManager::remotePlaybackChanged(bool playing) {
    mWasPlaying = playing;
    pausePressed = !playing;
    if (playing) followFromHere();
    if (playing && mCurrentChapterHasBackground) player().backgroundPlayerPlay();
    if (!playing) player().backgroundPlayerPause();
    if (auto reader = screen()) reader->updateAudioToolBar(!playing);
}

// Track commands move by section. Beyond the chapter's first or last section, the move carries on
// into the neighbouring chapter.
void AudioManager::previousTrack() { movePlayerPositionInChapter(Constants::AudioBackSection); }

void AudioManager::nextTrack() { movePlayerPositionInChapter(Constants::AudioForwardSection); }

rizezivor::AudioRepeatMode AudioManager::getAudioRepeatMode() const {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return rizezivor::AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE;
    const common::String text = ctx->getConfig().getRuntimeValues().getString(
        rizezivor::Config::RUNTIME_REPEAT_MODE, rizezivor::AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE.getText());
    // Only the four mode texts are ever stored; anything else reads as the default mode.
    return rizezivor::AudioRepeatMode::fromString(text).value_or(
        rizezivor::AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE);
}

// Tells whether playback has run past the repeated selection. With 7 as the last verse, a timing
// in verse 7 clears mRepeatingAudioFirstTime and gives false, and the following one in verse 8
// gives true. While the flag is still set, a timing beyond the end gives false, so a repeat that
// has just begun isn't ended by it.
bool AudioManager::checkRepeatAudio(const TimingPtr& timing) {
    auto reader = screen();
    const auto selection = reader ? reader->getSelectedTextItemsForRepeat() : nullptr;
    if (getAudioRepeatMode() != rizezivor::AudioRepeatMode::REPEAT_SELECTION || !selection || !timing) return false;
    // The verse's first number: a bridged verse (5-6) or a lettered one (12a) counts as the
    // verse it starts with, so that such verses end a repeated selection too.
    const int verse = common::StringUtils::getFirstDigitsAsInt(timing->getVerse().isNull() ? common::String(u"")
                                                                                           : timing->getVerse());
    const int last = common::StringUtils::getLastDigitsAsInt(selection->getLastVerseRange());
    if (last >= verse) {
        mRepeatingAudioFirstTime = false;
        return false;
    }
    return !mRepeatingAudioFirstTime;
}

void AudioManager::repeatAudioSelectionAfterDelay() {
    auto reader = screen();
    auto ctx = context();
    const auto selection = reader ? reader->getSelectedTextItemsForRepeat() : nullptr;
    if (!selection || !ctx || !ctx->getLibrary()) return;
    const int wait = ctx->getConfig().getFeatures().getIntegerValue(
        rizezivor::RizezivorFeatureName::AUDIO_REPEAT_SELECTION_WAIT_TIME, 2000);
    // Cleared so that only a pause pressed during the wait cancels the repeat. mWasPlaying goes
    // off as well, because seekToPostProcessing would otherwise start the player as soon as the
    // seek ends.
    pausePressed = false;
    mWasPlaying = false;
    reader->setSelectedTextItemsForRepeat(std::make_shared<rizezivor::SelectedTextItems>(*selection));
    seekToTextSelection(reader->getSelectedTextItemsForRepeat());
    // The wait is 2000 ms unless the configuration sets another; a negative value becomes 0.
    postDelayedOnMain(std::chrono::milliseconds(std::max(0, wait)), [this] {
        if (pausePressed) return;
        // Both flags are set before playing: the first restarts the check in checkRepeatAudio for
        // the new round, the second lets followFromHere request a boundary.
        mRepeatingAudioFirstTime = true;
        mWasPlaying = true;
        player().playItem();
        followFromHere();
    });
}

// True means that another chapter or book is now open and its audio can follow; false means that
// the place is unchanged, also when a repeat has been arranged here. With force, the repeat mode
// isn't looked at.
bool AudioManager::advanceToNextChapter(bool force) {
    auto reader = screen();
    const auto current = book();
    if (!reader) return false;
    if (force) return reader->loadNextChapter() || advanceToNextBook();
    const auto mode = reader->getRepeatMode();
    if (mode == rizezivor::AudioRepeatMode::REPEAT_SELECTION) {
        KAV_LOG_INFO(std::string("*** Last timing ") +
                     (current && current->checkLastTiming_currentTiming(mCurrentTiming) ? "true" : "false") + "  " +
                     (mRepeatingAudioFirstTime ? "true" : "false"));
        repeatAudioSelectionAfterDelay();
        return false;
    }
    if (mode == rizezivor::AudioRepeatMode::REPEAT_PAGE) {
        seekToStart();
        // Without this, a page with a single timing would report the same one again, and
        // moveToTiming would take it for no change.
        mCurrentTiming = nullptr;
        return false;
    }
    if (mode != rizezivor::AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE) return false;
    // When there is no next chapter to load, the next book is tried.
    if (current && current->isAudioGoToNextChapter() && reader->loadNextChapter()) return true;
    return advanceToNextBook();
}

bool AudioManager::advanceToNextBook() {
    auto ctx = context();
    if (!mSwipeBetweenBooks || !ctx || !ctx->getLibrary() ||
        !ctx->getConfig().hasFeature(rizezivor::RizezivorFeatureName::AUDIO_GOTO_NEXT_BOOK)) {
        return false;
    }
    const auto collection = ctx->getBookManager().getCurrentBookCollection();
    // Books count from 0: in a collection of 3, book 2 is the last, and the 3 computed here is
    // refused.
    const std::int64_t next = getBookNumber() + 1;
    if (!collection || next >= collection->numberOfBooks()) return false;
    setBookNumber(next);
    // The chapter number is read only after the book has changed, so the audio is set for the
    // chapter that is current in the new book.
    setAudioToChapter(getChapterNumber());
    return true;
}

bool AudioManager::goToPreviousChapter() {
    auto reader = screen();
    if (!reader) return false;
    return reader->loadPreviousChapter() || goToPreviousBook();
}

// Needs the same setting as the way forward and lands on the last chapter of the book before, so
// that moving back continues from its end. Book 0 has none before it.
bool AudioManager::goToPreviousBook() {
    auto ctx = context();
    auto reader = screen();
    if (!mSwipeBetweenBooks || !ctx || !ctx->getLibrary() || !reader ||
        !ctx->getConfig().hasFeature(rizezivor::RizezivorFeatureName::AUDIO_GOTO_NEXT_BOOK)) {
        return false;
    }
    const std::int64_t number = getBookNumber();
    if (number <= 0) return false;
    // Switched off before the book changes, since the chapter is chosen a few lines below.
    reader->setSetInitialChapter(false);
    setBookNumber(number - 1);
    const auto current = book();
    if (current) setChapterNumber(current->getLastChapterNumber());
    setAudioToChapter(getChapterNumber());
    return true;
}

}  // namespace app
