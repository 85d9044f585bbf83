// The chapters of a book: list and lookup, introduction, shown chapters, chapter-number
// texts, elements met outside the chapter text, chapter settings and chapter file names.

#include "rizezivor/library/Book.h"

#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include <algorithm>
#include <string>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Character-code offsets of the obfuscated chapter file names: the digits at even positions
// (from 0 at the left) move by the first, those at odd positions by the second. Publications
// name their chapter files with the same pair, so changing it breaks reading them.
constexpr char16_t kEvenPositionOffset = 17; // '0'..'9' -> 'A'..'J'
constexpr char16_t kOddPositionOffset = 49;  // '0'..'9' -> 'a'..'j'

/// Characters that may stand in a file name on every platform the app runs on.
constexpr bool isPortableFilenameChar(char16_t c) {
    if (c <= 0x20 || c == 0x7F) return false;
    switch (c) {
    case u'/': case u'\\': case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|': case u'.':
        return false;
    default:
        return true;
    }
}

// Runs at compile time through the static_assert below, so an offset that gives an unusable
// character stops the build. With the present values '9' becomes 'J' (57 + 17 = 74) or 'j' (57 +
// 49 = 106).
constexpr bool offsetsKeepDigitsPortable() {
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        if (!isPortableFilenameChar(static_cast<char16_t>(digit + kEvenPositionOffset))) return false;
        if (!isPortableFilenameChar(static_cast<char16_t>(digit + kOddPositionOffset))) return false;
    }
    return true;
}

static_assert(offsetsKeepDigitsPortable(), "chapter file-name offsets must give portable characters");

/// The first run of ASCII digits as a number; -1 when there is none or it does not fit.
std::int32_t firstNumberIn(const String& text) {
    const String digits = StringUtils::getFirstDigits(text);
    if (StringUtils::isBlank(digits)) return -1;
    // A run of digits has no sign, so a parsed value is 0 or more and -1 can stand for failure.
    // The lookups by text below test for a negative value on that ground.
    return StringUtils::parseToInt(digits, -1);
}

} // namespace

int Book::ChapterCompare::compare(const Chapter& first, const Chapter& second) {
    if (second.getChapterNumber() < first.getChapterNumber()) return 1;
    if (first.getChapterNumber() < second.getChapterNumber()) return -1;
    return 0;
}

// ----- Chapter list and lookup -----

Book::ChapterList& Book::getChapters() {
    if (!mChapters) mChapters = std::make_shared<ChapterList>();
    return *mChapters;
}

// Shares the given list with the caller; null means no chapters. The shown chapters, the number
// lookup and the audio positions belong to the former list and go with it: a lookup entry left
// behind would let findChapter return a chapter that is no longer in the book.
void Book::setChapters(std::shared_ptr<ChapterList> chapters) {
    mChapters = std::move(chapters);
    clearNonEmptyChapters();
    mChapterLookup.clear();
    clearAudioPositionCache();
}

// Numbers up to 0 mean the introduction, which may be null; nothing is created here. Other numbers
// are looked up first and then searched in the list, where the first match wins and is remembered.
// A miss is not remembered, so a chapter that joins the list later is still found.
Book::ChapterPtr Book::findChapter(std::int32_t number) {
    if (number <= 0) return mIntroduction;
    if (auto it = mChapterLookup.find(number); it != mChapterLookup.end()) return it->second;
    if (!mChapters) return nullptr;
    for (const ChapterPtr& chapter : *mChapters) {
        if (chapter->getChapterNumber() == number) {
            mChapterLookup[number] = chapter;
            return chapter;
        }
    }
    return nullptr;
}

Book::ChapterPtr Book::getChapter(std::int32_t number) { return findChapter(number); }

Book::ChapterPtr Book::getChapter(const String& number) {
    // Only the leading run of digits counts: "1.2" is chapter 1, never 12.
    if (!StringUtils::startsWithDigit(number)) return nullptr;
    // The text is known to start with a digit, so a negative value means a number too large to
    // hold. "0" passes and gives the introduction, if there is one.
    const std::int32_t value = firstNumberIn(number);
    if (value < 0) return nullptr;
    return findChapter(value);
}

Book::ChapterPtr Book::getOrAddChapter(std::int32_t number) {
    if (ChapterPtr chapter = findChapter(number)) return chapter;
    if (number <= 0 && mChapters) {
        // Without an introduction a chapter numbered 0 stands in the list; reuse it rather
        // than add another on every request.
        for (const ChapterPtr& chapter : *mChapters) {
            if (chapter->getChapterNumber() == number) return chapter;
        }
    }
    // The size is read before the chapter is added, so the index handed over is the place it will
    // get: with three chapters in the list the new one has index 3.
    return createNewChapter(number, getChapters().size());
}

Book::ChapterPtr Book::getOrAddChapter(const String& number) {
    // The first run of digits only, so that digits are never glued together; a text without
    // digits (or with a number too large to hold) gives chapter 1.
    const std::int32_t value = firstNumberIn(number);
    // 0 is a valid number and is kept: "0" asks for the introduction, while "abc" asks for chapter
    // 1.
    return getOrAddChapter(value < 0 ? 1 : value);
}

// Appends without looking for a chapter of the same number; getOrAddChapter does that check. The
// place is the end whatever the number, so adding out of order calls for sortChapters afterwards.
Book::ChapterPtr Book::createNewChapter(std::int32_t number, std::int32_t index) {
    auto chapter = std::make_shared<Chapter>(index, number);
    getChapters().add(chapter);
    // Replaces an earlier entry, so once a duplicate is added findChapter gives the newer chapter.
    // Entries for numbers up to 0 are not read by findChapter, but getAudioForChapter does read
    // them.
    mChapterLookup[number] = chapter;
    clearAudioPositionCache();
    chapter->setAudioInfo(getAudioForChapter(number));
    // Settings are kept by number and can exist before their chapter does. They are copied to it
    // here; updateChapterConfigs copies the other way.
    if (std::shared_ptr<ChapterConfig> config = getChapterConfig(number)) {
        chapter->setPublishedChapterCharacter(config->getPublishedCharacter());
        chapter->setImageFilename(config->getImageFilename());
        chapter->setImageMotion(config->getImageMotion());
    }
    return chapter;
}

bool Book::hasChapter() const noexcept { return mChapters && !mChapters->isEmpty(); }

Book::ChapterPtr Book::getFirstChapter() const {
    return hasChapter() ? mChapters->get(0) : nullptr;
}

std::int32_t Book::getFirstChapterNumber() const {
    ChapterPtr chapter = getFirstChapter();
    return chapter ? chapter->getChapterNumber() : 0;
}

Book::ChapterPtr Book::getLastChapter() const {
    return hasChapter() ? mChapters->get(mChapters->size() - 1) : nullptr;
}

std::int32_t Book::getLastChapterNumber() const {
    ChapterPtr chapter = getLastChapter();
    return chapter ? chapter->getChapterNumber() : 0;
}

Book::ChapterPtr Book::getNextChapter(const Chapter* chapter) const {
    if (chapter == nullptr || !mChapters) return nullptr;
    const int position = mChapters->indexOf(chapter);
    if (position < mChapters->size() - 1) return mChapters->get(position + 1);
    return nullptr;
}

Book::ChapterPtr Book::getPreviousChapter(const Chapter* chapter) const {
    // Goes by place in the list, not by number: in a list 1, 5, 3 the chapter before 3 is 5. The
    // first chapter has none before it.
    if (chapter == nullptr || !mChapters) return nullptr;
    const int position = mChapters->indexOf(chapter);
    if (position > 0) return mChapters->get(position - 1);
    return nullptr;
}

Book::ChapterPtr Book::getFirstChapterOrIntroduction() {
    // Has to be asked first: getIntroduction creates an introduction when there is none, so its
    // result can't show whether the book has one.
    if (hasIntroduction()) return getIntroduction();
    return getFirstChapter();
}

// Chapters with equal numbers keep their order. The list object is emptied and refilled, not
// replaced, so whoever shares it sees the new order, including mNonEmptyChapters when that is the
// same list. The number lookup points to chapters and not to places, so it stays valid.
void Book::sortChapters() {
    if (!mChapters) return;
    std::vector<ChapterPtr> sorted = mChapters->items();
    std::stable_sort(sorted.begin(), sorted.end(), ChapterCompare());
    mChapters->clear();
    for (ChapterPtr& chapter : sorted) mChapters->add(std::move(chapter));
    clearAudioPositionCache();
}

Book::AudioInfoPtr Book::getAudioForChapter(std::int32_t number) {
    // Four sources are tried and the first that answers wins: the audio lookup, the chapter's own
    // audio, the book's audio list and, last, the audio sections. A null entry in a lookup counts
    // as missing.
    if (auto it = mAudioLookup.find(number); it != mAudioLookup.end() && it->second) return it->second;
    if (auto it = mChapterLookup.find(number); it != mChapterLookup.end() && it->second) {
        if (const AudioInfoPtr& audio = it->second->getAudioInfo()) return audio;
    }
    if (mAudio) {
        for (const AudioInfoPtr& audio : *mAudio) {
            if (audio->getChapterNumber() == number) return audio;
        }
    }
    // A section belongs to a chapter by its place, counted from 1: chapter 3 takes get(2) and
    // needs at least three sections. Number 0, used for the introduction, gets no section.
    if (hasAudioSection() && number > 0 && mAudioSections->size() >= number) {
        // Kept in the lookup, so that what a caller sets on it is there on the next call.
        auto audio = std::make_shared<AudioInfo>();
        audio->setChapterNumber(number);
        audio->setAudioSection(mAudioSections->get(number - 1));
        mAudioLookup[number] = audio;
        return audio;
    }
    return nullptr;
}

std::int32_t Book::getPageCount() const {
    const std::int32_t chapters = mChapters ? mChapters->size() : 0;
    return chapters + (hasIntroduction() ? 1 : 0);
}

// ----- Introduction -----

std::shared_ptr<Introduction> Book::getIntroduction() {
    // Creates the introduction when it is missing, with the audio filed under number 0. Use
    // hasIntroduction to ask without creating; it goes by the count and the elements, not by the
    // pointer alone.
    if (!mIntroduction) {
        mIntroduction = std::make_shared<Introduction>();
        mIntroduction->setAudioInfo(getAudioForChapter(0));
    }
    return mIntroduction;
}

void Book::removeIntroduction() {
    // Both have to be reset, as hasIntroduction says yes to either a positive count or an
    // introduction with elements.
    mIntroduction.reset();
    mIntroCount = 0;
}

bool Book::hasIntroduction() const {
    if (mIntroCount > 0) return true;
    return mIntroduction && !mIntroduction->getElements()->isEmpty();
}

// ----- Shown chapters -----

std::shared_ptr<Book::ChapterList> Book::getNonEmptyChapters() {
    // Built on the first call and then kept. When the book has chapter numbers set, the full list
    // itself is handed out, so chapters added later appear in it; otherwise the result is a
    // separate list of the chapters that pass. It stays null while there is no chapter list.
    if (!mNonEmptyChapters && mChapters) {
        if (StringUtils::isNotBlank(mChapterNumbers)) {
            mNonEmptyChapters = mChapters;
        } else {
            auto shown = std::make_shared<ChapterList>();
            const bool everyChapter = isUsingPetalPlayer() || isQuizBook() || isHtml5Module();
            for (const ChapterPtr& chapter : *mChapters) {
                // In an audio-only book the audio alone decides, even when everyChapter is set or
                // the chapter has text.
                const bool passes = isAudioOnly() ? (chapter->hasAudio() || chapter->hasAudioSection())
                                                  : (everyChapter || !chapter->isEmpty());
                if (passes) shown->add(chapter);
            }
            mNonEmptyChapters = shown;
        }
    }
    return mNonEmptyChapters;
}

std::int32_t Book::getNonEmptyChapterCount() {
    std::shared_ptr<ChapterList> shown = getNonEmptyChapters();
    return shown ? shown->size() : 0;
}

Book::ChapterPtr Book::getFirstNonEmptyChapter() {
    std::shared_ptr<ChapterList> shown = getNonEmptyChapters();
    return shown && !shown->isEmpty() ? shown->get(0) : nullptr;
}

bool Book::hasNonEmptyChapterNumber(std::int32_t number) {
    std::shared_ptr<ChapterList> shown = getNonEmptyChapters();
    if (!shown) return false;
    return std::any_of(shown->begin(), shown->end(),
                       [number](const ChapterPtr& chapter) { return chapter->getChapterNumber() == number; });
}

// ----- Chapter-number texts -----

String Book::getChapterNumbersAsString() {
    String text(u"");
    std::shared_ptr<ChapterList> shown = getNonEmptyChapters();
    if (!shown || shown->isEmpty()) return text;
    auto writeRun = [&text](std::int32_t start, std::int32_t end) {
        if (!text.isEmpty()) text += u' ';
        text.appendNumber(start);
        if (start < end) {
            text += u'-';
            text.appendNumber(end);
        }
    };
    // Joins consecutive numbers in list order: 1, 2, 3, 5 gives "1-3 5", because 5 is not 3 + 1
    // and so closes the first run. A repeated number or a step back closes a run as well.
    bool inRun = false;
    std::int32_t runStart = 0;
    std::int32_t runEnd = 0;
    for (const ChapterPtr& chapter : *shown) {
        const std::int32_t number = chapter->getChapterNumber();
        if (!inRun) {
            runStart = number;
            inRun = true;
        } else if (number != runEnd + 1) {
            writeRun(runStart, runEnd);
            runStart = number;
        }
        runEnd = number;
    }
    // A run is written when the next one starts, so the last one is still open after the loop.
    writeRun(runStart, runEnd);
    return text;
}

void Book::addChaptersFromChapterNumbers() {
    // Reads the form that getChapterNumbersAsString writes: "1-3 5" asks for chapters 1, 2, 3 and
    // 5. Chapters that are already there are kept.
    if (StringUtils::isBlank(mChapterNumbers)) return;
    for (const String& piece : StringUtils::split(mChapterNumbers, u' ')) {
        if (!piece.contains(u'-')) {
            getOrAddChapter(StringUtils::getFirstDigitsAsInt(piece));
            continue;
        }
        const std::int32_t from = StringUtils::getFirstDigitsAsInt(piece);
        std::int32_t to = StringUtils::getLastDigitsAsInt(piece);
        if (to > MAX_CHAPTER_NUMBER) {
            KAV_LOG_WARNING(String(u"chapter range \"") + piece + u"\" of book " + mBookId + u" clipped to " +
                            String::number(MAX_CHAPTER_NUMBER));
            to = MAX_CHAPTER_NUMBER;
        }
        // A range that runs backwards, such as "5-3", adds nothing.
        for (std::int32_t number = from; number <= to; ++number) getOrAddChapter(number);
    }
}

bool Book::hasChapterLabel() const noexcept { return StringUtils::isNotBlank(mChapterLabel); }

bool Book::hasPortions() const noexcept { return StringUtils::isNotBlank(mPortions); }

// ----- Questions over all chapters -----

bool Book::hasPublishedChapterCharacter() const {
    return mChapters && std::any_of(mChapters->begin(), mChapters->end(), [](const ChapterPtr& chapter) {
               return chapter->hasPublishedChapterCharacter();
           });
}

bool Book::hasImageMotion() const {
    return mChapters && std::any_of(mChapters->begin(), mChapters->end(),
                                    [](const ChapterPtr& chapter) { return chapter->hasImageMotion(); });
}

bool Book::hasVerseNumbers() const {
    return mChapters && std::any_of(mChapters->begin(), mChapters->end(),
                                    [](const ChapterPtr& chapter) { return chapter->hasVerseNumbers(); });
}

Book::ChapterPtr Book::getChapterFromImageFilename(const String& filenameOrPath) {
    const String name = StringUtils::filenameWithoutPath(filenameOrPath);
    for (const ChapterPtr& chapter : getChapters()) {
        if (chapter->hasImage() && chapter->getImageFilename().equalsIgnoreCase(name)) return chapter;
    }
    return nullptr;
}

// ----- Elements outside the chapter text -----

std::shared_ptr<Element> Book::addElement(const ChapterPtr& chapter, const String& marker,
                                          const SfmMarkerTypeSet& markerTypes, const String& content) {
    // The tests below run in order and the first that fits decides where the element goes. It is
    // returned even when it was stored nowhere, as for a comment, an "id" marker or types without
    // a branch, so a result does not prove that the book holds it.
    if (marker.isEmpty() && content.isEmpty()) return nullptr;
    auto element = std::make_shared<Element>(marker, String(u""), content);
    const bool inChapter = hasChapter() && chapter != nullptr;
    if (marker == u"id") {
        setBookIdFromSfm(content);
    } else if (markerTypes.contains(SfmMarkerType::COMMENT)) {
        // Comments are not kept.
    } else if (markerTypes.contains(SfmMarkerType::INTRODUCTION)) {
        if (inChapter) {
            chapter->addElement(element);
        } else {
            getIntroduction()->addElement(element);
        }
    } else if (markerTypes.contains(SfmMarkerType::BOOK_HEADER)) {
        getHeaders().add(element);
    } else if (markerTypes.contains(SfmMarkerType::MAJOR_TITLE)) {
        if (inChapter) {
            chapter->addElement(element);
        } else if (hasIntroduction()) {
            // Unlike introduction material, a title does not bring an introduction into being;
            // without one it goes to the book's titles.
            getIntroduction()->addElement(element);
        } else {
            getTitles().add(element);
        }
    }
    return element;
}

// ----- Chapter settings -----

std::shared_ptr<ChapterConfig> Book::getChapterConfig(std::int32_t number) const {
    auto it = mChapterConfigs.find(number);
    return it == mChapterConfigs.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<ChapterConfig>> Book::getChapterConfigs() const {
    std::vector<std::shared_ptr<ChapterConfig>> configs;
    configs.reserve(mChapterConfigs.size());
    for (const auto& [number, config] : mChapterConfigs) configs.push_back(config);
    return configs;
}

std::shared_ptr<ChapterConfig> Book::getOrAddChapterConfig(std::int32_t number) {
    // This refers to the slot in the map, which operator[] creates empty for a new number, so the
    // assignment below stores the settings there.
    std::shared_ptr<ChapterConfig>& config = mChapterConfigs[number];
    if (!config) config = std::make_shared<ChapterConfig>(number);
    return config;
}

void Book::updateChapterConfigs() {
    // Existing settings are overwritten even with empty values, so an image removed from a chapter
    // disappears from its settings too. New settings are made just for chapters that have
    // something to keep, and settings whose number has no chapter stay as they are.
    if (!mChapters) return;
    for (const ChapterPtr& chapter : *mChapters) {
        const std::int32_t number = chapter->getChapterNumber();
        std::shared_ptr<ChapterConfig> config = getChapterConfig(number);
        if (!config && (chapter->hasImage() || chapter->hasImageMotion() || chapter->hasPublishedChapterCharacter())) {
            config = getOrAddChapterConfig(number);
        }
        if (!config) continue;
        config->setPublishedCharacter(chapter->getPublishedChapterCharacter());
        config->setImageFilename(chapter->getImageFilename());
        config->setImageMotion(chapter->getImageMotion());
    }
}

// ----- Chapter file names -----

String Book::getFilenameForChapter(std::int32_t number, bool obfuscated) const {
    const String& bookFilename = getFilename(obfuscated);
    if (StringUtils::isBlank(bookFilename)) return String();
    if (isQuizBook()) return bookFilename;
    // Chapter 12 becomes "012", and places are counted on this padded text: '0' + 17 gives 'A',
    // '1' + 49 gives 'b' and '2' + 17 gives 'C'. The reversal turns AbC into CbA, and the book's
    // file name follows.
    const String digits = StringUtils::padWithInitialZeros(number, 3);
    std::u16string encoded;
    encoded.reserve(digits.size() + bookFilename.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Only digits are moved: the offsets are checked above to give portable characters
        // for them, while a sign could become a path or reserved character.
        const bool digit = digits[i] >= u'0' && digits[i] <= u'9';
        const char16_t c = static_cast<char16_t>(digits[i] + (i % 2 == 0 ? kEvenPositionOffset : kOddPositionOffset));
        if (!digit || !isPortableFilenameChar(c)) {
            KAV_LOG_WARNING(String(u"no portable chapter file name for chapter ") + String::number(number) +
                            u" of book " + mBookId);
            // The whole name is given up, not just the character; a minus sign in the digits ends
            // here.
            return String();
        }
        encoded.push_back(c);
    }
    // Must come after the coding, since the offsets go by place from the left. Turning the digits
    // first would swap the offsets whenever their count is even, as in chapter 1234.
    std::reverse(encoded.begin(), encoded.end());
    encoded += bookFilename.view();
    return String(std::u16string_view(encoded));
}

} // namespace rizezivor
