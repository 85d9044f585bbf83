// The audio of a book: audio infos per chapter, audio sections, audio-only books, durations
// and the audio positions of story-book pages.

#include "rizezivor/library/Book.h"

#include "common/lang/Log.h"
#include "common/media/AudioClips.h"
#include "common/media/AudioFileInfo.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace rizezivor {

using common::AudioFileInfo;
using common::FileVisitResult;
using common::String;
using common::StringUtils;

namespace {

const String kTotalDuration(u"total-duration");
// Also the mark by which clearAudioPositionCache() finds its entries, so no other runtime value
// may start with this text.
constexpr std::u16string_view kPagePrefix = u"page-";
/// Milliseconds between two pages on a story book's time line.
constexpr std::int64_t kPageGapMs = 1000;

String pageKey(std::int32_t pageNumber) { return String(kPagePrefix).appendNumber(pageNumber); }

/// Keeps only the chapters for which keep() is true, in order.
template <typename Keep>
void retainChapters(Book::ChapterList& chapters, Keep keep) {
    // The copies in kept own their chapters while the list is emptied, so the surviving objects
    // stay the same ones. Chapter lookups are not touched; the callers clear them afterwards.
    std::vector<Book::ChapterPtr> kept;
    for (const Book::ChapterPtr& chapter : chapters) {
        if (keep(*chapter)) kept.push_back(chapter);
    }
    chapters.clear();
    for (Book::ChapterPtr& chapter : kept) chapters.add(std::move(chapter));
}

} // namespace

// ----- Audio infos -----

Book::AudioInfoList& Book::getAudioInfoList() {
    if (!mAudio) mAudio = std::make_shared<AudioInfoList>();
    return *mAudio;
}

Book::AudioInfoPtr Book::addAudio(std::int32_t number) { return addAudio(number, String(u"")); }

// Finds or creates the info for a chapter number and keeps the list in ascending order. With
// numbers 1, 2 and 5 in the list, adding 3 puts the new info before 5; adding 2 reuses the
// existing one and gives it the new source id.
Book::AudioInfoPtr Book::addAudio(std::int32_t number, const String& audioSourceId) {
    AudioInfoList& list = getAudioInfoList();
    AudioInfoPtr info;
    for (int i = 0; i < list.size() && !info; ++i) {
        const AudioInfoPtr& candidate = list.get(i);
        if (candidate->getChapterNumber() == number) {
            info = candidate;
        } else if (candidate->getChapterNumber() > number) {
            // Setting info ends the loop, which matters because the insertion can invalidate
            // candidate.
            info = std::make_shared<AudioInfo>();
            list.add(i, info);
        }
    }
    if (!info) {
        info = std::make_shared<AudioInfo>();
        list.add(info);
    }
    info->setChapterNumber(number);
    info->getAudioFile()->setAudioSourceId(audioSourceId);
    if (ChapterPtr chapter = getChapter(number)) chapter->setAudioInfo(info);
    mAudioLookup[number] = info;
    clearAudioPositionCache();
    return info;
}

// A chapter's own audio comes first; only a story book with one audio file falls back to the first
// info. The chapter may be null, and so may the result.
Book::AudioInfoPtr Book::getAudioInfo(const Chapter* chapter) const {
    if (chapter != nullptr && chapter->hasAudio()) return chapter->getAudioInfo();
    if (isSingleAudioFileStoryBook()) return getFirstAudioInfo();
    return nullptr;
}

// Asks in the other order: a story book with one file uses the shared info even when the chapter
// has audio of its own, and the chapter argument is then not looked at.
Book::AudioInfoPtr Book::getAudioInfoForAudioFileAndTimings(const Chapter* chapter) const {
    if (isSingleAudioFileStoryBook()) return getFirstAudioInfo();
    return getAudioInfo(chapter);
}

std::shared_ptr<AudioFileInfo> Book::getAudioFileForChapter(std::int32_t number) {
    if (ChapterPtr chapter = getChapter(number)) {
        if (std::shared_ptr<AudioFileInfo> file = chapter->getAudioFile()) return file;
    }
    if (AudioInfoPtr audio = getAudioForChapter(number)) return audio->getAudioFile();
    return nullptr;
}

Book::AudioInfoPtr Book::getFirstAudioInfo() const {
    return mAudio && !mAudio->isEmpty() ? mAudio->get(0) : nullptr;
}

void Book::removeAudio(const AudioInfoPtr& audioInfo) {
    if (!audioInfo) return;
    const std::int32_t number = audioInfo->getChapterNumber();
    if (ChapterPtr chapter = getChapter(number)) chapter->removeAudioInfo();
    if (mAudio) mAudio->remove(audioInfo.get());
    mAudioLookup.erase(number);
    clearAudioPositionCache();
}

void Book::removeAudioFileInfoForFilename(const String& filename) {
    if (!mAudio) return;
    for (const AudioInfoPtr& info : *mAudio) {
        if (info->hasAudioFiles()) {
            common::ObjectList<AudioFileInfo>& files = info->getAudioFiles();
            // Matches are collected first, since removing from the list while walking it would
            // disturb the loop. The raw pointers stay valid because the list owns each file until
            // its own removal.
            std::vector<const AudioFileInfo*> matching;
            for (const auto& file : files) {
                if (file->hasFilename() && file->getFilename() == filename) matching.push_back(file.get());
            }
            for (const AudioFileInfo* file : matching) files.remove(file);
        } else if (info->hasAudioFile() && info->getAudioFile()->getFilename() == filename) {
            // The file object stays, with its source id and other data; just its name is cleared.
            info->getAudioFile()->setFilename(String());
        }
    }
}

// ----- Questions over the audio -----

bool Book::hasAudio() const {
    if (hasAudioSection()) return true;
    if (mChapters && std::any_of(mChapters->begin(), mChapters->end(),
                                 [](const ChapterPtr& chapter) { return chapter->hasAudio(); })) {
        return true;
    }
    return hasIntroduction() && mIntroduction && mIntroduction->hasAudio();
}

bool Book::hasAudioTimings() const {
    return mAudio && std::any_of(mAudio->begin(), mAudio->end(),
                                 [](const AudioInfoPtr& info) { return info->hasTimings(); });
}

bool Book::hasAudioTimingFilename() const {
    return mAudio && std::any_of(mAudio->begin(), mAudio->end(),
                                 [](const AudioInfoPtr& info) { return info->hasTimingFilename(); });
}

bool Book::hasAudioFiles() const {
    return getAudioFileCount() > 0;
}

bool Book::hasBackgroundAudioFiles() const {
    return mAudio && std::any_of(mAudio->begin(), mAudio->end(),
                                 [](const AudioInfoPtr& info) { return info->hasBackgroundAudioFilename(); });
}

bool Book::hasAudioSourceType(const common::AudioSourceType& type) const {
    if (mAudio && std::any_of(mAudio->begin(), mAudio->end(),
                              [&type](const AudioInfoPtr& info) { return info->hasAudioSourceType(type); })) {
        return true;
    }
    if (!mAudioSections) return false;
    return std::any_of(mAudioSections->begin(), mAudioSections->end(), [&type](const auto& section) {
        const auto& file = section->getAudioFile();
        return file && file->getAudioSourceType() == type;
    });
}

// Counts infos rather than files: an info with a list of three files adds 1, provided its first
// file has a name. Each section with a named file adds 1 more.
std::int32_t Book::getAudioFileCount() const {
    std::int32_t count = 0;
    if (mAudio) {
        count += static_cast<std::int32_t>(std::count_if(
            mAudio->begin(), mAudio->end(), [](const AudioInfoPtr& info) { return info->hasAudioFilename(); }));
    }
    if (mAudioSections) {
        count += static_cast<std::int32_t>(
            std::count_if(mAudioSections->begin(), mAudioSections->end(), [](const auto& section) {
                return section->getAudioFile() && section->getAudioFile()->hasFilename();
            }));
    }
    return count;
}

std::int32_t Book::getAudioFilesFoundCount() const {
    std::int32_t count = 0;
    if (mAudio) {
        count += static_cast<std::int32_t>(std::count_if(
            mAudio->begin(), mAudio->end(), [](const AudioInfoPtr& info) { return info->isAudioFileFound(); }));
    }
    if (mAudioSections) {
        count += static_cast<std::int32_t>(
            std::count_if(mAudioSections->begin(), mAudioSections->end(), [](const auto& section) {
                return section->getAudioFile() && section->getAudioFile()->isFound();
            }));
    }
    return count;
}

// ----- Walking and editing audio files -----

FileVisitResult Book::walkAudioFiles(common::FileVisitor<AudioFileInfo>& visitor, common::FilePathResolver& resolver) {
    FileVisitResult result = FileVisitResult::CONTINUE;
    if (mAudio) {
        for (const AudioInfoPtr& info : *mAudio) {
            if (info->hasAudioFiles()) {
                for (const auto& file : info->getAudioFiles()) {
                    if (!file->hasFilename()) continue;
                    result = file->visit(visitor, resolver);
                    // A visitor that asks to stop is obeyed at once, even within one list.
                    if (result != FileVisitResult::CONTINUE) return result;
                }
            } else if (info->hasAudioFile()) {
                result = info->getAudioFile()->visit(visitor, resolver);
                if (result != FileVisitResult::CONTINUE) return result;
            }
        }
    }
    if (mAudioSections) {
        for (const auto& section : *mAudioSections) {
            const std::shared_ptr<AudioFileInfo>& file = section->getAudioFile();
            if (!file || !file->hasFilename()) continue;
            result = file->visit(visitor, resolver);
            if (result != FileVisitResult::CONTINUE) return result;
        }
    }
    return result;
}

bool Book::isAudioSourceUsed(const String& audioSourceId) const {
    if (mAudio && std::any_of(mAudio->begin(), mAudio->end(), [&audioSourceId](const AudioInfoPtr& info) {
            return info->isAudioSourceUsed(audioSourceId);
        })) {
        return true;
    }
    if (!mAudioSections) return false;
    return std::any_of(mAudioSections->begin(), mAudioSections->end(), [&audioSourceId](const auto& section) {
        const auto& file = section->getAudioFile();
        return file && file->getAudioSourceId() == audioSourceId;
    });
}

void Book::updateAudioSourceId(const String& oldId, const String& newId) {
    if (mAudio) {
        // A section's file can also be reached through an info. Changing it there first does no
        // harm, because its id then no longer equals oldId in the loop below.
        for (const AudioInfoPtr& info : *mAudio) info->updateAudioSourceId(oldId, newId);
    }
    if (!mAudioSections) return;
    for (const auto& section : *mAudioSections) {
        const auto& file = section->getAudioFile();
        if (file && file->hasAudioSourceId() && file->getAudioSourceId() == oldId) file->setAudioSourceId(newId);
    }
}

common::AudioClips& Book::getAudioClips() {
    if (!mAudioClips) mAudioClips = std::make_shared<common::AudioClips>();
    return *mAudioClips;
}

bool Book::hasAudioClips() const noexcept { return mAudioClips && !mAudioClips->isEmpty(); }

// ----- Durations and story-book positions -----
//
// Both are cached in the runtime values as decimal 64-bit texts. A stored 0 is a real
// result, so a book without audio is not computed again on every call; every change of the
// book's audio or chapter list through the book drops the cache (as does clearForReload).

std::optional<std::int64_t> Book::getCachedMilliseconds(const String& name) const {
    if (!mRuntimeValues.contains(name)) return std::nullopt;
    const std::string text = mRuntimeValues.getString(name, String(u"")).toUtf8();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12x" is refused although from_chars() reads 12 from it.
    // An empty result makes the caller compute and store the value again.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Book::putCachedMilliseconds(const String& name, std::int64_t value) {
    mRuntimeValues.putString(name, String::number(value));
}

// Drops the total and the page positions and leaves the other runtime values alone. Needed after a
// change to a chapter's length or place; setting a duration directly on an AudioInfo does not call
// it.
void Book::clearAudioPositionCache() {
    // Removal waits until the walk is over, because erasing an entry could invalidate the
    // iterator.
    std::vector<String> keys;
    for (const auto& [key, value] : mRuntimeValues) {
        if (key == kTotalDuration || key.startsWith(kPagePrefix)) keys.push_back(key);
    }
    for (const String& key : keys) mRuntimeValues.remove(key);
}

std::int64_t Book::getTotalAudioDuration() {
    if (std::optional<std::int64_t> cached = getCachedMilliseconds(kTotalDuration)) return *cached;
    const std::int64_t total = calculateTotalAudioDuration();
    putCachedMilliseconds(kTotalDuration, total);
    return total;
}

// Adds up the chapter lengths and puts a gap of 1000 ms between neighbours: chapters of 5000, 7000
// and 3000 ms give 15000 + 2 * 1000 = 17000.
std::int64_t Book::calculateTotalAudioDuration() {
    std::int64_t total = 0;
    if (isSingleAudioFileStoryBook()) {
        if (AudioInfoPtr info = getAudioInfoForAudioFileAndTimings(nullptr)) total = info->getAudioFile()->getDuration();
    } else {
        for (const ChapterPtr& chapter : getChapters()) {
            if (const AudioInfoPtr& info = chapter->getAudioInfo()) total += info->getTotalDuration();
        }
    }
    const std::int64_t boundaries = std::max<std::int64_t>(0, getChapters().size() - 1);
    // Without any audio the total stays 0 instead of consisting of gaps alone.
    if (total > 0) total += boundaries * kPageGapMs;
    return total;
}

std::int64_t Book::getAudioPagePosition(std::int32_t pageNumber) {
    const String name = pageKey(pageNumber);
    if (std::optional<std::int64_t> cached = getCachedMilliseconds(name)) return *cached;
    const std::int64_t position = calculateAudioPagePosition(pageNumber);
    putCachedMilliseconds(name, position);
    return position;
}

std::int64_t Book::calculateAudioPagePosition(std::int32_t pageNumber) {
    if (isSingleAudioFileStoryBook()) {
        AudioInfoPtr info = getAudioInfoForAudioFileAndTimings(nullptr);
        if (!info) return 0;
        std::shared_ptr<Timing> timing = info->getTimings()->getFirstTimingForPageNumber(pageNumber);
        const std::int64_t start = timing ? timing->getStart() : 0;
        // Page numbers start at 1, and each earlier page adds one gap to the start time within the
        // file: page 3 starting at 12000 ms lies at 12000 + 2 * 1000 = 14000. A page without a
        // timing counts as starting at 0.
        return std::max<std::int64_t>(0, start + (static_cast<std::int64_t>(pageNumber) - 1) * kPageGapMs);
    }
    // Adds the length and the gap of each chapter before the page. With lengths of 5000, 7000 and
    // 3000 ms the pages start at 0, 6000 and 14000. A number that no chapter has gives the sum
    // over all chapters, with a gap after each.
    std::int64_t position = 0;
    for (const ChapterPtr& chapter : getChapters()) {
        if (chapter->getChapterNumber() == pageNumber) break;
        if (const AudioInfoPtr& info = chapter->getAudioInfo()) position += info->getTotalDuration();
        position += kPageGapMs;
    }
    return position;
}

// Returns the last page that starts at or before the position, or 0 when none does. With pages at
// 0, 6000 and 14000 the position 13999 gives page 2. Pages are taken to be numbered from 1 to the
// chapter count.
std::int32_t Book::getPageNumberFromAudioPosition(std::int64_t position) {
    std::int32_t page = 0;
    const std::int32_t pages = getChapters().size();
    for (std::int32_t i = 1; i <= pages; ++i) {
        if (getAudioPagePosition(i) <= position) page = i;
    }
    return page;
}

// ----- Audio-only books -----

const String& Book::getAudioOnlyChapters() {
    if (StringUtils::isBlank(mAudioOnlyChapters)) updateAudioOnlyChapterRange();
    return mAudioOnlyChapters;
}

// Derives the range from the portions if they are given, then from the chapter count of a Bible
// book, and otherwise from the number of audio infos: three infos give "1-3". Without infos the
// stored range is left as it is.
void Book::updateAudioOnlyChapterRange() {
    if (StringUtils::isNotBlank(mPortions)) {
        setAudioOnlyChapters(mPortions);
        return;
    }
    if (!isBibleBook()) {
        const std::int32_t count = mAudio ? mAudio->size() : 0;
        if (count < 1) return;
        setAudioOnlyChapters(count == 1 ? String(u"1") : String(u"1-").appendNumber(count));
        return;
    }
    setAudioOnlyChapters(String(u"1-").appendNumber(BookCodes::getNumChaptersFromBookCode(mBookId)));
}

void Book::setAudioOnlyChapters(const String& chapters) {
    mAudioOnlyChapters = chapters;
    // The text must be stored first, because the numbers are parsed from it. For "1-3, 7" the
    // chapter count becomes 4.
    setChapterCount(static_cast<std::int32_t>(getAudioOnlyChapterNumbers().size()));
}

// Reads single numbers and ranges and skips the text between them: "1-3, 7" gives 1, 2, 3 and 7.
// Order and repeats are kept, and a range that runs backwards, such as "5-3", gives nothing.
std::vector<std::int32_t> Book::getAudioOnlyChapterNumbers() const {
    std::vector<std::int32_t> numbers;
    if (StringUtils::isBlank(mAudioOnlyChapters)) return numbers;
    static const common::Regex pattern = common::Regex::compile(u"([0-9]+)(?:-([0-9]+))?");
    auto addNumber = [&numbers](std::int32_t number) {
        // The text comes from the data: it never makes more chapters than a book can hold.
        if (numbers.size() >= static_cast<std::size_t>(MAX_CHAPTER_NUMBER)) return false;
        numbers.push_back(number);
        return true;
    };
    common::Matcher matcher = pattern.matcher(mAudioOnlyChapters);
    while (matcher.find()) {
        const std::int32_t from = StringUtils::getIntFromString(matcher.group(1));
        const String toText = matcher.group(2);
        std::int32_t to = StringUtils::isNotBlank(toText) ? StringUtils::getIntFromString(toText) : from;
        if (to > MAX_CHAPTER_NUMBER) {
            KAV_LOG_WARNING(String(u"audio chapter range of book ") + mBookId + u" clipped to " +
                            String::number(MAX_CHAPTER_NUMBER));
            // Clipping also keeps the counter in the loop below from overflowing. A single number
            // above the limit gives nothing, since from then lies beyond to.
            to = MAX_CHAPTER_NUMBER;
        }
        for (std::int32_t number = from; number <= to; ++number) {
            // The cap covers the whole list, because many short ranges could together exceed it.
            if (!addNumber(number)) {
                KAV_LOG_WARNING(String(u"audio chapter list of book ") + mBookId + u" cut at " +
                                String::number(MAX_CHAPTER_NUMBER) + u" chapters");
                return numbers;
            }
        }
    }
    return numbers;
}

// Makes the chapters fit the stored range, keeping the ones that are still wanted and adding the
// rest. The range is not derived here, so with a blank one every chapter is dropped; it has to be
// set beforehand. Sections, when present, take over and the range is ignored.
void Book::loadChaptersForAudioOnlyBook() {
    if (hasAudioSection()) {
        loadChaptersForAudioSections();
        return;
    }
    const std::vector<std::int32_t> numbers = getAudioOnlyChapterNumbers();
    if (mChapters) {
        retainChapters(*mChapters, [&numbers](const Chapter& chapter) {
            return std::find(numbers.begin(), numbers.end(), chapter.getChapterNumber()) != numbers.end();
        });
    }
    clearNonEmptyChapters();
    // Must happen before getOrAddChapter() runs, as the lookup may still refer to chapters that
    // were just dropped.
    mChapterLookup.clear();
    clearAudioPositionCache();
    for (std::int32_t number : numbers) getOrAddChapter(number)->setAudioSection(nullptr);
}

// Gives the book one chapter per section, numbered from 1: chapter k takes the section at index k
// - 1, and chapters outside 1 to count are dropped.
void Book::loadChaptersForAudioSections() {
    const std::int32_t count = mAudioSections ? mAudioSections->size() : 0;
    setChapterCount(count);
    if (mChapters) {
        retainChapters(*mChapters, [count](const Chapter& chapter) {
            return chapter.getChapterNumber() >= 1 && chapter.getChapterNumber() <= count;
        });
    }
    clearNonEmptyChapters();
    mChapterLookup.clear();
    mAudioLookup.clear();
    clearAudioPositionCache();
    for (std::int32_t k = 1; k <= count; ++k) {
        ChapterPtr chapter = getOrAddChapter(k);
        // Audio from an earlier load goes first, so that the info stored in the lookup afterwards
        // is the one for the section.
        chapter->removeAudioInfo();
        chapter->setAudioSection(mAudioSections->get(k - 1));
        mAudioLookup[k] = chapter->getAudioInfo();
    }
}

bool Book::hasAudioOnlyImage() const noexcept { return StringUtils::isNotBlank(mAudioOnlyImageFilename); }

// ----- Audio sections -----

AudioSections& Book::getAudioSections() {
    if (!mAudioSections) mAudioSections = std::make_shared<AudioSections>();
    return *mAudioSections;
}

bool Book::hasAudioSection() const { return mAudioSections && !mAudioSections->isEmpty(); }

// Only extends the section list; chapters for it appear when loadChaptersForAudioSections() runs
// next.
std::shared_ptr<AudioSection> Book::addAudioSection(const std::shared_ptr<Reference>& reference) {
    return getAudioSections().addAudioSection(reference);
}

} // namespace rizezivor
