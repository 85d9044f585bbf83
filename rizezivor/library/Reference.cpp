/*
 * Describes a place in the text by collection, book, chapter or span of chapters, and verse
 * ranges. Constructors reduce the chapter to a number or -1, then setVerseRange cuts the verses at
 * commas. The end verse has two homes: mToVerse when the reference spans chapters, otherwise the
 * first verse range. A chapter span must therefore be in place before setToVerse is called.
 */
#include "rizezivor/library/Reference.h"

#include "rizezivor/library/BookCodes.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// The decimal text of a chapter number; null (no chapter) for a negative one, so that -1
/// never turns into chapter 1 through its digits.
String chapterText(std::int32_t chapter) { return chapter < 0 ? String() : String::number(chapter); }

/// A blank id compares as the empty text.
std::u16string_view idView(const String& id) {
    return StringUtils::isBlank(id) ? std::u16string_view() : id.view();
}

int sign(int value) noexcept { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

} // namespace

// mToChapter is copied from mFromChapter, so mFromChapter must be declared before it in the class.
Reference::Reference(const String& bookId, std::int32_t chapter, const String& verses)
    : mBookId(bookId), mFromChapter(chapter < 0 ? -1 : chapter), mToChapter(mFromChapter) {
    setVerseRange(verses);
}

Reference::Reference(const String& bookCollectionId, const String& bookId, std::int32_t chapter)
    : Reference(bookCollectionId, bookId, chapterText(chapter), String()) {}

Reference::Reference(const String& bookCollectionId, const String& bookId, const String& chapter,
                     const String& verses)
    : mBookCollectionId(bookCollectionId), mBookId(bookId) {
    init(chapter, verses);
}

Reference::Reference(const String& bookCollectionId, const String& bookId, std::int32_t chapter,
                     const String& verses)
    : Reference(bookCollectionId, bookId, chapterText(chapter), verses) {}

Reference::Reference(const String& bookId, const String& chapter, const String& verses)
    : Reference(String(), bookId, chapter, verses) {}

Reference::Reference(const String& text) { readText(text); }

void Reference::init(const String& chapter, const String& verses) {
    // A text such as "-1" stands for no chapter, not for chapter 1.
    bool noChapter = StringUtils::isBlank(chapter) || StringUtils::parseToInt(chapter, 0) < 0;
    // Only blank and negative texts are turned into -1 here; chapter "0" goes on to the digit
    // reading.
    mFromChapter = noChapter ? -1 : StringUtils::getFirstDigitsAsInt(chapter);
    mToChapter = mFromChapter;
    setVerseRange(verses);
}

bool Reference::hasBookCollectionId() const noexcept { return StringUtils::isNotBlank(mBookCollectionId); }

bool Reference::hasBookId() const noexcept { return StringUtils::isNotBlank(mBookId); }

void Reference::setToChapter(const String& chapter) { mToChapter = StringUtils::getIntFromString(chapter); }

bool Reference::containsChapter(std::int32_t chapter) const noexcept {
    // For chapters 3 to 5, the numbers 3, 4 and 5 match. Without a span only the first chapter is
    // compared.
    if (!hasChapterRange()) return chapter == mFromChapter;
    return mFromChapter <= chapter && chapter <= mToChapter;
}

void Reference::setVerseRange(const String& verses) {
    std::vector<VerseRange>& ranges = getVerseRanges();
    // Earlier ranges are replaced, not extended. Blank verses leave a list that exists but is
    // empty, which hasVerse treats like no list.
    ranges.clear();
    if (StringUtils::isBlank(verses)) return;
    // Most references name one range: no list of pieces is made for them.
    if (!verses.contains(u',')) {
        ranges.emplace_back(verses);
        return;
    }
    // "1-3,5" gives two ranges, "1-3" and "5".
    for (const String& piece : StringUtils::split(verses, u',')) {
        ranges.emplace_back(piece);
    }
}

std::vector<VerseRange>& Reference::getVerseRanges() {
    // The list is created on first use, so the const tests read mVerseRanges directly and must
    // allow for its absence.
    if (!mVerseRanges) mVerseRanges.emplace();
    return *mVerseRanges;
}

// The pointer refers into the list, so it must not be kept across a change to the ranges.
const VerseRange* Reference::getFirstVerseRange() const noexcept {
    return hasVerse() ? &mVerseRanges->front() : nullptr;
}

const VerseRange* Reference::getLastVerseRange() const noexcept {
    return hasVerse() ? &mVerseRanges->back() : nullptr;
}

bool Reference::hasVerse() const noexcept { return mVerseRanges && !mVerseRanges->empty(); }

bool Reference::hasVerseRange() const noexcept {
    if (!mVerseRanges) return false;
    // "1,4-6" counts because of its second piece, while "1,4" is a verse list without a range.
    for (const VerseRange& range : *mVerseRanges) {
        if (range.isRange()) return true;
    }
    return false;
}

bool Reference::hasVerseList() const noexcept { return mVerseRanges && mVerseRanges->size() > 1; }

std::int32_t Reference::getFromVerse() const noexcept {
    const VerseRange* first = getFirstVerseRange();
    return first ? first->getFromAsInt() : -1;
}

bool Reference::hasFromVerse() const noexcept {
    const VerseRange* first = getFirstVerseRange();
    return first && first->getFromAsInt() >= 0;
}

// Only the first range is asked, so "1-3,5-7" gives 3.
std::int32_t Reference::getToVerse() const noexcept {
    if (hasChapterRange()) return mToVerse;
    const VerseRange* first = getFirstVerseRange();
    return first ? first->getToAsInt() : -1;
}

bool Reference::hasToVerse() const noexcept {
    // Verse 0 counts as a start in hasFromVerse but not as an end here.
    if (hasChapterRange()) return mToVerse > 0;
    const VerseRange* first = getFirstVerseRange();
    return first && first->getToAsInt() > 0;
}

bool Reference::containsVerse(std::int32_t verse) const {
    if (!mVerseRanges) return false;
    // Only the verse ranges are searched; neither the chapter nor mToVerse plays a part.
    for (const VerseRange& range : *mVerseRanges) {
        if (range.containsVerseNumber(verse)) return true;
    }
    return false;
}

void Reference::setFromVerse(const String& verse) {
    if (hasVerse()) {
        // Only the first range gets the new start; further ranges stay in the list.
        mVerseRanges->front().setFrom(verse);
    } else {
        getVerseRanges().emplace_back(verse);
    }
}

void Reference::setToVerse(const String& verse) {
    if (hasChapterRange()) {
        // Text that is not a number is stored as 0, which hasToVerse reports as no end verse.
        mToVerse = StringUtils::parseToInt(verse, 0);
        return;
    }
    // An end needs a range to sit in, so one with a blank start is added when there is none.
    if (!hasVerse()) getVerseRanges().emplace_back(String(u""));
    mVerseRanges->front().setTo(verse);
}

void Reference::setToVerse(std::int32_t verse) { setToVerse(String::number(verse)); }

bool Reference::isEqual(const Reference& other) const {
    if (idView(mBookCollectionId) != idView(other.mBookCollectionId)) return false;
    if (idView(mBookId) != idView(other.mBookId)) return false;
    if (mFromChapter != other.mFromChapter || hasChapterRange() != other.hasChapterRange()) return false;
    // mToChapter is compared only for spans, because it carries no meaning of its own otherwise.
    if (hasChapterRange() && mToChapter != other.mToChapter) return false;
    // For a chapter span these numbers are the last test, so verse letters make no difference
    // there.
    if (getFromVerse() != other.getFromVerse() || getToVerse() != other.getToVerse()) return false;
    // Within one chapter every verse range counts, segment letters included.
    return hasChapterRange() || getVerseRange() == other.getVerseRange();
}

// Orders by book, chapter and start verse only. A result of 0 does not mean isEqual: the
// collection, the end verse and later ranges are not looked at.
int Reference::compareTo(const Reference& other) const {
    // Books follow their sort index rather than the spelling of their ids.
    int bySortIndex = BookCodes::getSortIndexFromBookCode(mBookId) - BookCodes::getSortIndexFromBookCode(other.mBookId);
    if (bySortIndex != 0) return sign(bySortIndex);
    if (mFromChapter != other.mFromChapter) return mFromChapter < other.mFromChapter ? -1 : 1;
    // If either side has no start verse the two tie, so chapter 3 alone and chapter 3 verse 16
    // give 0.
    if (hasFromVerse() && other.hasFromVerse()) return sign(getFromVerse() - other.getFromVerse());
    return 0;
}

} // namespace rizezivor
