// Verse and chapter lists after a recognised reference, one link per item.
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/ProcessRefLinkInfo.h"
#include "rizezivor/writer/display/ReferencePatternBuilder.h"

namespace rizezivor {

namespace {

using common::String;
using common::StringUtils;

// The lists count their items beforehand because the last one takes the extra text. The matcher
// here is separate, so the caller's own starts from the beginning.
int countMatches(const common::Regex& pattern, const String& text) {
    common::Matcher match = pattern.matcher(text);
    int count = 0;
    while (match.find()) ++count;
    return count;
}

/// First number, then the range separator and the second number when the item is a range;
/// a right-to-left text gets the mark before the separator.
String itemText(const common::Matcher& match, const String& separator, bool rtl) {
    String item = match.group(1);
    String second = match.group(2);
    // The second group is null for a single number. With "-" as separator, "3-5" gives "3-5", or
    // "3", the mark and "-5" for right-to-left text.
    if (second.isNull()) return item;
    if (rtl) item += StringUtils::RIGHT_TO_LEFT_MARK;
    return item + separator + second;
}

} // namespace

// One mark anywhere in the text is enough to treat the whole list as right-to-left.
bool DisplayWriter::containsRtlMark(const String& text) {
    return !text.isNull() && text.contains(StringUtils::RIGHT_TO_LEFT_MARK.view());
}

// Built with the verse range separator in force at the first call and kept in the member from then
// on.
const common::Regex& DisplayWriter::getRizezivorReferencePatternForVerseList() {
    if (!mVerseListPattern.isValid()) {
        mVerseListPattern = getCachedReferencePattern(
            ReferencePatternBuilder::listItemPattern(getReferenceSeparators().verseRange));
    }
    return mVerseListPattern;
}

// Kept apart from the verse pattern because chapter ranges may use a different separator.
const common::Regex& DisplayWriter::getRizezivorReferencePatternForChapterList() {
    if (!mChapterListPattern.isValid()) {
        mChapterListPattern = getCachedReferencePattern(
            ReferencePatternBuilder::listItemPattern(getReferenceSeparators().chapterRange));
    }
    return mChapterListPattern;
}

// With ":", "," and "-" as separators, prefix "John ", chapter text "3" and list "16,18-20" become
// the links "John 3:16" and "18-20", joined by ", ". Text between the matches is not copied; the
// separator is written anew. A list without a match gives an empty result, without the extra text.
String DisplayWriter::parseVerseList(const String& text, Links* links, ProcessRefLinkInfo& info,
                                     const BookCollectionPtr& collection, const String& displayText,
                                     const String& bookId, const String& bookPrefix, const String& extraBefore,
                                     const String& extraAfter, const String& chapterText, std::int32_t chapterNumber,
                                     const String& verseList) {
    const ReferenceSeparators separators = getReferenceSeparators();
    const bool rtl = containsRtlMark(text);
    const common::Regex pattern = getRizezivorReferencePatternForVerseList();
    const int count = countMatches(pattern, verseList);
    common::Matcher match = pattern.matcher(verseList);
    String result(u"");
    for (int i = 0; match.find(); ++i) {
        const String item = itemText(match, separators.verseRange, rtl);
        // Every item keeps the one chapter number; a range is handed over as text, so "18-20"
        // makes one reference.
        auto reference = std::make_shared<Reference>(bookId, chapterNumber, item);
        const bool last = i == count - 1;
        String linkText;
        if (i == 0) {
            // Trimmed before extraBefore is put in front, so the spaces of that text survive.
            linkText = (bookPrefix + StringUtils::nullToEmpty(chapterText)).trim();
            if (rtl) linkText += StringUtils::RIGHT_TO_LEFT_MARK;
            if (StringUtils::isBlank(chapterText)) {
                // Without chapter text, book and verse are joined by a space instead of the
                // chapter separator: "Jude " and "5" give "Jude 5". The second trim removes the
                // leading space when there is no book prefix either.
                linkText = (linkText + u" " + item).trim();
            } else {
                linkText += separators.chapterVerse + item;
            }
            linkText = extraBefore + linkText;
        } else {
            linkText = item;
            result += separators.verseList + u" ";
        }
        // The extra text belongs inside the link. A list with a single item gets both the text
        // before and the text after.
        if (last) linkText += extraAfter;
        result += linkRecordedReference(reference, linkText, links, info, collection, displayText);
    }
    return result;
}

// With the same separators, prefix "Ps " and list "1-3,5" give the links "Ps 1-3" and "5". The
// first reference runs from chapter 1 to chapter 3, the second names chapter 5 alone.
String DisplayWriter::parseChapterList(const String& text, Links* links, ProcessRefLinkInfo& info,
                                       const BookCollectionPtr& collection, const String& displayText,
                                       const String& bookId, const String& bookPrefix, const String& extraBefore,
                                       const String& extraAfter, const String& chapterList) {
    const ReferenceSeparators separators = getReferenceSeparators();
    const bool rtl = containsRtlMark(text);
    const common::Regex pattern = getRizezivorReferencePatternForChapterList();
    const int count = countMatches(pattern, chapterList);
    common::Matcher match = pattern.matcher(chapterList);
    String result(u"");
    for (int i = 0; match.find(); ++i) {
        const String item = itemText(match, separators.chapterRange, rtl);
        const String lastChapter = match.group(2);
        // The verse text is left empty, so the reference stands for the chapter and not for a
        // verse in it.
        auto reference =
            std::make_shared<Reference>(bookId, StringUtils::getFirstDigitsAsInt(match.group(1)), String(u""));
        // Without a second number the reference stays a single chapter.
        if (!lastChapter.isNull()) reference->setToChapter(StringUtils::getFirstDigitsAsInt(lastChapter));
        const bool last = i == count - 1;
        String linkText;
        if (i == 0) {
            // Unlike in the verse list, the prefix is not trimmed here and has to bring its own
            // space before the number.
            linkText = extraBefore + bookPrefix + item;
        } else {
            linkText = item;
            // Chapters are joined with the verse list separator as well.
            result += separators.verseList + u" ";
        }
        if (last) linkText += extraAfter;
        result += linkRecordedReference(reference, linkText, links, info, collection, displayText);
    }
    return result;
}

} // namespace rizezivor
