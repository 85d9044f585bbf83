// Scripts, case, punctuation and direction: the StringUtils functions that look at the letters of
// a text and clean texts for display, search and sorting.

#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtilsChecks.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <array>
#include <cstdint>
#include <string>

namespace common {

namespace {

constexpr char16_t kRightToLeftMark = u'\u200F';
constexpr char16_t kByteOrderMark = u'\uFEFF';
constexpr char16_t kZeroWidthSpace = u'\u200B';

// containsRomanScriptLetter stops at these five characters; a tab, vertical tab or form feed is
// not one of them.
bool isLineTerminator(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The macro turns the general category into a one-bit mask, so a single test covers every P
// category. Symbols such as '+' or '$' are in the S categories and do not count as punctuation.
bool isPunctuationCodePoint(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_P_MASK) != 0; }

// A space character in the sense of the word-case functions: Zs, Zl, Zp and U+180E, which
// older Unicode versions counted as a space separator. The tab is not one.
bool isSpaceChar(char16_t c) {
    return (U_GET_GC_MASK(c) & (U_GC_ZS_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK)) != 0 || c == u'\u180E';
}

// The combining marks that accent stripping removes: the Combining Diacritical Marks block.
bool isCombiningDiacritical(char16_t c) { return c >= u'\u0300' && c <= u'\u036F'; }

// The strong direction that isRtl counts: L, LRE and LRO are left; R, AL, RLE and RLO are right;
// every other class, and any unassigned code point, counts for neither.
enum class StrongDirection : uint8_t { Neither, Left, Right };

StrongDirection strongDirection(UChar32 c) {
    // This test has to come first: ICU gives unassigned code points in right-to-left blocks a
    // default direction of R or AL, which the switch would count as right.
    if (u_charType(c) == U_UNASSIGNED) return StrongDirection::Neither;
    switch (u_charDirection(c)) {
    case U_LEFT_TO_RIGHT:
    case U_LEFT_TO_RIGHT_EMBEDDING:
    case U_LEFT_TO_RIGHT_OVERRIDE: return StrongDirection::Left;
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE: return StrongDirection::Right;
    // Digits, spaces and most punctuation end here, so they never tip the count in isRtl.
    default: return StrongDirection::Neither;
    }
}

// The strong direction of every code unit of the basic plane, built once: isRtl runs over whole
// texts, and a table lookup is several times faster than the two property lookups.
const std::array<StrongDirection, 0x10000>& basicPlaneDirections() {
    // The table is filled on the first call, and C++ makes that initialisation thread-safe. It is
    // constant afterwards, so callers may share the reference. One byte per entry makes it 64 KB.
    static const auto table = [] {
        std::array<StrongDirection, 0x10000> directions{};
        for (UChar32 c = 0; c < 0x10000; ++c) directions[static_cast<std::size_t>(c)] = strongDirection(c);
        return directions;
    }();
    return table;
}

String removeChar(const String& text, char16_t unwanted) {
    if (text.indexOf(unwanted) < 0) return text;
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c != unwanted) out.push_back(c);
    }
    return String(std::move(out));
}

} // namespace

bool StringUtils::containsLowerCase(const String& text) {
    for (char16_t c : text) {
        if (u_charType(c) == U_LOWERCASE_LETTER) return true;
    }
    return false;
}

// A line terminator anywhere makes the answer false, even after a letter: "abc" gives true,
// "abc\n" gives false. The loop therefore cannot return at the first letter and has to run to the
// end.
bool StringUtils::containsRomanScriptLetter(const String& text) {
    StringUtilsChecks::requireText(text, "containsRomanScriptLetter");
    bool letterSeen = false;
    for (char16_t c : text) {
        if (isLineTerminator(c)) return false;
        letterSeen = letterSeen || isAsciiLetter(c);
    }
    return letterSeen;
}

bool StringUtils::containsNonAsciiCharacter(const String& text) {
    StringUtilsChecks::requireText(text, "containsNonAsciiCharacter");
    for (char16_t c : text) {
        if (c > 0x7F) return true;
    }
    return false;
}

// Two conditions must hold: at least one uppercase letter, and a text that upper-casing leaves as
// it is. "A-1" passes, "Ab" fails the second condition and "123" fails the first.
bool StringUtils::isAllCaps(const String& text) {
    StringUtilsChecks::requireText(text, "isAllCaps");
    bool upperSeen = false;
    for (char16_t c : text) {
        if (u_charType(c) == U_UPPERCASE_LETTER) {
            upperSeen = true;
            break;
        }
    }
    return upperSeen && text.toUpperCase().view() == text.view();
}

// Covers all three mark categories in any block, unlike isCombiningDiacritical, which knows only
// U+0300 to U+036F.
bool StringUtils::isCombiningMark(char16_t c) {
    return (U_GET_GC_MASK(c) & (U_GC_MN_MASK | U_GC_ME_MASK | U_GC_MC_MASK)) != 0;
}

// A majority vote over characters with a strong direction, not a test of the first one. Two Hebrew
// letters and one Latin letter give 2 > 1, so true; a tie, or a text of digits alone (0 to 0),
// gives false.
bool StringUtils::isRtl(const String& text) {
    if (isBlank(text)) return false;
    const auto& directions = basicPlaneDirections();
    const char16_t* units = text.data();
    const int32_t length = text.length();
    int left = 0;
    int right = 0;
    for (int32_t i = 0; i < length; ++i) {
        StrongDirection direction;
        // A surrogate pair is one character and gets one vote, looked up directly because the
        // table ends at U+FFFF. The extra increment skips its trail unit, which would otherwise
        // vote again.
        if (U16_IS_LEAD(units[i]) && i + 1 < length && U16_IS_TRAIL(units[i + 1])) {
            direction = strongDirection(U16_GET_SUPPLEMENTARY(units[i], units[i + 1]));
            ++i;
        } else {
            // An unpaired surrogate also comes here; Unicode gives surrogates class L, so it
            // counts as left.
            direction = directions[units[i]];
        }
        left += direction == StrongDirection::Left;
        right += direction == StrongDirection::Right;
    }
    return right > left;
}

bool StringUtils::isPunctuation(const String& text) {
    StringUtilsChecks::requireText(text, "isPunctuation");
    // One code point takes at most two code units, so longer texts are ruled out at once. The
    // empty text must leave here because U16_NEXT reads a unit without checking the length.
    if (text.isEmpty() || text.length() > 2) return false;
    int32_t i = 0;
    UChar32 c;
    U16_NEXT(text.data(), i, text.length(), c);
    // U16_NEXT has moved i past one code point, so i equals the length only if that was the whole
    // text. For "!!" i is 1 and the length 2, giving false.
    return i == text.length() && isPunctuationCodePoint(c);
}

String StringUtils::removeRTLMarkers(const String& text) {
    if (text.isNull()) return text;
    return removeChar(text, kRightToLeftMark);
}

// The text is already decoded, so the mark is the single unit U+FEFF. Only one at the very start
// is removed; any later one stays.
String StringUtils::removeUTF8BOM(const String& text) {
    StringUtilsChecks::requireText(text, "removeUTF8BOM");
    if (!text.isEmpty() && text[0] == kByteOrderMark) return text.substring(1);
    return text;
}

String StringUtils::stripAccents(const String& text) {
    if (isBlank(text)) return text;
    // Nothing below U+00C0 decomposes, so most texts need no normalisation at all.
    bool mayDecompose = false;
    for (char16_t c : text) {
        if (c >= 0xC0) {
            mayDecompose = true;
            break;
        }
    }
    if (!mayDecompose) return text;

    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted. It is usable only if status
    // reports success.
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString decomposed;
    if (U_SUCCESS(status)) {
        // This constructor makes a read-only alias of the text's buffer instead of a copy; false
        // says that the buffer need not end in NUL. The text must outlive source.
        const icu::UnicodeString source(false, text.data(), text.length());
        nfd->normalize(source, decomposed, status);
    }
    if (U_FAILURE(status)) throw InvalidArgumentException(std::string("StringUtils::stripAccents: ") +
                                                          u_errorName(status));

    std::u16string out;
    out.reserve(static_cast<std::size_t>(decomposed.length()));
    const char16_t* units = decomposed.getBuffer();
    for (int32_t i = 0; i < decomposed.length(); ++i) {
        // "é" has become "e" plus U+0301, and only the "e" is kept. Letters without a
        // decomposition, such as "ø", stay whole. Nothing is recomposed, so other characters that
        // were split remain in decomposed form.
        if (!isCombiningDiacritical(units[i])) out.push_back(units[i]);
    }
    return String(std::move(out));
}

String StringUtils::toCamelCase(const String& text) {
    if (isBlank(text)) return String(u"");
    String result(u"");
    for (const String& piece : split(text, u' ')) {
        String lower = piece.toLowerCase();
        // Until the result holds something, pieces are added in lower case, so leading spaces do
        // not cause the first word to be capitalised: " Hello big World" gives "helloBigWorld".
        if (!isBlank(result)) {
            // A second space in a row gives an empty piece, which adds nothing.
            if (lower.isEmpty()) continue;
            lower = String::of(lower[0]).toUpperCase() + lower.view().substr(1);
        }
        result += lower;
    }
    return result;
}

// "JEAN-PAUL" becomes "Jean-Paul". The first character after a space or hyphen uses up newWord
// even if it is no letter, so "(ABC)" becomes "(abc)".
String StringUtils::toMixedCase(const String& text) {
    StringUtilsChecks::requireText(text, "toMixedCase");
    std::u16string out;
    out.reserve(text.size());
    bool newWord = true;
    for (char16_t c : text) {
        if (isSpaceChar(c) || c == u'-') {
            newWord = true;
            out.push_back(c);
        } else if (newWord) {
            newWord = false;
            // Title case differs from upper case for digraph letters: U+01C6 becomes U+01C5, with
            // only its first part capital.
            out.push_back(static_cast<char16_t>(u_totitle(c)));
        } else {
            out.push_back(static_cast<char16_t>(u_tolower(c)));
        }
    }
    return String(std::move(out));
}

// Spaces around a removed mark stay, so "a - b" keeps two spaces in a row.
String StringUtils::removePunctuation(const String& text) {
    StringUtilsChecks::requireText(text, "removePunctuation");
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (!isPunctuationCodePoint(c)) out.push_back(c);
    }
    return String(std::move(out));
}

// Strips a whole run of these four marks, so "Wait..." gives "Wait"; other marks such as '!' stay
// and end the run.
String StringUtils::removeEndPunctuation(const String& text) {
    StringUtilsChecks::requireText(text, "removeEndPunctuation");
    std::u16string_view rest = text.view();
    while (!rest.empty() && (rest.back() == u':' || rest.back() == u'.' || rest.back() == u',' ||
                             rest.back() == u';')) {
        rest.remove_suffix(1);
    }
    return String(rest);
}

// Each end is trimmed up to its first character that is not punctuation, a space included: "(a) b"
// gives "a) b". The blank test in both loops comes before front or back is read.
String StringUtils::removePunctuationBeforeAndAfter(const String& text) {
    if (text.isNull()) return text;
    std::u16string_view rest = text.view();
    while (!isBlank(rest) && isPunctuationCodePoint(rest.front())) rest.remove_prefix(1);
    while (!isBlank(rest) && isPunctuationCodePoint(rest.back())) rest.remove_suffix(1);
    return String(rest);
}

String StringUtils::removeMatchingStartAndEndSpeechMarks(const String& text) {
    StringUtilsChecks::requireText(text, "removeMatchingStartAndEndSpeechMarks");
    // The length test keeps a lone quotation mark, which both starts and ends the text, from
    // matching itself. Two marks alone give an empty text, and only one pair is removed per call.
    if (text.length() > 1 && text.startsWith(u"\"") && text.endsWith(u"\"")) {
        return text.substring(1, text.length() - 1);
    }
    return text;
}

String StringUtils::removeDoubleSpaces(const String& text) {
    StringUtilsChecks::requireText(text, "removeDoubleSpaces");
    if (text.indexOf(u"  ") < 0) return text;
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // Comparing with the last character written, not the last one read, reduces a run of any
        // length to one space. Tabs and other white space are left alone.
        if (c == u' ' && !out.empty() && out.back() == u' ') continue;
        out.push_back(c);
    }
    return String(std::move(out));
}

String StringUtils::addWordBreaksAtSeparators(const String& text, const String& separators) {
    if (text.isNull() || separators.isNull()) return text;
    std::u16string out;
    out.reserve(text.size() + 8);
    const int last = text.length() - 1;
    for (int i = 0; i <= last; ++i) {
        out.push_back(text[i]);
        // No break follows the last character, where there is nothing to wrap: with "/" as
        // separator, "a/b/" gets one break, after the first slash.
        if (i < last && separators.contains(text[i])) out.push_back(kZeroWidthSpace);
    }
    return String(std::move(out));
}

} // namespace common
