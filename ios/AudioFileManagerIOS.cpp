/*
 * Finds the timing that the audio controls move to and ties the common audio file handling to this
 * platform's assets folder. A move inside a chapter is answered from the timings of the book's
 * audio info; null tells the caller to enter the neighbouring chapter and ask
 * getNextTimingInSubsequentChapter where to start. Section moves first turn the current label into
 * a verse, then let the chapter and the marker table say where sections begin and end. Story books
 * move by page number instead. The remaining methods complete the timings with phrase text and a
 * last end time.
 */
#include "ios/AudioFileManagerIOS.h"

#include "common/io/ContainedPath.h"

#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AudioNavigation.h"
#include "ios/FileManagerIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/phrases/PhraseListWriter.h"
#include "rizezivor/phrases/PhrasesInfo.h"


namespace ios {

using common::String;
using common::StringUtils;
using rizezivor::Timings;

namespace {

// The verse key of a label that starts with a digit: its digits and hyphens (3b gives 3).
String verseKey(const String& label) {
    // Parts of one verse share a key, so "3a" and "3b" both compare equal to verse "3". A hyphen
    // stays, so "3-4a" gives "3-4".
    return StringUtils::startsWithDigit(label) ? StringUtils::stripAllExceptDigitsAndHyphens(label) : label;
}

// A heading or title timing counts as the verse that follows it. The walk is bounded by the
// number of timings: labels that lead back to themselves (s, t, s) would otherwise never end.
// A walk that finds no verse gives "".
String normaliseLabel(const String& label, const Timings& timings, bool chapterHasVerses) {
    if (StringUtils::startsWithDigit(label)) return verseKey(label);
    // Without verses there is nothing to walk towards, so the label stays as it is.
    if (!chapterHasVerses) return label;
    String current = label;
    for (int steps = 0; StringUtils::isNotBlank(current) && !StringUtils::startsWithDigit(current); ++steps) {
        // With three timings the walk makes at most three lookups; on the fourth round it gives
        // up.
        if (steps >= timings.size()) {
            KAV_LOG_WARNING("timing labels lead back to themselves from " + label.toUtf8());
            return String(u"");
        }
        const std::shared_ptr<rizezivor::Timing> next = timings.getNextTimingAfterLabel(current);
        // Running out of timings gives "", which ends the loop. Another heading passes through
        // verseKey unchanged, so the walk goes on from it: "s" followed by "4a" ends as "4".
        current = next ? verseKey(next->getLabel()) : String(u"");
    }
    return current;
}

// An index outside the list becomes null, which the navigation methods use to say that the move
// leaves the chapter.
std::shared_ptr<rizezivor::Timing> timingAt(const Timings& timings, int index) {
    return index >= 0 && index < timings.size() ? timings.get(index) : nullptr;
}

} // namespace

AudioFileManagerIOS::AudioFileManagerIOS() = default;

// The marker configuration is held apart from the library: navigation reads `config`, while
// addTextToTimings reads the library's own configuration.
AudioFileManagerIOS::AudioFileManagerIOS(std::shared_ptr<rizezivor::AppLibrary> library,
                                         std::shared_ptr<common::FileManagerCommon> fileManager,
                                         const String& assetsPath, std::shared_ptr<rizezivor::Config> config)
    : rizezivor::AudioFileManagerCommon(std::move(library), std::move(fileManager)),
      mAssetsPath(StringUtils::nullToEmpty(assetsPath)),
      mConfig(std::move(config)) {}

AudioFileManagerIOS::~AudioFileManagerIOS() = default;

void AudioFileManagerIOS::loadAudioTimingsForChapter(const std::shared_ptr<rizezivor::Book>& book,
                                                     const std::shared_ptr<rizezivor::Chapter>& chapter) {
    rizezivor::AudioFileManagerCommon::loadAudioTimingsForChapter(book, chapter);
}

String AudioFileManagerIOS::getAudioFilename(const String& filename) {
    // Without an assets folder the join would name a file at the root of the file system.
    if (StringUtils::isBlank(mAssetsPath)) {
        KAV_LOG_WARNING("no assets folder for " + StringUtils::nullToEmpty(filename).toUtf8());
        return String();
    }
    return common::ContainedPath::join(mAssetsPath, filename, "AudioFileManagerIOS::getAudioFilename");
}

String AudioFileManagerIOS::getAudioFilenameFromExternalStorage(const std::shared_ptr<rizezivor::Book>&,
                                                                const std::shared_ptr<common::AudioSource>&,
                                                                const String&) {
    return String();
}

AudioFileManagerIOS::TimingPtr AudioFileManagerIOS::getNextTimingInChapter(
    int kind, const TimingPtr& timing, const std::shared_ptr<rizezivor::Book>& book,
    const std::shared_ptr<rizezivor::Chapter>& chapter) {
    if (!book || !chapter || !mConfig) return nullptr;
    const std::shared_ptr<rizezivor::AudioInfo> audioInfo = book->getAudioInfo(chapter.get());
    if (!audioInfo) return nullptr;
    const Timings& timings = *audioInfo->getTimings();
    rizezivor::Markers& markers = mConfig->getMarkers();

    // No current timing counts as position -1, so a forward phrase move gives index 0, the first
    // timing, and a backward one gives null.
    const int index = timing ? timings.indexOf(timing.get()) : -1;
    const String firstVerse = chapter->getFirstVerse();
    const bool hasVerses = StringUtils::isNotBlank(firstVerse);
    // The label is normalised because the chapter is asked about verses: on a heading before verse
    // 5, the move starts from verse 5. Without a timing the first verse stands in.
    const String label = normaliseLabel(timing ? timing->getLabel() : firstVerse, timings, hasVerses);

    switch (kind) {
    case AUDIO_BACK_PHRASE:
        return timingAt(timings, index - 1);
    case AUDIO_FORWARD_PHRASE:
        return timingAt(timings, index + 1);
    case AUDIO_FORWARD_SECTION: {
        if (!audioInfo->hasTimings()) return nullptr;
        // When nothing is current, the move starts the chapter instead of skipping its first
        // section.
        if (!timing) return timings.getFirstTiming();
        const String lastOfSection = chapter->getVerseAtEndOfSection(label, markers);
        if (StringUtils::isBlank(lastOfSection)) return nullptr;
        // With sections 1-4 and 5-9 and the current verse 3, the section ends at 4 and the result
        // is the timing after 4. That can be the heading of the next section, so the heading is
        // heard too.
        return timings.getNextTimingAfterLabel(lastOfSection);
    }
    case AUDIO_BACK_SECTION: {
        // A chapter without verses is treated as one section: go back to its start, or leave it
        // when already on the first timing or on none.
        if (!hasVerses) return index > 0 ? timings.getFirstTiming() : nullptr;
        String start = chapter->getVerseAtStartOfSection(label, markers);
        // From anywhere in the verse that opens a section, go to the previous section.
        if (StringUtils::isNotBlank(start) && start == label) {
            // With sections 1-4 and 5-9, a move from verse 5 finds that 5 opens its section, steps
            // to verse 4 and takes that section's start, 1. From verse 7 the start is 5, which
            // differs from the label, so the move only returns to the beginning of the current
            // section.
            const String previous = chapter->getPreviousVerse(label);
            start = StringUtils::isNotBlank(previous) ? chapter->getVerseAtStartOfSection(previous, markers)
                                                      : String(u"");
        }
        // Reached from the chapter's opening verse, which has no verse before it; null sends the
        // caller to the previous chapter.
        if (StringUtils::isBlank(start)) return nullptr;
        // The first verse has no previous verse to search from. Taking the first timing also
        // includes a title read before verse 1.
        if (start == firstVerse) return timings.getFirstTiming();
        // Goes by the verse before the section, not by the section's first verse, so that a
        // heading timing between the two is the one found.
        return timings.getNextTimingAfterLabel(chapter->getPreviousVerse(start));
    }
    default:
        return nullptr;
    }
}

AudioFileManagerIOS::TimingPtr AudioFileManagerIOS::getNextTimingInSubsequentChapter(
    int kind, const std::shared_ptr<rizezivor::Book>& book, const std::shared_ptr<rizezivor::Chapter>& chapter) {
    if (!mConfig || !chapter || !book) return nullptr;
    const std::shared_ptr<rizezivor::AudioInfo> audioInfo = book->getAudioInfo(chapter.get());
    // Both ends of the list are used below, so a chapter without timings has to stop here.
    if (!audioInfo || !audioInfo->hasTimings()) return nullptr;
    const Timings& timings = *audioInfo->getTimings();
    switch (kind) {
    case AUDIO_BACK_PHRASE:
        // Stepping back by a phrase enters the previous chapter at its end, so that playback stays
        // next to the place it came from.
        return timings.getLastTiming();
    case AUDIO_FORWARD_PHRASE:
    case AUDIO_FORWARD_SECTION:
        return timings.getFirstTiming();
    case AUDIO_BACK_SECTION: {
        const String start = chapter->getVerseAtStartOfLastSection(mConfig->getMarkers());
        // When no last section is found, or it opens with the first verse, the whole chapter
        // counts as one section and starts at its first timing. Otherwise the start is found
        // through the verse before it, as in getNextTimingInChapter, which keeps the section's
        // heading.
        if (StringUtils::isBlank(start) || start == chapter->getFirstVerse()) return timings.getFirstTiming();
        return timings.getNextTimingAfterLabel(chapter->getPreviousVerse(start));
    }
    default:
        return nullptr;
    }
}

AudioFileManagerIOS::TimingPtr AudioFileManagerIOS::getNextTimingInStorybook(
    int kind, const TimingPtr& timing, const std::shared_ptr<rizezivor::Book>& book,
    const std::shared_ptr<rizezivor::Chapter>& /*current*/, const std::shared_ptr<rizezivor::Chapter>& next,
    const std::shared_ptr<rizezivor::Chapter>& previous) {
    if (!book) return nullptr;
    // The audio info is asked for without a chapter because the pages share one audio file. Its
    // timings run across pages, so a phrase move can pass from one page to the next without the
    // caller changing chapter.
    const std::shared_ptr<rizezivor::AudioInfo> audioInfo = book->getAudioInfo(nullptr);
    if (!audioInfo) return nullptr;
    const Timings& timings = *audioInfo->getTimings();
    const int index = timing ? timings.indexOf(timing.get()) : -1;
    switch (kind) {
    case AUDIO_BACK_PHRASE:
        return timingAt(timings, index - 1);
    case AUDIO_FORWARD_PHRASE:
        return timingAt(timings, index + 1);
    case AUDIO_FORWARD_SECTION:
        // A page takes the place of a section here. Without a neighbouring page on that side the
        // result is null, as at the end of the timings.
        return next ? timings.getFirstTimingForPageNumber(next->getChapterNumber()) : nullptr;
    case AUDIO_BACK_SECTION:
        return previous ? timings.getFirstTimingForPageNumber(previous->getChapterNumber()) : nullptr;
    default:
        return nullptr;
    }
}

// Without a library it does nothing. The phrase-ending characters and the markers both come from
// the library's configuration, and the results go into the timings of the chapter, so nothing is
// returned.
void AudioFileManagerIOS::addTextToTimings(const std::shared_ptr<rizezivor::Book>& book,
                                           const std::shared_ptr<rizezivor::Chapter>& chapter,
                                           bool includeSectionHeadings) {
    const std::shared_ptr<rizezivor::AppLibrary>& library = getLibrary();
    if (!library) return;
    rizezivor::Config& config = library->getConfig();
    auto info = std::make_shared<rizezivor::PhrasesInfo>();
    info->setPhraseEndingChars(config.getFeatures().getValue(rizezivor::RizezivorFeatureName::AUDIO_PHRASE_END_CHARS));
    info->setBook(book);
    info->setLibrary(library);
    info->setIncludeAbcInPhraseMarkers(true);
    info->setIncludeSectionHeadings(includeSectionHeadings);
    rizezivor::PhraseListWriter(info, config.getMarkers()).addPhraseTextToTimings(book, chapter);
}

// Missing audio info and a mode other than the two tested below both give AUDIO_BG_NONE.
int AudioFileManagerIOS::getBackgroundMode(const rizezivor::AudioInfo* audioInfo) {
    if (!audioInfo) return AUDIO_BG_NONE;
    const rizezivor::BackgroundAudioMode& mode = audioInfo->getBackgroundAudioMode();
    if (mode == rizezivor::BackgroundAudioMode::PLAY_FILE) return AUDIO_BG_PLAY_FILE;
    if (mode == rizezivor::BackgroundAudioMode::CONTINUE_FROM_PREVIOUS) return AUDIO_BG_CONTINUE_FROM_PREVIOUS;
    return AUDIO_BG_NONE;
}

// A last timing from 8000 to 8000 in a file of 12000 ms ends at 12000 afterwards; one from 8000 to
// 9500 keeps its end. Earlier timings are not touched.
void AudioFileManagerIOS::setLastTimingEnd(rizezivor::AudioInfo* audioInfo, std::int32_t durationMs) {
    // The test for timings must come first, because the last timing is dereferenced without a null
    // check.
    if (!audioInfo || !audioInfo->hasTimings()) return;
    const std::shared_ptr<rizezivor::Timing> last = audioInfo->getTimings()->getLastTiming();
    if (last->getStart() == last->getEnd()) last->setEnd(durationMs);
}

}  // namespace ios
