#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace common {

/// The static text functions of the libraries. Every function works on its arguments
/// alone and may be called from any thread. Trimming removes exactly U+0000 to U+0020.
class StringUtils {
public:
    // The constants of the class, each one character.
    static const String UTF8_BOM;
    static const String RIGHT_TO_LEFT_MARK;
    static const String ARABIC_COMMA;
    static const String COPYRIGHT_C_SYMBOL;
    static const String COPYRIGHT_P_SYMBOL;
    static const String TRADEMARK_SYMBOL;
    static const String REG_TRADEMARK_SYMBOL;

    // ---- Blank tests, defaults and simple tests ----

    /// True for null and for a text that trims to nothing. Hot: allocation-free.
    static bool isBlank(std::u16string_view text) noexcept {
        for (char16_t c : text) {
            if (c > 0x20) return false;
        }
        return true;
    }
    static bool isBlank(const String& text) noexcept { return text.isNull() || isBlank(text.view()); }
    static bool isBlank(const char16_t* text) noexcept { return text == nullptr || isBlank(std::u16string_view(text)); }
    static bool isNotBlank(const String& text) noexcept { return !isBlank(text); }
    static bool isNotBlank(std::u16string_view text) noexcept { return !isBlank(text); }
    static bool isNotBlank(const char16_t* text) noexcept { return !isBlank(text); }
    static String nullToEmpty(const String& text) { return text.isNull() ? String(u"") : text; }
    static String defaultString(const String& text, const String& defaultText) {
        return text.isNull() ? defaultText : text;
    }
    static String trim(const String& text) { return text.trim(); }

    // ==== Digits and number parsing; splitting and joining; file names and web addresses ====
    // (end of the first function groups)

    // These constants and blocks keep the groups apart; each group's declarations follow its heading.
    static constexpr char16_t kLineFeed = u'\n';
    static constexpr char16_t kCarriageReturn = u'\r';

    // ==== Scripts, case, punctuation and direction; escapes and markup; padding, sizes, versions ====

    // ---- Scripts, case, punctuation and direction ----
    // Single characters are tested as 16-bit code units (a surrogate half is neither a letter, a
    // mark nor punctuation); isRtl and isPunctuation work on code points.

    /// True when some code unit is a lower-case letter (Ll); false for null and the empty text.
    static bool containsLowerCase(const String& text);
    /// True when an ASCII letter is present and the text holds no line terminator (LF, CR,
    /// U+0085, U+2028, U+2029): the whole text must match ".*[a-zA-Z].*". Null not allowed.
    static bool containsRomanScriptLetter(const String& text);
    /// True when some code unit is above U+007F. Null not allowed.
    static bool containsNonAsciiCharacter(const String& text);
    /// True when the text holds an upper-case letter (Lu) and equals its own upper-cased form.
    /// Null not allowed.
    static bool isAllCaps(const String& text);
    /// True for a character of category Mn, Me or Mc.
    static bool isCombiningMark(char16_t c);
    /// True when right-to-left code points (R, AL, RLE, RLO) outnumber left-to-right ones
    /// (L, LRE, LRO); false for a blank text.
    static bool isRtl(const String& text);
    /// True when the whole text is one code point of general category P. Null not allowed.
    static bool isPunctuation(const String& text);

    /// Every U+200F removed; null gives null.
    static String removeRTLMarkers(const String& text);
    /// One leading U+FEFF removed. Null not allowed.
    static String removeUTF8BOM(const String& text);
    /// Canonical decomposition with the marks U+0300 to U+036F removed, not recomposed; a blank
    /// text is returned unchanged.
    static String stripAccents(const String& text);
    /// Space-separated words joined, each after the first word beginning with a capital:
    /// "TEXT direction" gives "textDirection". A blank text gives the empty text.
    static String toCamelCase(const String& text);
    /// Each word (after a space character or '-') in title case, the rest in lower case.
    /// Null not allowed.
    static String toMixedCase(const String& text);
    /// Every code unit that is punctuation on its own removed. Null not allowed.
    static String removePunctuation(const String& text);
    /// Trailing ':', '.', ',' and ';' removed. Null not allowed.
    static String removeEndPunctuation(const String& text);
    /// Leading and then trailing punctuation removed, untrimmed; null gives null.
    static String removePunctuationBeforeAndAfter(const String& text);
    /// The text without the double quotes that both begin and end it. Null not allowed.
    static String removeMatchingStartAndEndSpeechMarks(const String& text);
    /// Runs of spaces (U+0020 only) collapsed into one. Null not allowed.
    static String removeDoubleSpaces(const String& text);
    /// U+200B inserted after each separator character except at the end of the text; null text
    /// gives null, null separators give the text unchanged.
    static String addWordBreaksAtSeparators(const String& text, const String& separators);

    // ---- Escapes and markup conversion ----

    /// Every ampersand encoded exactly once ("&amp;" is not encoded again); null gives "".
    static String encodeAmpForXml(const String& text);
    /// encodeAmpForXml, then '"', '\'', '<' and '>' as entities; null gives "".
    static String encodeForXml(const String& text);
    /// Escaped for the inside of a JSON string, non-ASCII as lower-case \u escapes; null gives null.
    static String encodeForJson(const String& text);
    /// Every apostrophe doubled. Null not allowed. Not a way to build SQL: see the source.
    static String encodeForSql(const String& text);
    /// The text between double quotes unless it already begins and ends with one. Null not allowed.
    static String quoteString(const String& text);
    /// "&lt;" and "&gt;" turned into brackets; a blank text is returned unchanged.
    static String convertLtGtToAngleBrackets(const String& text);
    /// XML-safe text that keeps the well-nested permitted tags (lower-case names, without
    /// attributes) and escapes every other angle bracket.
    static String convertAngleBracketsForXml(const String& text, const StringList& pairedTagNames,
                                             const StringList& selfClosingTagNames = {});
    /// Every "<...>" within one line removed; null gives "". Cosmetic only, not a sanitiser.
    static String stripTags(const String& text);
    /// Program-style backslash escapes decoded; a NumberFormatException for a \u code whose four
    /// characters are not hexadecimal digits. Null not allowed.
    static String unescapeBackslashString(const String& text);
    /// \u codes and U+ codes turned into characters. Null not allowed.
    static String convertCharCodesToString(const String& text);
    /// Two upper-case hexadecimal digits per byte.
    static String bytesToHex(const std::vector<std::uint8_t>& bytes);

    // ---- Padding, sizes, durations and versions ----

    /// '0' put in front until the text has at least the length. Null not allowed.
    static String padWithInitialZeros(const String& text, int length);
    /// The decimal text of the number (ASCII digits, sign not treated specially) padded with '0'.
    static String padWithInitialZeros(int number, int length);
    /// Spaces appended until the text has at least the length. Null not allowed.
    static String padWithTrailingSpaces(const String& text, int length);
    /// n spaces; the empty text when n is less than 1.
    static String spaces(int n);
    /// A space before every character whose index is a positive multiple of |k|: "abcdefg" with 3
    /// gives "abc def g". An InvalidArgumentException for k 0 and two or more characters.
    /// Null not allowed.
    static String spaceOutCharacters(const String& text, int k);
    /// A value with a fractional part in the fixed US-English form with that many decimals,
    /// rounded half up from its shortest decimal form; a whole value without decimals in the
    /// default locale. An InvalidArgumentException for negative decimals.
    static String formatDouble(double value, int decimals);
    /// "1.5 KB", "1,024 KB", "1 MB": the size in its largest 1024-unit, default locale.
    static String getFileSizeAsString(std::int64_t bytes);
    /// The whole kilobytes with grouping in the default locale and " KB"; "1 KB" below 1024.
    static String getFileSizeAsStringInKb(std::int64_t bytes);
    /// A seconds text (point or comma as decimal mark) in milliseconds; 0 when it does not parse.
    /// Null not allowed.
    static int getMillisecondsFromSecondsString(const String& text);
    /// "mm:ss" in the default locale, all the minutes of the duration.
    static String formatMillisecondsAsMinutesSeconds(int milliseconds);
    /// "hh:mm:ss" in the default locale, the hours not wrapped.
    static String formatMillisecondsAsHoursMinutesSeconds(int milliseconds);
    /// 1, 0 or -1 as the first version is higher, equal or lower, by its first three numbers.
    /// Null not allowed.
    static int compareVersions(const String& first, const String& second);
    /// As above with a compiled pattern of at least three groups; an invalid (default) Regex
    /// means the default pattern "([0-9]*)[.]?([0-9]*)[.]?([0-9]*)".
    static int compareVersions(const String& first, const String& second, const class Regex& pattern);
    // (end of the second function groups)
};

} // namespace common
