/*
 * Cuts UTF-16 text into lists and numbers, joins lists into text and rewrites line ends or pattern
 * matches. The cutting functions walk the source and make an owning string only for a finished
 * piece. The integer and float readers both build on split but treat a bad piece differently: one
 * skips it, the other throws. No state is kept between calls. Null text is handled per function:
 * some return an empty result, others first pass it to StringUtilsChecks::requireText.
 */
#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"
#include "common/text/Regex.h"
#include "common/text/StringUtilsChecks.h"

#include <string>
#include <unordered_set>

namespace common {

namespace {

/// The view without U+0000 to U+0020 at either end.
std::u16string_view trimView(std::u16string_view text) {
    // On text of only spaces and controls the first loop moves begin up to end, so the second
    // stops at once and the result is empty.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] <= 0x20) ++begin;
    while (end > begin && text[end - 1] <= 0x20) --end;
    return text.substr(begin, end - begin);
}

// Trims the view before the string is made, so the cut-off characters never reach the String.
String makePiece(std::u16string_view piece, bool trimPiece) {
    return String(trimPiece ? trimView(piece) : piece);
}

// Null becomes the word null, so in the result a null entry looks the same as an entry with that
// text.
void appendEntry(String& out, const String& entry) {
    if (entry.isNull()) {
        out.append(u"null");
    } else {
        out.append(entry);
    }
}

} // namespace

// Empty pieces at the start and in the middle are kept, but a separator at the very end adds none:
// ",a,,b," gives "", "a", "", "b".
StringList StringUtils::split(const String& text, char16_t separator, bool trimPieces) {
    StringList pieces;
    if (text.isEmpty()) return pieces;
    auto view = text.view();
    std::size_t begin = 0;
    for (std::size_t i = 0; i < view.size(); ++i) {
        if (view[i] == separator) {
            pieces.push_back(makePiece(view.substr(begin, i - begin), trimPieces));
            begin = i + 1;
        }
    }
    // The rest is tested for emptiness before trimming: a rest of spaces adds an empty piece.
    if (begin < view.size()) pieces.push_back(makePiece(view.substr(begin), trimPieces));
    return pieces;
}

// Null gives no lines and an empty text one empty line, while a text of line ends only gives no
// lines, since each of its empty lines is trailing.
StringList StringUtils::splitByNewLine(const String& text) {
    StringList lines;
    if (text.isNull()) return lines;
    auto view = text.view();
    std::size_t begin = 0;
    for (std::size_t i = 0; i < view.size(); ++i) {
        char16_t c = view[i];
        if (c != kLineFeed && c != kCarriageReturn) continue;
        lines.emplace_back(view.substr(begin, i - begin));
        // Steps over the line feed of a pair, so that "a\r\nb" is cut once and not into "a", ""
        // and "b".
        if (c == kCarriageReturn && i + 1 < view.size() && view[i + 1] == kLineFeed) ++i;
        begin = i + 1;
    }
    lines.emplace_back(view.substr(begin));
    // Trailing empty lines are dropped, unless the text itself is empty.
    if (view.empty()) return lines;
    while (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

// Pieces that fail isPositiveInteger are skipped without notice, so the result can be shorter than
// the list of pieces and positions need not match.
std::vector<int> StringUtils::getIntegersFromString(const String& text, char16_t separator) {
    std::vector<int> numbers;
    for (const String& piece : split(text, separator)) {
        String trimmed = piece.trim();
        if (isPositiveInteger(trimmed)) numbers.push_back(getIntFromString(trimmed));
    }
    return numbers;
}

std::vector<float> StringUtils::getFloatNumbersFromString(const String& text, char16_t separator) {
    std::vector<float> numbers;
    for (const String& piece : split(text, separator)) {
        // The comma is turned into a point only after the cut, so a decimal comma works with
        // another separator: "1,5;2" cut at ";" gives 1.5 and 2, but cut at "," it gives 1 and
        // "5;2", which goes to the parser as one piece.
        String trimmed = piece.replace(u',', u'.').trim();
        std::optional<float> number = tryParseFloat(trimmed);
        if (!number) throw NumberFormatException("not a number: \"" + trimmed.toUtf8() + "\"");
        numbers.push_back(*number);
    }
    return numbers;
}

// Only a space outside quotes separates words, and runs of spaces add nothing. As a closing quote
// ends the word, a"b c"d gives "ab c" and "d". With an unclosed quote the rest of the text, spaces
// included, becomes the last argument.
StringList StringUtils::getArgsFromString(const String& text) {
    StringUtilsChecks::requireText(text, "getArgsFromString");
    StringList args;
    std::u16string current;
    bool insideQuotes = false;
    for (char16_t c : text) {
        if (c == u'"') {
            // An opening quote continues the current word; a closing one ends it, even when empty.
            if (insideQuotes) {
                args.emplace_back(std::move(current));
                // A moved-from string has an unspecified value; clearing it makes it a defined
                // empty start for the next word.
                current.clear();
            }
            insideQuotes = !insideQuotes;
        } else if (c == u' ' && !insideQuotes) {
            if (!current.empty()) args.emplace_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) args.emplace_back(std::move(current));
    return args;
}

String StringUtils::joinStrings(const StringList& list, const String& separator) {
    String out(u"");
    for (const String& entry : list) {
        if (!out.isEmpty()) out.append(separator);
        appendEntry(out, entry);
    }
    return out;
}

String StringUtils::concatStringList(const StringList& list) {
    String out(u"");
    for (const String& entry : list) appendEntry(out, entry);
    return out;
}

bool StringUtils::containsCaseInsensitive(const StringList& list, const String& text) {
    for (const String& entry : list) {
        StringUtilsChecks::requireText(entry, "containsCaseInsensitive");
        if (entry.equalsIgnoreCase(text)) return true;
    }
    return false;
}

// Keeps the first of equal entries, in the old order. The set takes its own copy before the entry
// is moved out, so later lookups still see the full text.
void StringUtils::removeDuplicatesFromStringList(StringList& list) {
    std::unordered_set<String> seen;
    StringList unique;
    unique.reserve(list.size());
    for (String& entry : list) {
        if (seen.insert(entry).second) unique.push_back(std::move(entry));
    }
    list = std::move(unique);
}

// Adds a carriage return only where a line feed lacks one: "a\nb\r\nc" becomes "a\r\nb\r\nc". A
// second run changes nothing, and a lone carriage return stays as it is.
String StringUtils::convertToWindowsNewLines(const String& text) {
    StringUtilsChecks::requireText(text, "convertToWindowsNewLines");
    std::u16string out;
    out.reserve(text.size());
    char16_t previous = 0;
    for (char16_t c : text) {
        if (c == kLineFeed && previous != kCarriageReturn) out.push_back(kCarriageReturn);
        out.push_back(c);
        previous = c;
    }
    return String(std::move(out));
}

// Only the pair is replaced; a lone carriage return stays.
String StringUtils::convertToSimpleNewLines(const String& text) {
    if (text.isNull()) return String(u"");
    return text.replace(u"\r\n", u"\n");
}

String StringUtils::recursiveReplaceAll(const String& text, const String& pattern, const String& replacement) {
    StringUtilsChecks::requireText(text, "recursiveReplaceAll");
    Regex regex = Regex::compile(pattern);
    // A replacement that recreates its own match would go on for ever (or grow the text without
    // end), so the rounds and the growth are bounded.
    const std::size_t maxLength = text.size() * kMaxReplaceGrowth + kReplaceGrowthAllowance;
    String current = text;
    // The last round only confirms that nothing changes. Replacing two spaces by one in "a", four
    // spaces, "b" leaves two, then one, then one again, and the third round returns.
    for (int round = 0; round < kMaxReplaceRounds; ++round) {
        String next = regex.replaceAll(current, replacement);
        // Tested before the length, so a settled text is returned whatever its size.
        if (next == current) return next;
        if (next.size() > maxLength) break;
        current = std::move(next);
    }
    throw InvalidArgumentException("StringUtils::recursiveReplaceAll: replacing \"" + pattern.toUtf8() +
                                   "\" does not reach a fixed point");
}

} // namespace common
