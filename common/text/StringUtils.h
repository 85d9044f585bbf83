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

    // Functions documented "null not allowed" raise NullPointerException for a null text.

    /// Same answer as isBlank for every text; null not allowed.
    static bool isWhiteSpace(const String& text);
    /// The first n characters; the empty text for null or n <= 0, the whole text when n >= its length.
    static String left(const String& text, int n);
    /// The last n characters; the empty text for null or n <= 0, the whole text when n >= its length.
    static String right(const String& text, int n);
    /// The characters in reverse order, surrogate pairs kept in their own order; null not allowed.
    static String reverse(const String& text);
    static String booleanToString(bool value);
    /// "yes" or "true" (any case) give true, "no" or "false" false, blank and anything else the default.
    /// The text is compared untrimmed.
    static bool getBooleanFromString(const String& text, bool defaultValue);
    /// How many code units equal c; null not allowed.
    static int countMatches(const String& text, char16_t c);
    /// True when the text has more than one character and all of them are c; null not allowed.
    static bool isRepeatedChar(const String& text, char16_t c);

    // Digits. "ASCII digit" is '0' to '9'; "decimal digit" is any code unit of category Nd.

    /// Only the ASCII digits, in order; null gives null.
    static String stripNonDigits(const String& text);
    /// Only the decimal digits and '-', in order; null not allowed.
    static String stripAllExceptDigitsAndHyphens(const String& text);
    /// The text without its decimal digits; null not allowed.
    static String removeDigits(const String& text);
    /// Not blank and nothing but decimal digits (no sign, space or point).
    static bool isPositiveInteger(const String& text);
    /// Not blank and the first (untrimmed) character is a decimal digit.
    static bool startsWithDigit(const String& text);
    /// Not blank and the last (untrimmed) character is a decimal digit.
    static bool endsWithDigit(const String& text);
    /// The first run of ASCII digits at or after start; the empty text when none or for null.
    /// A negative start raises IndexOutOfBoundsException.
    static String nextDigits(const String& text, int start);
    static String getFirstDigits(const String& text);
    /// The first run of ASCII digits as a number; 0 when there is none or it does not fit 32 bits.
    static int getFirstDigitsAsInt(const String& text);
    /// The first run of ASCII digits as a number; 0 when there is none. A run beyond the signed
    /// 64-bit range raises NumberFormatException.
    static int64_t getFirstDigitsAsLong(const String& text);
    /// The last run of ASCII digits, in text order; the empty text when none or for null.
    static String getLastDigits(const String& text);
    static int getLastDigitsAsInt(const String& text);
    /// All ASCII digits of the text read as one number ("1.2.3" gives 123); 0 for null, no digits
    /// or more than 32 bits hold.
    static int getIntFromString(const String& text);
    /// As getIntFromString with 64 bits; beyond the signed 64-bit range raises NumberFormatException.
    static int64_t getLongFromString(const String& text);

    /// A signed 32-bit decimal number, untrimmed, digits of any script; the default for blank text,
    /// anything else that is no number, and overflow.
    static int parseToInt(const String& text, int defaultValue);
    /// A single-precision number after trimming: decimal, hexadecimal with binary exponent, "NaN" or
    /// "Infinity", with an optional sign and final type letter (f, F, d, D). The default for blank
    /// text and anything that does not parse; ',' is no decimal mark here.
    static float parseToFloat(const String& text, float defaultValue);

    // Splitting, joining and line breaks. Every list result is new and owned by the caller.

    /// The pieces between separators, each trimmed when trimPieces is set. Empty pieces between
    /// separators and before a leading separator are kept; a trailing separator adds no piece
    /// (the rest is tested for emptiness before trimming). Null and empty give an empty list.
    static StringList split(const String& text, char16_t separator, bool trimPieces = false);
    /// The lines between CR LF, LF and lone CR breaks, trailing empty lines dropped. Null gives an
    /// empty list, the empty text a list of one empty text.
    static StringList splitByNewLine(const String& text);
    /// The pieces that trim to decimal digits, each read as getIntFromString does; others skipped.
    static std::vector<int> getIntegersFromString(const String& text, char16_t separator = u' ');
    /// Every piece, with ',' read as '.', parsed as parseToFloat does. A piece that is no number,
    /// an empty one between two separators included, raises NumberFormatException: callers that read
    /// publication data must catch it.
    static std::vector<float> getFloatNumbersFromString(const String& text, char16_t separator = u' ');
    /// The space-separated arguments of a command text, double quotes grouping; null not allowed.
    static StringList getArgsFromString(const String& text);
    /// The entries in order, the separator written before an entry only when the text built so far
    /// is not empty; a null entry is written as "null".
    static String joinStrings(const StringList& list, const String& separator);
    /// All entries with nothing between them; a null entry is written as "null".
    static String concatStringList(const StringList& list);
    /// True when an entry equals the text ignoring case. A null entry met before a match raises
    /// NullPointerException.
    static bool containsCaseInsensitive(const StringList& list, const String& text);
    /// Leaves every distinct entry once (exact comparison), in the order of first appearance.
    static void removeDuplicatesFromStringList(StringList& list);
    /// Every LF not preceded by CR becomes CR LF; null not allowed.
    static String convertToWindowsNewLines(const String& text);
    /// Every CR LF becomes LF, lone CRs stay; null gives the empty text.
    static String convertToSimpleNewLines(const String& text);
    /// Replaces all matches again and again until a round changes nothing; null text not allowed.
    /// A pattern that keeps recreating its match is stopped after kMaxReplaceRounds rounds, or once
    /// the text has grown past kMaxReplaceGrowth times its length (plus kReplaceGrowthAllowance
    /// characters), with InvalidArgumentException.
    static String recursiveReplaceAll(const String& text, const String& pattern, const String& replacement);
    static constexpr int kMaxReplaceRounds = 1000;
    static constexpr int kMaxReplaceGrowth = 16;
    static constexpr int kReplaceGrowthAllowance = 4096;

    // File names and web addresses, taken apart as text; no file system is touched.

    /// The text cut before its last '.' when that comes after the last '/'; blank text unchanged.
    static String filenameWithoutExt(const String& text);
    /// '\' turned into '/', then the part after the last '/'; the empty text for blank text.
    static String filenameWithoutPath(const String& text);
    static String filenameWithoutPathAndExt(const String& text);
    /// The text after the last '.' when that comes after the last '/' and '\', case kept; else empty.
    static String getFilenameExt(const String& text);
    /// True when getFilenameExt equals the extension (given without its dot) ignoring case.
    static bool hasFilenameExt(const String& text, const String& extension);
    /// Every '/' and '\' turned into '/'; null gives the empty text.
    static String normalizePath(const String& text);
    /// The host of a web address without a leading "www." (tested in any case, removed as written);
    /// the empty text when the address does not parse as a URI reference or has no host.
    /// Spaces are read as "%20". Null not allowed.
    static String getDomainFromWebAddress(const String& text);
    /// The part after the last '/' (the whole text when there is none); null not allowed.
    static String removePathFromUrl(const String& text);
    /// removePathFromUrl, then cut before the first '?'; null not allowed.
    static String removePathAndQueryFromUrl(const String& text);
    /// Every image file name the text mentions: a word character, then word characters, white space,
    /// '-' and '/', then '.' and jpg, jpeg, png or gif (all lower or all upper case). Null not allowed.
    static StringList getImageFilenamesFromText(const String& text);

private:
    /// The parsing rules of parseToFloat; none when the text is no number.
    static std::optional<float> tryParseFloat(const String& text);

public:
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
    /// Every '&', '"', '\'', '<' and '>' as an entity, so that the text reads back exactly (a
    /// literal "&amp;" stays five characters); null gives "".
    static String escapeForXml(const String& text);
    /// Every '&' as "&amp;", nothing else; null gives "".
    static String escapeAmpForXml(const String& text);
    /// True for a code point that XML 1.0 allows in a document: tab, line feed, carriage return
    /// and U+0020 on, except the surrogates, U+FFFE and U+FFFF.
    static bool isXmlCharacter(char32_t codePoint);
    /// The text without the characters that XML 1.0 cannot hold (see isXmlCharacter) and
    /// without unpaired surrogates; null gives null.
    static String removeNonXmlCharacters(const String& text);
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
    /// The value in the fixed US-English form with exactly that many decimals (none: no point),
    /// whole values included, rounded half up from its shortest decimal form (2.675 gives 2.68,
    /// 1 gives 1.00); "NaN", "Infinity" and "-Infinity" for values that are no number. An
    /// InvalidArgumentException for negative decimals.
    static String formatFixedDecimals(double value, int decimals);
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
