// The audio of the page shown: whether it has audio, its prepared chapter audio with timings,
// its background audio, and the first and last timing of the page.

#include "books/Book.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "books/AudioInfo.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timings.h"

namespace app {

std::shared_ptr<ios::AudioFileManagerIOS> Book::contextAudioManager() const {
    auto ctx = context();
    if (!ctx) return nullptr;
    if (ctx->getPlatAudioManager()) return ctx->getPlatAudioManager();
    // A context made over objects wired elsewhere has no manager of its own: the factory's
    // manager is the one that loads the timings.
    return ctx->getFactory() ? ctx->getFactory()->getAudioManager() : nullptr;
}

bool Book::isAudioOnly() const { return mBook && mBook->isAudioOnly(); }

bool Book::hasAudioNoInfoCheck() const {
    auto factory = contextFactory();
    if (!factory) return false;
    return factory->hasAudio(mBook, getCurrentChapterOrIntroduction());
}

bool Book::hasAudio() const { return hasAudioNoInfoCheck() && mCurrentAudioInfo && mCurrentAudioInfo->hasFilename(); }

std::shared_ptr<AudioInfo> Book::setAudioForChapter() {
    ChapterPtr page = getCurrentChapterOrIntroduction();
    std::shared_ptr<rizezivor::AudioInfo> info = mBook ? mBook->getAudioInfoForAudioFileAndTimings(page.get()) : nullptr;
    if (info) {
        if (auto manager = contextAudioManager()) manager->loadAudioTimingsForChapter(mBook, page);
        mCurrentAudioInfo = std::make_shared<AudioInfo>(info, AudioType::chapter);
    } else {
        mCurrentAudioInfo.reset();
    }
    return mCurrentAudioInfo;
}

std::shared_ptr<AudioInfo> Book::getAudioInfoForChapter(int chapterNumber) const {
    if (!mBook) return nullptr;
    auto info = mBook->getAudioForChapter(static_cast<std::int32_t>(chapterNumber));
    return info ? std::make_shared<AudioInfo>(info, AudioType::chapter) : nullptr;
}

Book::BackgroundAudio Book::getBackgroundAudio() const {
    ChapterPtr page = getCurrentChapterOrIntroduction();
    if (!page) return {};
    std::shared_ptr<rizezivor::AudioInfo> info = page->getAudioInfo();
    bool continuePlaying = false;
    // Each step goes to an earlier page (the introduction has none before it), so the walk ends.
    while (info && ios::AudioFileManagerIOS::getBackgroundMode(info.get()) == Constants::BG_CONTINUE_FROM_PREVIOUS) {
        page = getPreviousChapter_chapter(page);
        info = page ? page->getAudioInfo() : nullptr;
        continuePlaying = true;
    }
    return {info ? std::make_shared<AudioInfo>(info, AudioType::background) : nullptr, continuePlaying};
}

bool Book::hasTimings() const { return mCurrentAudioInfo && mCurrentAudioInfo->hasTimings(); }

std::shared_ptr<rizezivor::Timing> Book::getFirstTiming() const {
    return hasTimings() ? mCurrentAudioInfo->getTimings()->getFirstTiming() : nullptr;
}

bool Book::checkLastTiming_currentTiming(const std::shared_ptr<rizezivor::Timing>& currentTiming) const {
    if (!hasTimings() || !currentTiming) return true;
    auto last = mCurrentAudioInfo->getTimings()->getLastTiming();
    return last && last.get() == currentTiming.get();
}

}  // namespace app
