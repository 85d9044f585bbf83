// The highlight that follows the audio along the timings, the seeks' post-processing, moves
// of the playing position by timing or section, and playing from the selected verse.

#include "audio/AudioManager.h"

#include "books/AudioInfo.h"
#include "books/Book.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <algorithm>

namespace app {

namespace {

/// The platform's audio-file manager: the context's, or its factory's when it made none.
std::shared_ptr<ios::AudioFileManagerIOS> audioFileManagerOf(const Vedodurod& context) {
    if (context.getPlatAudioManager()) return context.getPlatAudioManager();
    return context.getFactory() ? context.getFactory()->getAudioManager() : nullptr;
}

}  // namespace

// Each report from the player passes through here in a fixed order: the bar first, then the
// highlight, then the request for the next boundary. While a clip plays, nothing is done, because
// its positions don't belong to the chapter's timings. With audio switched off on the page, the
// bar still follows but the highlight doesn't.
void AudioManager::audioTimeUpdate(std::int64_t positionMs) {
    const auto current = book();
    auto reader = screen();
    if (!current || !reader || mPlayingAudioClip) return;
    showPosition(positionMs);
    if (current->isStorybook() && !reader->getAudioSliderDragging()) {
        reader->updateStorybookControls(positionMs / 1000);
    }
    const TimingPtr timing = current->getTiming_msecDuration(positionMs, player().getMSDuration());
    if (!reader->audioIsOn()) return;
    // The player has reached the place sought: past the sought timing already (the first report
    // after a seek into a gap may lie beyond it), the highlight follows the audio again.
    if (mAudioMoving && positionMs >= mSoughtPositionMs) mAudioMoving = false;
    moveToTiming(timing);
    askForNextBoundary(timing, positionMs);
}

// Works in whole seconds, after adding the length of the recordings before the current one. With
// 60000 ms before it and a position of 5500 ms, 65500 / 1000 gives 65, shown as minute 1, second
// 5.
void AudioManager::showPosition(std::int64_t positionMs) {
    auto reader = screen();
    if (!reader) return;
    // Audio of several recordings counts from its first recording's start.
    const auto recordings = recordingsLength();
    const std::int64_t played = ((recordings ? recordings->beforeCurrent : 0) + positionMs) / 1000;
    reader->setPosPlayedText(getTimeString(played / 60, played % 60));
    // The length is asked at every report: a stream's becomes known only once it plays.
    const std::int64_t total = chapterLengthMs(recordings) / 1000;
    reader->setPosAudioLengthText(getTimeString(total / 60, total % 60));
    // During a drag the two texts still change, but the slider is left alone so that it isn't
    // pulled away from the finger.
    if (reader->getAudioSliderDragging()) return;
    // A length still unknown counts as 0 and leaves the slider at its start instead of dividing by
    // zero. The cap below holds it at the end when the position runs past the length, as 131 s of
    // 130 s would.
    const float fraction = total == 0 ? 0.0f : static_cast<float>(played) / static_cast<float>(total);
    reader->setPositionSliderValue(std::min(fraction, 1.0f));
}

// Asks the player for a report at the start of the timing that follows, so that the highlight can
// change there. One boundary is requested per call, so it has to be called again after each
// report, and after any start that doesn't come from a report.
void AudioManager::askForNextBoundary(const TimingPtr& playing, std::int64_t positionMs) {
    if (!mWasPlaying) return;
    const auto current = book();
    const auto audio = current ? current->getAudio() : nullptr;
    if (!audio || !audio->hasTimings()) return;
    const auto& timings = audio->getTimings();
    // In a gap between timings, the next one is the one after the timing last highlighted.
    TimingPtr next;
    if (const TimingPtr& from = playing ? playing : mCurrentTiming) {
        next = timings->getNextTiming(from.get());
    } else {
        next = timings->getFirstTiming();
    }
    // Only a start still ahead is requested: at 4000 ms, a next timing that starts at 4000 or
    // earlier asks for nothing.
    if (next && next->getStart() > positionMs) player().reportPositionAt(next->getStart());
}

// Used after playback is started by a seek, a repeat or a remote command, to request the first
// boundary without waiting for a report. Callers must have set mWasPlaying before, since
// askForNextBoundary does nothing without it.
void AudioManager::followFromHere() {
    const auto current = book();
    auto reader = screen();
    if (!current || !reader || !reader->audioIsOn() || mPlayingAudioClip || !mPlayer) return;
    const std::int64_t position = mPlayer->currentPositionMs();
    askForNextBoundary(current->getTiming_msecDuration(position, mPlayer->getMSDuration()), position);
}

void AudioManager::moveToTiming(const TimingPtr& timing) {
    const auto current = book();
    auto reader = screen();
    if (!current || !reader) return;
    // In a gap the last highlight stays, and so does a hold set by a seek; only a book with
    // several audio files has the page moved.
    if (!timing) {
        const auto audio = current->getAudio();
        if (audio && audio->hasMultipleAudioFiles()) reader->moveAndHighlightPetalBook();
        return;
    }
    // Timings are compared as objects. Being already on this one, or not playing, also ends the
    // hold after a seek, so the next different timing can be highlighted.
    if (timing == mCurrentTiming || !mWasPlaying) {
        mAudioMoving = false;
        return;
    }
    if (mAudioMoving) return;
    if (!current->isStorybook()) {
        reader->moveAndHighlight(timing);
        return;
    }
    const std::int32_t page = timing->getStoryBookPageNumber();
    // Within one storybook page, or before any timing was highlighted, moving the highlight is
    // enough and the audio is left running.
    if (!mCurrentTiming || mCurrentTiming->getStoryBookPageNumber() == page) {
        reader->moveAndHighlight(timing);
        return;
    }
    // The pages follow the audio forwards only.
    if (mCurrentTiming->getStoryBookPageNumber() >= page) return;
    auto container = tabs();
    if (container) container->setSaveStorybookPage(timing->getLabel());
    // From page 3, a timing on page 4 turns the page and restarts the audio there, unless chapter
    // 4 is already the one shown. The label was stored just before, so it's kept in both cases.
    if (page == getChapterNumber()) return;
    if (container) container->pauseAudioAndMotion();
    setChapterNumber(page);
    setAudioToChapter(page);
    downloadAndPlayAudio(true);
}

// Runs when a seek has ended. An unfinished seek changes nothing here. The toolbar takes false for
// playing and true for stopped, and mWasPlaying decides which of the two states is restored.
void AudioManager::seekToPostProcessing(bool finished) {
    if (!finished || mPlayingAudioClip) return;
    showSoughtPlace();
    auto reader = screen();
    if (mWasPlaying) {
        if (reader) reader->updateAudioToolBar(false);
        player().playItem();
        // Has to follow the seek and the start, as the boundary is worked out from the player's
        // new position.
        followFromHere();
    } else {
        if (reader) reader->updateAudioToolBar(true);
        if (auto container = tabs()) container->pauseAudioAndMotion();
    }
}

// The variant for a seek followed by a wait: the toolbar shows playing although the audio is
// paused, and nothing is started here.
void AudioManager::seekToDelayPostProcessing(bool finished) {
    if (!finished || mPlayingAudioClip) return;
    showSoughtPlace();
    auto reader = screen();
    if (reader) reader->updateAudioToolBar(false);
    if (auto container = tabs()) container->pauseAudioAndMotion();
}

void AudioManager::showSoughtPlace() {
    auto reader = screen();
    if (!reader) return;
    // The bar shows the new time at once, also while paused, when no report comes.
    showPosition(player().currentPositionMs());
    // The highlight holds against other timings only until the player reports the one sought:
    // without one to wait for, nothing would ever let it move again.
    mAudioMoving = mNextTiming != nullptr;
    if (mNextTiming) reader->moveAndHighlight(mNextTiming);
}

void AudioManager::movePlayerPositionInChapter(std::int64_t direction) {
    auto reader = screen();
    auto container = tabs();
    auto ctx = context();
    const auto current = book();
    if (!reader || !container || !ctx || !current) return;
    const bool hasAudio = reader->getCurrentChapterHasAudio();
    // Read before the pause on the next line, which would otherwise hide whether the audio was
    // running.
    mWasPlaying = audioIsPlaying();
    container->pauseAudioAndMotion();
    const auto files = audioFileManagerOf(*ctx);
    if (!files) return;
    const auto chapter = current->getCurrentChapterOrIntroduction();
    const auto& libraryBook = current->getLibBook();
    const int kind = static_cast<int>(direction);
    // Section moves and smaller moves differ only in the timing searched for. Once no target is
    // left in the chapter or storybook, both go on to the neighbouring chapter or book.
    const bool back = direction == Constants::AudioBackSection || direction == Constants::AudioBack;
    const bool forward = direction == Constants::AudioForwardSection || direction == Constants::AudioForward;
    bool moved = false;
    if (current->isSingleAudioFileStoryBook()) {
        const TimingPtr target = files->getNextTimingInStorybook(kind, mCurrentTiming, libraryBook, chapter,
                                                                 current->getNextChapter_chapter(chapter),
                                                                 current->getPreviousChapter_chapter(chapter));
        if (target && target->getStoryBookPageNumber() == getChapterNumber()) {
            seekTo(target);
            return;
        }
        // The target lies on another page of the same recording. It's kept as current and as
        // queued timing after the page is loaded; while paused, only the page changes and no audio
        // is started.
        if (target) {
            reader->loadChapter(target->getStoryBookPageNumber());
            mCurrentTiming = target;
            mQueuedTiming = target;
            if (mWasPlaying) downloadAndPlayAudio(true);
            return;
        }
        moved = back ? goToPreviousBook() : forward ? advanceToNextBook() : false;
    } else {
        const TimingPtr target = files->getNextTimingInChapter(kind, mCurrentTiming, libraryBook, chapter);
        if (target) {
            seekTo(target);
            return;
        }
        // The forced form ignores the repeat mode, so an explicit move forward leaves a page that
        // is set to repeat.
        moved = back ? goToPreviousChapter() : forward ? advanceToNextChapter(true) : false;
    }
    if (!moved || !hasAudio) return;
    // The book is fetched again because the move may have changed it, while current still holds
    // the one that was left.
    const auto now = book();
    const TimingPtr start =
        now ? files->getNextTimingInSubsequentChapter(kind, now->getLibBook(), now->getCurrentChapterOrIntroduction())
            : nullptr;
    if (start) {
        if (!mQueuedTiming) mQueuedTiming = start;
        downloadAndPlayAudio(false);
    } else {
        downloadAndPlayAudio(mWasPlaying);
    }
}

void AudioManager::playAudioFromSelectedText() {
    mPlayingAudioClip = false;
    mQuizCompletion = nullptr;
    auto reader = screen();
    const auto current = book();
    if (current && current->hasTimings() && !mDownloadInProgress) {
        auto container = tabs();
        auto tab = container ? container->getSelectedTab() : nullptr;
        if (!tab) {
            downloadAndPlayAudio(true);
            return;
        }
        const auto selected = tab->getSelectedTextItems();
        TimingPtr timing;
        // Without a usable first item the timing stays null, and seekTo is called with null.
        if (selected && !selected->isEmpty() && selected->get(0) && !selected->get(0)->getId().isNull()) {
            timing = current->getTimingFromLabel(selected->get(0)->getId());
        }
        if (reader) reader->turnAudioOn();
        mWasPlaying = true;
        seekTo(timing);
        // Cleared after the seek so that the first timing reported differs from it and is
        // highlighted, even if it was the current one before.
        mCurrentTiming = nullptr;
        downloadAndPlayAudio(true);
        return;
    }
    if (reader) reader->turnAudioOn();
    mWasPlaying = true;
    downloadAndPlayAudio(true);
}

}  // namespace app
