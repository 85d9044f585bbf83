// The reading screen's chapter: setting the chapter number with all that hangs on it, the
// contents state, the chapter audio and storybook controls, moving one chapter forward or back
// and the refresh that sends the tab pager to the current chapter.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingTopBar.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Chapter.h"

#include <utility>

namespace app {

void RizezivorViewController::setChapterNumber(int chapterNumber) {
    auto ctx = context();
    BookManager* books = ctx ? &ctx->getBookManager() : nullptr;
    auto collection = books ? books->getCurrentBookCollection() : nullptr;
    auto current = collection ? collection->getCurrentBook() : nullptr;
    // Without a book there is no chapter to make current: the number stays as it is.
    if (!current) {
        KAV_LOG_WARNING("RizezivorViewController: no book to show chapter " + std::to_string(chapterNumber) + " of");
        return;
    }
    const int chapter = chapterNumber;
    mChapterNumber = chapterNumber;
    if (mSongbookListShown) removeSongbookView();
    current->setCurrentChapterNumber(chapter);
    mPlaceShownBefore = std::exchange(mPlaceShown, rizezivor::Reference(collection->getBCId(), current->getBookId(), chapter));
    current->loadChapterIfNotAlready(chapter);
    mCurrentElementId = u"";
    setAudioForChapter(current);
    // The other collections shown follow with the same number (no versification mapping).
    const common::String& paneOneId = collection->getBCId();
    for (const auto& id : books->getCurrentBookCollectionIds()) {
        if (id.toLowerCase() == paneOneId.toLowerCase()) continue;
        auto other = books->getBookCollectionById(id);
        if (!other || !other->currentBookFound) continue;
        if (auto otherBook = other->getCurrentBook()) {
            otherBook->setCurrentChapterNumber(chapter);
            otherBook->loadChapterIfNotAlready(chapter);
        }
    }
    if (mTabPageDelegate) mTabPageDelegate->setSwitchingToChapterNum(chapterNumber);
    placeVerseInView();
    updateUI();
    ctx->setPreference_forKey(platform::Value(chapterNumber), Constants::ChapterNumberKey);
}

void RizezivorViewController::setDisplayingContents(bool value) {
    mDisplayingContents = value;
    if (value) {
        if (mSongbookListShown) removeSongbookView();
        hideBottomNavigationBar(false);
    }
    // The bottom bar's selection of its contents or book item belongs to the bars part.
}

void RizezivorViewController::setAudioForChapter(const std::shared_ptr<Book>& forBook) {
    mSelectedTextItemsForAudioRepeat.reset();
    if (!forBook) return;
    forBook->setAudioForChapter();
    if (!forBook->isStorybook()) {
        getAudioManager().setCurrentTiming(nullptr);
        return;
    }
    forBook->addTextToTimings();
    const Book::AudioTime total = forBook->getTotalAudioDuration();
    const Book::AudioTime page = forBook->getAudioPagePosition_pageNumber(mChapterNumber);
    mShown.imageAudioSliderValue =
        total.totalSeconds > 0 ? static_cast<float>(page.totalSeconds) / static_cast<float>(total.totalSeconds) : 0.0f;
    mShown.imageAudioProgressText =
        getPlayedAndDurationString(AudioManager::getTimeString(page.minutes, page.seconds));
}

void RizezivorViewController::updateStorybookControls(int64_t positionSeconds) {
    auto current = book();
    if (!current || !current->getLibBook()) return;
    const int64_t total = current->getTotalAudioDuration().totalSeconds;
    int64_t position = positionSeconds;
    // Pages with audio files of their own count from the page's start.
    if (!current->isSingleAudioFileStoryBook()) {
        position += current->getAudioPagePosition_pageNumber(mChapterNumber).totalSeconds;
    }
    mShown.imageAudioSliderValue = total > 0 ? static_cast<float>(position) / static_cast<float>(total) : 0.0f;
    mShown.imageAudioProgressText = getPlayedAndDurationString(AudioManager::getTimeString(position / 60, position % 60));
}

void RizezivorViewController::updateRepeat() {
    updateAudioToolBar(mRepeatButtonModel.getRepeatMode() != rizezivor::AudioRepeatMode::REPEAT_SELECTION);
}

bool RizezivorViewController::loadChapter(int chapter) {
    auto current = book();
    if (!current || !current->canGetChapter(chapter)) return false;
    resetScrollOffsets();
    setChapterNumber(chapter);
    getAudioManager().setAudioToChapter(chapter);
    return true;
}

std::optional<int> RizezivorViewController::neighbouringChapter(bool next) const {
    auto current = book();
    if (!current) return std::nullopt;
    const int from = current->getCurrentChapterNumber().value_or(mChapterNumber);
    // The neighbour among the chapters the book lists: one more or one less when its chapter
    // numbers have no gaps.
    std::optional<int> found;
    for (const auto& chapter : current->getChapters()) {
        const int number = chapter->getChapterNumber();
        if (next && number > from && (!found || number < *found)) found = number;
        if (!next && number >= 1 && number < from && (!found || number > *found)) found = number;
    }
    if (!next && !found && from > 0 && current->hasIntroduction()) found = 0;
    return found;
}

bool RizezivorViewController::loadNextChapter() {
    if (mCurrentChapterHasAudio) {
        pauseAudioAndMotion();
        cancelDownload(true);
    }
    auto current = book();
    if (!current || !current->canGetNextChapter()) return false;
    std::optional<int> next = neighbouringChapter(true);
    if (!next) return false;
    mScrollOffsets.previous = getOffset();
    setChapterNumber(*next);
    mScrollOffsets.load = mScrollOffsets.next;
    mScrollOffsets.next = 0;
    return true;
}

bool RizezivorViewController::loadPreviousChapter() {
    if (mCurrentChapterHasAudio) {
        pauseAudioAndMotion();
        cancelDownload(true);
    }
    auto current = book();
    if (!current || !current->canGetPreviousChapter()) return false;
    std::optional<int> previous = neighbouringChapter(false);
    if (!previous) return false;
    mScrollOffsets.next = getOffset();
    setChapterNumber(*previous);
    mScrollOffsets.load = mScrollOffsets.previous;
    mScrollOffsets.previous = 0;
    return true;
}

void RizezivorViewController::updateUI() {
    if (mDeferPageShow) {
        mPageShowAsked = true;
        return;
    }
    if (!mTabPageDelegate) {
        // Without a tab container the screen's own web view shows the chapter page.
        mVerseNumber = u"";
        showPageInOwnWebView();
        return;
    }
    if (mDisplayingContents) {
        displayContentsScreen();
        mTabPageDelegate->gotoViewAtReference(0, u"", mSongbookListShown);
        updateNavBar();
        return;
    }
    // The pager's page index: the chapter's place among the book's pages, which is its number
    // (one less without an introduction) unless the book's numbers skip.
    auto current = book();
    int64_t pageIndex = current && !current->hasIntroduction() ? int64_t{mChapterNumber} - 1 : mChapterNumber;
    if (current) {
        if (auto place = current->getPageIndex(current->getChapter(mChapterNumber))) pageIndex = *place;
    }
    mTabPageDelegate->gotoViewAtReference(pageIndex, mVerseNumber, mSongbookListShown);
    mVerseNumber = u"";
    if (mChapterNumber != 0) {
        topBar().setChapterButtonTitle(topBar().getChapterString(int64_t{mChapterNumber} - 1));
    } else {
        auto ctx = context();
        auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
        topBar().setChapterButtonTitle(collection ? collection->getIntroductionSymbol() : common::String(u""));
    }
    setAudioControls();
}

}  // namespace app
