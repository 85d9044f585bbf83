#include "rizezivor/library/Reference.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

Reference::Reference(const String& bookId, std::int32_t chapter, const String& verses)
    : mBookId(bookId), mFromChapter(chapter), mToChapter(chapter) {
    setVerseRange(verses);
}

bool Reference::hasBookCollectionId() const noexcept { return StringUtils::isNotBlank(mBookCollectionId); }

bool Reference::hasBookId() const noexcept { return StringUtils::isNotBlank(mBookId); }

void Reference::setVerseRange(const String& verses) {
    std::vector<VerseRange>& ranges = getVerseRanges();
    ranges.clear();
    if (StringUtils::isBlank(verses)) return;
    for (const String& piece : StringUtils::split(verses, u',')) {
        ranges.emplace_back(piece);
    }
}

std::vector<VerseRange>& Reference::getVerseRanges() {
    if (!mVerseRanges) mVerseRanges.emplace();
    return *mVerseRanges;
}

const VerseRange* Reference::getFirstVerseRange() const noexcept {
    return hasVerse() ? &mVerseRanges->front() : nullptr;
}

bool Reference::hasVerse() const noexcept { return mVerseRanges && !mVerseRanges->empty(); }

std::int32_t Reference::getFromVerse() const noexcept {
    const VerseRange* first = getFirstVerseRange();
    return first ? first->getFromAsInt() : -1;
}

bool Reference::hasFromVerse() const noexcept {
    const VerseRange* first = getFirstVerseRange();
    return first && first->getFromAsInt() >= 0;
}

std::int32_t Reference::getToVerse() const noexcept {
    if (hasChapterRange()) return mToVerse;
    const VerseRange* first = getFirstVerseRange();
    return first ? first->getToAsInt() : -1;
}

bool Reference::hasToVerse() const noexcept {
    if (hasChapterRange()) return mToVerse > 0;
    const VerseRange* first = getFirstVerseRange();
    return first && first->getToAsInt() > 0;
}

void Reference::setFromVerse(const String& verse) {
    if (hasVerse()) {
        mVerseRanges->front().setFrom(verse);
    } else {
        getVerseRanges().emplace_back(verse);
    }
}

void Reference::setToVerse(const String& verse) {
    if (hasChapterRange()) {
        mToVerse = StringUtils::parseToInt(verse, 0);
        return;
    }
    if (!hasVerse()) getVerseRanges().emplace_back(String(u""));
    mVerseRanges->front().setTo(verse);
}

void Reference::setToVerse(std::int32_t verse) { setToVerse(String::number(verse)); }

} // namespace rizezivor
