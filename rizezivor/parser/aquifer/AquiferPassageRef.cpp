/*
 * Turns passage references into parts (book code, chapter, verse) and joins two sets of parts into
 * one USFM range. References come in two written forms, eight digits or USFM text, and each form
 * has its own splitter giving the same three texts. Both range methods refuse a start without a
 * book and then meet in combineRange, which decides how much of the end is printed. The chapter
 * and verse getters split the stored USFM start afresh on each call, so no parsed state can go
 * stale.
 */
#include "rizezivor/parser/aquifer/AquiferPassageRef.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/BookCodes.h"

#include <unicode/uchar.h>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Zero stands for a missing chapter or verse; combineRange leaves out a verse of 0.
std::int32_t refNumber(const String& text) { return StringUtils::parseToInt(text, 0); }

/// The digits as a decimal number in ASCII digits ("007" gives "7").
String refDigitsValue(std::u16string_view digits) {
    // At most three digits are passed in, so the value stays within 999 and cannot overflow.
    // u_charDigitValue is needed because isEightDigits accepts digits of any script.
    std::int32_t value = 0;
    for (char16_t c : digits) value = value * 10 + u_charDigitValue(c);
    return String(u"").appendNumber(value);
}

/// A part without a readable chapter is no end: the range then ends where it starts.
bool isUsableRefEnd(const AquiferPassageRef::Parts& end) { return refNumber(end[1]) > 0; }

} // namespace

// Compares the eight-digit texts, not the USFM ones. Without the blank test, two unset references
// would count as equal.
bool AquiferPassageRef::isSingleReference() const { return StringUtils::isNotBlank(mStartRef) && mStartRef == mEndRef; }

String AquiferPassageRef::getStartBookCode() const { return splitUsfmReference(mStartRefUsfm)[0]; }

std::int32_t AquiferPassageRef::getStartChapter() const { return refNumber(splitUsfmReference(mStartRefUsfm)[1]); }

std::int32_t AquiferPassageRef::getStartVerse() const { return refNumber(splitUsfmReference(mStartRefUsfm)[2]); }

String AquiferPassageRef::getUsfmReferenceString() const {
    Parts start = splitUsfmReference(mStartRefUsfm);
    if (StringUtils::isBlank(start[0])) return String(u"");
    return combineRange(start, splitUsfmReference(mEndRefUsfm));
}

String AquiferPassageRef::formatUsfmRangeFromRawRefs(const String& start, const String& end) {
    Parts first = decodeRawRef(start);
    if (StringUtils::isBlank(first[0])) return String(u"");
    return combineRange(first, decodeRawRef(end));
}

bool AquiferPassageRef::isEightDigits(const String& text) {
    if (text.isNull() || text.length() != 8) return false;
    for (char16_t c : text.view()) {
        if (!u_isdigit(c)) return false;
    }
    return true;
}

AquiferPassageRef::Parts AquiferPassageRef::decodeRawRef(const String& text) {
    Parts parts{String(u""), String(u""), String(u"")};
    if (!isEightDigits(text)) return parts;
    // Fixed slices of 2, 3 and 3 digits: "01002015" gives book number "1", chapter "2" and verse
    // "15".
    std::u16string_view view = text.view();
    parts[0] = BookCodes::getBookCodeFromAquiferBookNumber(refDigitsValue(view.substr(0, 2)));
    parts[1] = refDigitsValue(view.substr(2, 3));
    parts[2] = refDigitsValue(view.substr(5, 3));
    return parts;
}

AquiferPassageRef::Parts AquiferPassageRef::splitUsfmReference(const String& text) {
    Parts parts{String(u""), String(u""), String(u"")};
    if (StringUtils::isBlank(text)) return parts;
    std::u16string_view view = text.view();
    std::size_t space = view.find(u' ');
    // Without a space after some text there is no chapter to find, so the whole text becomes the
    // book part.
    if (space == std::u16string_view::npos || space == 0) {
        parts[0] = text;
        return parts;
    }
    parts[0] = String(view.substr(0, space));
    std::u16string_view rest = view.substr(space + 1);
    // With no colon, substr takes everything to the end: "PSA 23" gives chapter "23" and leaves
    // the verse empty.
    std::size_t colon = rest.find(u':');
    parts[1] = String(rest.substr(0, colon));
    if (colon != std::u16string_view::npos) parts[2] = String(rest.substr(colon + 1));
    return parts;
}

String AquiferPassageRef::combineRange(const Parts& start, const Parts& given) {
    // When the start stands in for the end, both comparisons below find no difference and only the
    // start is printed.
    const Parts& end = isUsableRefEnd(given) ? given : start;
    const std::int32_t startChapter = refNumber(start[1]);
    const std::int32_t startVerse = refNumber(start[2]);
    const std::int32_t endChapter = refNumber(end[1]);
    const std::int32_t endVerse = refNumber(end[2]);
    // A blank end book counts as the start's book, so an end with a chapter but no book code still
    // closes the range.
    const bool otherBook = StringUtils::isNotBlank(end[0]) && end[0] != start[0];
    String range(u"");
    range.append(start[0]).append(u' ').appendNumber(startChapter);
    if (startVerse > 0) range.append(u':').appendNumber(startVerse);
    // Once the chapter or book differs, the end needs its own chapter: "GEN 1:1" to "GEN 2" gives
    // "GEN 1:1—2".
    if (otherBook || startChapter != endChapter) {
        range.append(u'\u2014');
        if (otherBook) range.append(end[0]).append(u' ');
        range.appendNumber(endChapter);
        if (endVerse > 0) range.append(u':').appendNumber(endVerse);
    } else if (endVerse > 0 && endVerse != startVerse) {
        range.append(u'-').appendNumber(endVerse);
    }
    return range;
}

} // namespace rizezivor
