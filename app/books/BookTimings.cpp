// The audio side of a book beyond preparing it: the timing playing at a position, the timing
// of a label, phrase texts, the verse of a timing, and story-book durations and positions.

#include "books/Book.h"

#include "context/Vedodurod.h"
#include "books/AudioInfo.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace app {

using common::String;
using common::StringUtils;

namespace {

/// The library takes 32-bit milliseconds and page numbers; larger values are clamped.
std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// Seconds as milliseconds, without overflowing.
std::int64_t secondsToMilliseconds(std::int64_t seconds) {
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
    return std::clamp(seconds, -limit, limit) * 1000;
}

}  // namespace

Book::AudioTime Book::audioTimeFromMilliseconds(std::int64_t milliseconds) {
    // Durations and positions are never negative; a negative value reads as the start.
    const std::int32_t total = narrow(std::max<std::int64_t>(0, milliseconds) / 1000);
    const std::int32_t minutes = total / 60;
    return {minutes, total - 60 * minutes, total};
}

std::shared_ptr<rizezivor::Timing> Book::getTiming_msecDuration(std::int64_t position, std::int64_t duration) const {
    // Called on every tick of the player: no allocation on this path.
    if (!hasTimings()) return nullptr;
    if (mBook) {
        const ChapterPtr page = getCurrentChapterOrIntroduction();
        const auto info = mBook->getAudioInfoForAudioFileAndTimings(page.get());
        // A last timing written without an end runs to the end of the audio now loaded.
        if (info) ios::AudioFileManagerIOS::setLastTimingEnd(info.get(), narrow(duration));
    }
    return mCurrentAudioInfo->getTimings()->getCurrentTiming(narrow(position));
}

std::shared_ptr<rizezivor::Timing> Book::getTimingFromLabel(const String& label) const {
    if (!mCurrentAudioInfo || !mCurrentAudioInfo->getLibraryAudioInfo()) return nullptr;
    return mCurrentAudioInfo->getTimings()->getTimingFromLabel(label);
}

void Book::addTextToTimings() const {
    if (!hasTimings()) return;
    const bool includeSectionHeadings = mCurrentAudioInfo->getTimings()->hasHeadingLevelTimings();
    if (auto manager = contextAudioManager()) manager->addTextToTimings(mBook, mCurrentChapter, includeSectionHeadings);
}

String Book::getCurrentVerse_currentTiming(const std::shared_ptr<rizezivor::Timing>& currentTiming) const {
    const rizezivor::Timings* timings = nullptr;
    if (mCurrentAudioInfo && mCurrentAudioInfo->getLibraryAudioInfo()) timings = mCurrentAudioInfo->getTimings().get();
    const ChapterPtr chapter = getCurrentChapterOrIntroduction();
    const String firstVerse = chapter ? chapter->getFirstVerse() : String(u"");
    String label = currentTiming ? currentTiming->getLabel() : firstVerse;
    if (StringUtils::startsWithDigit(label)) return StringUtils::stripAllExceptDigitsAndHyphens(label);
    if (!StringUtils::isNotBlank(firstVerse) || !StringUtils::isNotBlank(label)) return label;
    if (!timings || timings->isEmpty()) return String(u"");

    // Walk forward from the current timing (or, without one, from the first timing bearing the
    // label): past every timing with the same label to the next label; a label that starts with
    // a digit is the verse, any other one (a heading, a title) is walked past in turn. One pass
    // over the list at most, so repeated or alternating labels can neither restart nor loop.
    const auto& list = timings->items();
    const int count = timings->size();
    int index = currentTiming ? timings->indexOf(currentTiming.get()) : -1;
    if (index < 0) {
        for (int i = 0; i < count && index < 0; ++i) {
            if (rizezivor::Timings::getNormalisedLabel(*list[static_cast<std::size_t>(i)]) == label) index = i;
        }
        if (index < 0) return String(u"");
    }
    for (int i = index + 1; i < count; ++i) {
        const String next = list[static_cast<std::size_t>(i)]->getLabel();
        if (rizezivor::Timings::getNormalisedLabel(*list[static_cast<std::size_t>(i)]) == label) continue;
        if (StringUtils::startsWithDigit(next)) return StringUtils::stripAllExceptDigitsAndHyphens(next);
        if (!StringUtils::isNotBlank(next)) return next;
        label = next;
    }
    return String(u"");
}

Book::AudioTime Book::getTotalAudioDuration() const {
    return mBook ? audioTimeFromMilliseconds(mBook->getTotalAudioDuration()) : AudioTime{};
}

std::int32_t Book::getPageNumberFromAudioPosition_audioSeconds(std::int64_t audioSeconds) const {
    const std::int32_t page = mBook ? mBook->getPageNumberFromAudioPosition(secondsToMilliseconds(audioSeconds)) : 0;
    return page <= 0 ? 1 : page;
}

Book::AudioTime Book::getAudioPagePosition_pageNumber(std::int64_t pageNumber) const {
    if (!mBook) return {};
    std::int64_t position = mBook->getAudioPagePosition(narrow(pageNumber));
    if (mCurrentAudioInfo) position += mCurrentAudioInfo->getDurationOfCompletedAudioFiles();
    return audioTimeFromMilliseconds(position);
}

bool Book::isSingleAudioFileStoryBook() const { return mBook && mBook->isSingleAudioFileStoryBook(); }

bool Book::isAudioGoToNextChapter() const {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return false;
    return ctx->getLibrary()->isAudioGotoNextChapter(mBook.get());
}

}  // namespace app
