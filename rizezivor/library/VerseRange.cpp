#include "rizezivor/library/VerseRange.h"

#include "common/numbers/NumeralUtils.h"
#include "common/text/StringUtils.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <limits>
#include <string_view>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

constexpr char16_t kEnDash = u'\u2013';
constexpr char16_t kRtlMark = u'\u200F';

bool isAsciiDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

/// The ASCII digits of [begin, end) as a 32-bit number; 0 when it does not fit.
std::int32_t digitsToInt(std::u16string_view text, std::size_t begin, std::size_t end) noexcept {
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    }
    return static_cast<std::int32_t>(value);
}

/// Length in code units of the word character (letter, mark, digit or underscore) at `pos`,
/// 0 when there is none. A surrogate pair counts as one character.
std::size_t wordCharLength(std::u16string_view text, std::size_t pos) noexcept {
    if (pos >= text.size()) return 0;
    char16_t c = text[pos];
    if (c < 0x80) {
        bool word = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || isAsciiDigit(c) || c == u'_';
        return word ? 1 : 0;
    }
    UChar32 codePoint = c;
    std::size_t length = 1;
    if (U16_IS_LEAD(c) && pos + 1 < text.size() && U16_IS_TRAIL(text[pos + 1])) {
        codePoint = U16_GET_SUPPLEMENTARY(c, text[pos + 1]);
        length = 2;
    }
    std::uint32_t mask = U_GET_GC_MASK(codePoint);
    bool word = (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK)) != 0;
    return word ? length : 0;
}

/// End of the run of ASCII digits that starts at `pos`.
std::size_t digitRunEnd(std::u16string_view text, std::size_t pos) noexcept {
    while (pos < text.size() && isAsciiDigit(text[pos])) ++pos;
    return pos;
}

/// Text with en dashes made hyphens and every script's decimal digits made ASCII; plain
/// ASCII text (the common case) is returned as it is.
String normalise(const String& text) {
    bool ascii = true;
    for (char16_t c : text.view()) {
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) return text;
    return common::NumeralUtils::convertDigitsInStringToDefaultNumeralSystem(text.replace(kEnDash, u'-'));
}

} // namespace

VerseRange::VerseRange(const String& text) {
    parseVerseRangeString(StringUtils::isNotBlank(text) ? text.trim() : String(u""));
}

bool VerseRange::isVerseRange(const String& text) noexcept { return !text.isNull() && text.contains(u'-'); }

void VerseRange::setFrom(const String& from) {
    mFrom = from;
    mFromInt = StringUtils::getFirstDigitsAsInt(from);
    mEndsAsParsed = false;
}

void VerseRange::setTo(const String& to) {
    mTo = to;
    mToInt = StringUtils::getFirstDigitsAsInt(to);
    mEndsAsParsed = false;
}

bool VerseRange::hasFromSegment() const noexcept { return StringUtils::isNotBlank(mFromSegment); }
bool VerseRange::hasToSegment() const noexcept { return StringUtils::isNotBlank(mToSegment); }
bool VerseRange::isRange() const noexcept { return StringUtils::isNotBlank(mTo); }

const String& VerseRange::getTo() const noexcept { return isRange() ? mTo : mFrom; }
std::int32_t VerseRange::getToAsInt() const noexcept { return isRange() ? mToInt : mFromInt; }

String VerseRange::getAsString() const {
    if (mFrom.isNull()) return isRange() ? String(u"-") + mTo : String();
    String result = mFrom;
    if (isRange()) result.append(u'-').append(getTo());
    return result;
}

// A hand-written scanner for the first match of
//   (\d+(\w?))(?:\u200F?([\-,])(\d+(\w?)))?
// anywhere in the text. Digits are greedy, so the optional word character after them is
// never a digit; no backtracking is needed.
void VerseRange::parseVerseRangeString(const String& text) {
    if (StringUtils::isBlank(text)) return;
    String normalised = normalise(text);
    std::u16string_view view = normalised.view();
    std::size_t start = 0;
    while (start < view.size() && !isAsciiDigit(view[start])) ++start;
    if (start == view.size()) return;

    std::size_t fromDigitsEnd = digitRunEnd(view, start);
    std::size_t fromEnd = fromDigitsEnd + wordCharLength(view, fromDigitsEnd);
    mFrom = String(view.substr(start, fromEnd - start));
    mFromInt = digitsToInt(view, start, fromDigitsEnd);
    mFromSegment = String(view.substr(fromDigitsEnd, fromEnd - fromDigitsEnd));
    mEndsAsParsed = true;

    std::size_t pos = fromEnd;
    if (pos < view.size() && view[pos] == kRtlMark) ++pos;
    if (pos >= view.size() || (view[pos] != u'-' && view[pos] != u',')) return;
    std::size_t toStart = pos + 1;
    if (toStart >= view.size() || !isAsciiDigit(view[toStart])) return;
    std::size_t toDigitsEnd = digitRunEnd(view, toStart);
    std::size_t toEnd = toDigitsEnd + wordCharLength(view, toDigitsEnd);
    mSeparator = String(view.substr(pos, 1));
    mTo = String(view.substr(toStart, toEnd - toStart));
    mToInt = digitsToInt(view, toStart, toDigitsEnd);
    mToSegment = String(view.substr(toDigitsEnd, toEnd - toDigitsEnd));
}

bool VerseRange::isOnOrAfterFromVerseOfRange(const VerseRange& other) const {
    if (getFromAsInt() != other.getFromAsInt()) return getFromAsInt() > other.getFromAsInt();
    if (getFrom() == other.getFrom()) return true;
    if (hasFromSegment() && other.hasFromSegment()) return getFromSegment().compareTo(other.getFromSegment()) >= 0;
    return hasFromSegment();
}

bool VerseRange::isOnOrBeforeToVerseOfRange(const VerseRange& other) const {
    if (getToAsInt() != other.getToAsInt()) return getToAsInt() < other.getToAsInt();
    if (getTo() == other.getTo()) return true;
    if (hasToSegment() && other.hasToSegment()) return getToSegment().compareTo(other.getToSegment()) <= 0;
    return hasToSegment();
}

bool VerseRange::isInsideOfRange(const VerseRange& other) const {
    if (!isRange() && !other.isRange()) return getFrom() == other.getFrom();
    return isOnOrAfterFromVerseOfRange(other) && isOnOrBeforeToVerseOfRange(other);
}

bool VerseRange::isSingleVerseInside(const String& verse, std::int32_t number, const String& segment,
                                     const VerseRange& other) const {
    if (!mEndsAsParsed) return VerseRange(verse).isInsideOfRange(other);
    // A parsed end is digits plus an optional segment, so the range that parsing it again
    // gives is the single verse (verse, number, segment); its tests are spelt out here to
    // spare making that range on this hot path. A single verse has no end segment.
    if (!other.isRange()) return verse == other.getFrom();
    bool onOrAfter;
    if (number != other.getFromAsInt()) {
        onOrAfter = number > other.getFromAsInt();
    } else if (verse == other.getFrom()) {
        onOrAfter = true;
    } else if (StringUtils::isNotBlank(segment) && other.hasFromSegment()) {
        onOrAfter = segment.compareTo(other.getFromSegment()) >= 0;
    } else {
        onOrAfter = StringUtils::isNotBlank(segment);
    }
    if (!onOrAfter) return false;
    if (number != other.getToAsInt()) return number < other.getToAsInt();
    return verse == other.getTo();
}

bool VerseRange::isOverlappingWithRange(const VerseRange& other) const {
    if (isInsideOfRange(other) || other.isInsideOfRange(*this)) return true;
    if (isSingleVerseInside(getFrom(), getFromAsInt(), mFromSegment, other)) return true;
    const String& toSegment = isRange() ? mToSegment : mFromSegment;
    return isSingleVerseInside(getTo(), getToAsInt(), toSegment, other);
}

bool VerseRange::containsVerseNumber(std::int32_t verseNumber) const {
    if (getFromAsInt() == verseNumber || getToAsInt() == verseNumber) return true;
    VerseRange single;
    single.mFrom = String::number(verseNumber);
    single.mFromInt = verseNumber;
    single.mFromSegment = String(u"");
    if (verseNumber < 0) single = VerseRange(String::number(verseNumber));
    return single.isInsideOfRange(*this);
}

} // namespace rizezivor
