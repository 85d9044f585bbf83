// The string forms of a reference: reading the reference text and writing it back, the
// English display text and the verse part.
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/Reference.h"

#include "common/text/StringUtils.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

constexpr std::size_t kNone = std::u16string_view::npos;

/// A part of the scanned text; absent when begin is kNone.
struct Span {
    std::size_t begin = kNone;
    std::size_t end = kNone;

    bool matched() const noexcept { return begin != kNone; }
    std::u16string_view in(std::u16string_view text) const { return text.substr(begin, end - begin); }
};

/// The groups of the first match of
///   (\w+)(?:\.(\d+)(?:\.(\d+))?(?:-(\d+)(?:\.(\d+))?)?)?
/// with Unicode \w and \d. Every quantifier is greedy and what follows each group starts
/// with a character the group cannot take, so one left-to-right pass finds the same groups
/// as a backtracking engine.
struct ReferenceMatch {
    Span book;
    Span chapter;
    Span verse;
    Span toNumber;
    Span toVerse;
};

/// The code point at pos and its length in code units (0 at the end).
UChar32 codePointAt(std::u16string_view text, std::size_t pos, std::size_t& length) noexcept {
    if (pos >= text.size()) {
        length = 0;
        return 0;
    }
    char16_t c = text[pos];
    length = 1;
    if (U16_IS_LEAD(c) && pos + 1 < text.size() && U16_IS_TRAIL(text[pos + 1])) {
        length = 2;
        return U16_GET_SUPPLEMENTARY(c, text[pos + 1]);
    }
    return c;
}

/// Length of the word character at pos (a letter or other alphabetic, mark, decimal digit,
/// connector punctuation, ZWNJ or ZWJ), 0 when there is none.
std::size_t wordCharLength(std::u16string_view text, std::size_t pos) noexcept {
    if (pos < text.size() && text[pos] < 0x80) {
        char16_t c = text[pos];
        bool word = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
        return word ? 1 : 0;
    }
    std::size_t length = 0;
    UChar32 c = codePointAt(text, pos, length);
    if (length == 0) return 0;
    if (c == 0x200C || c == 0x200D || u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return length;
    constexpr std::uint32_t kWordMask = U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK;
    return (U_GET_GC_MASK(c) & kWordMask) != 0 ? length : 0;
}

/// Length of the decimal digit at pos, 0 when there is none.
std::size_t digitLength(std::u16string_view text, std::size_t pos) noexcept {
    if (pos < text.size() && text[pos] < 0x80) return (text[pos] >= u'0' && text[pos] <= u'9') ? 1 : 0;
    std::size_t length = 0;
    UChar32 c = codePointAt(text, pos, length);
    return length > 0 && u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? length : 0;
}

std::size_t skipDigits(std::u16string_view text, std::size_t pos) noexcept {
    while (std::size_t length = digitLength(text, pos)) pos += length;
    return pos;
}

/// The run of digits after the separator at pos; none when the separator or digits are missing.
Span digitsAfter(std::u16string_view text, std::size_t pos, char16_t separator) noexcept {
    if (pos >= text.size() || text[pos] != separator || digitLength(text, pos + 1) == 0) return {};
    return {pos + 1, skipDigits(text, pos + 1)};
}

bool findReference(std::u16string_view text, ReferenceMatch& match) noexcept {
    std::size_t start = 0;
    while (start < text.size() && wordCharLength(text, start) == 0) ++start;
    if (start >= text.size()) return false;
    std::size_t pos = start;
    while (std::size_t length = wordCharLength(text, pos)) pos += length;
    match.book = {start, pos};
    match.chapter = digitsAfter(text, pos, u'.');
    if (!match.chapter.matched()) return true;
    pos = match.chapter.end;
    match.verse = digitsAfter(text, pos, u'.');
    if (match.verse.matched()) pos = match.verse.end;
    match.toNumber = digitsAfter(text, pos, u'-');
    if (match.toNumber.matched()) match.toVerse = digitsAfter(text, match.toNumber.end, u'.');
    return true;
}

/// One verse of a verse list: digits and an optional segment letter.
std::size_t skipVerse(std::u16string_view text, std::size_t pos) noexcept {
    if (digitLength(text, pos) == 0) return kNone;
    pos = skipDigits(text, pos);
    return pos + wordCharLength(text, pos);
}

/// One item of a verse list (a verse, or verse "-" verse); kNone when there is none.
std::size_t skipVerseItem(std::u16string_view text, std::size_t pos) noexcept {
    pos = skipVerse(text, pos);
    if (pos == kNone || pos >= text.size() || text[pos] != u'-') return pos;
    std::size_t to = skipVerse(text, pos + 1);
    return to == kNone ? pos : to;
}

/// End of the verse list that starts at pos: items joined by ",", each comma maybe followed
/// by the dots that spaces became. An item followed by "." and a digit is a chapter and
/// verse, not a verse, so the list ends before it.
std::size_t verseListEnd(std::u16string_view text, std::size_t pos) noexcept {
    std::size_t end = skipVerseItem(text, pos);
    while (end < text.size() && text[end] == u',') {
        std::size_t next = end + 1;
        while (next < text.size() && text[next] == u'.') ++next;
        std::size_t itemEnd = skipVerseItem(text, next);
        if (itemEnd == kNone) break;
        if (itemEnd < text.size() && text[itemEnd] == u'.' && digitLength(text, itemEnd + 1) > 0) break;
        end = itemEnd;
    }
    return end;
}

bool isAsciiDigits(std::u16string_view text) noexcept {
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return !text.empty();
}

/// A group counts when it is a non-blank run of decimal digits.
bool isPresent(const Span& span, std::u16string_view text) {
    if (!span.matched()) return false;
    std::u16string_view group = span.in(text);
    return isAsciiDigits(group) || StringUtils::isPositiveInteger(String(group));
}

/// All ASCII digits of the group read as one number; 0 without any or when they do not fit.
std::int32_t readNumber(const Span& span, std::u16string_view text) {
    std::u16string_view group = span.in(text);
    if (!isAsciiDigits(group)) return StringUtils::getIntFromString(String(group));
    std::int64_t value = 0;
    for (char16_t c : group) {
        value = value * 10 + (c - u'0');
        if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    }
    return static_cast<std::int32_t>(value);
}

/// The dot rule: more than two dot-separated pieces (a final empty piece not counted) of
/// which the first two hold an ASCII letter.
bool startsWithDottedCollection(const String& text) {
    std::u16string_view view = text.view();
    std::size_t firstDot = view.find(u'.');
    if (firstDot == kNone) return false;
    std::size_t secondDot = view.find(u'.', firstDot + 1);
    if (secondDot == kNone || secondDot + 1 >= view.size()) return false;
    return StringUtils::containsRomanScriptLetter(String(view.substr(0, firstDot))) &&
           StringUtils::containsRomanScriptLetter(String(view.substr(firstDot + 1, secondDot - firstDot - 1)));
}

/// Spaces, "%20" and ":" become dots; en dash, em dash and non-breaking hyphen become "-".
std::u16string normaliseSeparators(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'%' && text.substr(i, 3) == u"%20") {
            out += u'.';
            i += 2;
        } else if (c == u':' || c == u' ') {
            out += u'.';
        } else if (c == u'\u2013' || c == u'\u2014' || c == u'\u2011') {
            out += u'-';
        } else {
            out += c;
        }
    }
    return out;
}

/// Splits off the collection id: before the first "|", else the first "/", else the first
/// "." under the dot rule. Returns the rest.
std::u16string_view splitCollection(const String& text, String& collectionId) {
    std::u16string_view view = text.view();
    for (char16_t separator : {u'|', u'/'}) {
        std::size_t at = view.find(separator);
        if (at != kNone) {
            collectionId = String(view.substr(0, at));
            return view.substr(at + 1);
        }
    }
    if (startsWithDottedCollection(text)) {
        std::size_t dot = view.find(u'.');
        collectionId = String(view.substr(0, dot));
        return view.substr(dot + 1);
    }
    collectionId = String(u"");
    return view;
}

/// The verse range texts joined by ", "; an empty range adds nothing (not even a separator),
/// so the written list reads back as the same text.
void appendVerseRanges(String& out, const std::vector<VerseRange>& ranges) {
    for (const VerseRange& range : ranges) {
        String text = range.getAsString();
        if (StringUtils::isBlank(text)) continue;
        if (StringUtils::isNotBlank(out)) out.append(u", ");
        out.append(text);
    }
}

} // namespace

void Reference::readText(const String& text) {
    if (StringUtils::isBlank(text)) return;
    std::u16string_view rest = splitCollection(text, mBookCollectionId);
    // The text is copied only when it holds a separator to change (a stored reference has none).
    std::u16string normalised;
    if (rest.find_first_of(u"% :\u2013\u2014\u2011") != kNone) {
        normalised = normaliseSeparators(rest);
        rest = normalised;
    }
    ReferenceMatch match;
    if (!findReference(rest, match)) {
        mBookId = String(u"");
        return;
    }
    mBookId = String(match.book.in(rest));
    if (!match.chapter.matched()) return;
    mFromChapter = mToChapter = readNumber(match.chapter, rest);
    bool hasVerse = isPresent(match.verse, rest);
    bool hasToNumber = isPresent(match.toNumber, rest);
    bool hasToVerse = isPresent(match.toVerse, rest);
    if (hasToNumber && hasToVerse) {
        std::int32_t toChapter = readNumber(match.toNumber, rest);
        if (hasVerse && toChapter == mFromChapter) {
            // c.v-c.w is the verse range v-w within chapter c.
            setVerseRange(String(match.verse.in(rest)) + u"-" + String(match.toVerse.in(rest)));
            return;
        }
        if (hasVerse) setFromVerse(String(match.verse.in(rest)));
        mToChapter = toChapter;
        mToVerse = readNumber(match.toVerse, rest);
    } else if (hasVerse) {
        std::size_t end = verseListEnd(rest, match.verse.begin);
        setVerseRange(String(rest.substr(match.verse.begin, end - match.verse.begin)));
    } else if (hasToNumber) {
        mToChapter = readNumber(match.toNumber, rest);
    }
}

String Reference::getUsfmReferenceString() const {
    if (!hasBookId()) return String(u"");
    String out;
    out.reserve(mBookId.size() + 16);
    if (hasBookCollectionId()) out.append(mBookCollectionId).append(u'|');
    out.append(mBookId);
    if (hasChapterRange()) {
        appendChapterRange(out);
    } else {
        appendSingleChapter(out);
    }
    return out;
}

// A from-verse or to-verse of 0 is written too, so that it reads back.
void Reference::appendChapterRange(String& out) const {
    out.append(u'.').appendNumber(mFromChapter);
    if (hasFromVerse()) out.append(u'.').appendNumber(getFromVerse());
    out.append(u'-').appendNumber(mToChapter);
    if (mToVerse >= 0) out.append(u'.').appendNumber(mToVerse);
}

// Verses are written only after a chapter: without one they would read back as the chapter.
void Reference::appendSingleChapter(String& out) const {
    if (mFromChapter < 0) return;
    out.append(u'.').appendNumber(mFromChapter);
    if (hasVerse()) out.append(u'.').append(getVerseRange());
}

String Reference::getDisplayStringInEnglish() const {
    if (!hasBookId()) return String(u"");
    String out = StringUtils::nullToEmpty(BookCodes::getEnglishBookNameFromBookCode(mBookId));
    if (hasChapterRange()) {
        out.append(u' ').appendNumber(mFromChapter);
        if (getFromVerse() > 0) out.append(u':').appendNumber(getFromVerse());
        out.append(u'-').appendNumber(mToChapter);
        if (mToVerse > 0) out.append(u':').appendNumber(mToVerse);
        return out;
    }
    if (mFromChapter >= 0) out.append(u' ').appendNumber(mFromChapter);
    if (hasVerse()) out.append(u':').append(getVerseRange());
    return out;
}

String Reference::getVerseRange() const {
    if (hasChapterRange()) return hasFromVerse() ? String::number(getFromVerse()) : String(u"");
    String out(u"");
    if (mVerseRanges) appendVerseRanges(out, *mVerseRanges);
    return out;
}

} // namespace rizezivor
