/*
 * Builds the per-pass state, hands out phrase letters and answers the presence questions that need
 * more than a field read. The phrase count always points at the letters to be given next, so the
 * current letters are derived from the count minus one. The presence tests treat blank text, null
 * pointers and empty collections alike as absent.
 */
#include "rizezivor/writer/DisplayWriterInfo.h"

#include "common/media/Images.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timings.h"

#include <algorithm>

namespace rizezivor {

using common::String;
using common::StringUtils;

DisplayWriterInfo::DisplayWriterInfo() { initialize(); }

DisplayWriterInfo::DisplayWriterInfo(BookCollectionPtr collection, BookPtr book, ChapterPtr chapter)
    : mBookCollection(std::move(collection)), mBook(std::move(book)), mChapter(std::move(chapter)) {
    initialize();
}

// Resets only the three lists; the current verse, phrase count and buffered markers keep their
// values if this is called again mid-pass.
void DisplayWriterInfo::initialize() {
    mListLevels = common::StringList();
    mListNumbering = std::vector<std::int32_t>();
    mSubHeadings = common::StringList();
}

String DisplayWriterInfo::getPhraseLetters(std::int32_t index) {
    // Bijective base 26 built from the right: after "z" comes "aa", after "az" "ba".
    std::u16string letters;
    std::int64_t rest = index;
    while (rest >= 0) {
        letters.push_back(static_cast<char16_t>(u'a' + rest % 26));
        // The minus one makes up for the missing zero digit and ends the loop: 26 gives "a", then
        // 26 / 26 - 1 = 0 gives another "a", then -1 stops.
        rest = rest / 26 - 1;
    }
    std::reverse(letters.begin(), letters.end());
    return String(std::move(letters));
}

bool DisplayWriterInfo::isIntroduction() const noexcept { return mChapter && mChapter->isIntroduction(); }

bool DisplayWriterInfo::hasContent() const noexcept { return StringUtils::isNotBlank(mContent); }

String DisplayWriterInfo::getCurrentPhraseTimingChar() const {
    // After "c" is handed out the count is 3, so position 2 is looked up; setting the count back
    // to 0 makes this empty again.
    return mNextPhraseTimingIndex > 0 ? getPhraseLetters(mNextPhraseTimingIndex - 1) : String(u"");
}

String DisplayWriterInfo::getNextPhraseTimingChar() {
    String letters = getPhraseLetters(mNextPhraseTimingIndex);
    ++mNextPhraseTimingIndex;
    return letters;
}

bool DisplayWriterInfo::hasTimings() const noexcept { return mTimings && !mTimings->isEmpty(); }

bool DisplayWriterInfo::hasImagesToPlace() const noexcept { return mImagesToPlace && !mImagesToPlace->isEmpty(); }

bool DisplayWriterInfo::hasVideosToPlace() const noexcept { return mVideosToPlace && !mVideosToPlace->isEmpty(); }

bool DisplayWriterInfo::hasChapterNumberStr() const noexcept { return StringUtils::isNotBlank(mChapterNumberStr); }

bool DisplayWriterInfo::hasCurrentVerseNumber() const noexcept {
    return StringUtils::isNotBlank(mCurrentVerseNumber);
}

// Markers consisting only of whitespace count as none.
bool DisplayWriterInfo::hasBufferedParagraphMarkers() const noexcept {
    return StringUtils::isNotBlank(mBufferedParagraphMarkers);
}

} // namespace rizezivor
