// Reads arbitrary bytes as lines: each line is parsed as a verse range (checked against the
// pattern the scanner stands for), made into an element (checked to split at its first
// space), and used as a verse text of a chapter (checked that the chapter finds its own verses).
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/VerseRange.h"

#include "common/numbers/NumeralUtils.h"
#include "common/text/Regex.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;
using common::StringUtils;
using rizezivor::Chapter;
using rizezivor::Element;
using rizezivor::VerseRange;

void require(bool condition) {
    if (!condition) std::abort();
}

// A start below zero tells a group that took no part in the match from one that matched nothing.
// For "12", groups 3 and 4 took no part, so the null string comes back and stands for "no
// separator" and "no end verse".
String groupOrNull(const common::Matcher& matcher, int group) {
    return matcher.start(group) < 0 ? String() : matcher.group(group);
}

// The scanner against the pattern (\d+(\w?))(?:\u200F?([\-,])(\d+(\w?)))? on the trimmed text
// with en dashes made hyphens and all decimal digits made ASCII.
void checkVerseRange(const String& line) {
    // Compiled once and kept across inputs. For "3a-5" the groups are 1 = "3a", 2 = "a", 3 = "-",
    // 4 = "5" and 5 = "".
    static const common::Regex pattern = common::Regex::compile(
        u"([0-9]+([\\p{L}\\p{M}\\p{Nd}_]?))(?:\\u200F?([\\-,])([0-9]+([\\p{L}\\p{M}\\p{Nd}_]?)))?");
    VerseRange range(line);
    // Trimming, dashes and digits are settled before the match because the pattern knows just the
    // hyphen and the digits 0 to 9.
    String text = StringUtils::isNotBlank(line) ? line.trim() : String(u"");
    text = common::NumeralUtils::convertDigitsInStringToDefaultNumeralSystem(text.replace(u'\u2013', u'-'));
    common::Matcher matcher = pattern.matcher(text);
    // The search may start anywhere, so "abc 12" still yields verse 12. Without digits the range
    // must be empty: null start, no end and number 0.
    if (StringUtils::isBlank(text) || !matcher.find()) {
        require(range.getFrom().isNull() && !range.isRange() && range.getFromAsInt() == 0);
        return;
    }
    require(range.getFrom() == matcher.group(1));
    // Groups 2 and 5 sit inside groups 1 and 4 and can match nothing, so they are empty rather
    // than null whenever the outer group matched.
    require(range.getFromSegment() == matcher.group(2));
    require(range.getFromAsInt() == StringUtils::getFirstDigitsAsInt(matcher.group(1)));
    require(range.getSeparator() == groupOrNull(matcher, 3));
    String to = groupOrNull(matcher, 4);
    require(range.isRange() == !to.isNull());
    if (!to.isNull()) {
        require(range.getTo() == to);
        require(range.getToSegment() == matcher.group(5));
        require(range.getToAsInt() == StringUtils::getFirstDigitsAsInt(to));
    }
    // The pattern puts no order on the two numbers, so this must hold for a single verse and for a
    // reversed range such as "5-3" too.
    require(range.isInsideOfRange(range));
    require(range.isOverlappingWithRange(range));
    (void)range.containsVerseNumber(range.getToAsInt());
    (void)range.getAsString();
}

void checkElement(const String& line) {
    Element element(line);
    int space = line.indexOf(u' ');
    if (space < 0) {
        require(element.getMarker() == line && element.getContent() == u"");
    } else {
        // Joining with one space must restore the line exactly. A line that starts with a space
        // has an empty marker and still passes.
        require(element.getMarker() + u" " + element.getContent() == line);
    }
    require(element.getIndex().isNull());
    common::StringList lines;
    rizezivor::Elements::addElementToLinesAsSfm(element, lines);
    // Even an empty line makes an element that writes at least one line.
    require(!lines.empty());
    (void)element.getAsString();
}

// Uses all the lines together, since the next and previous verse depend on the neighbours. Each
// line is the number of a "v" element with fixed text.
void checkChapter(const common::StringList& lines) {
    Chapter chapter(0, 1);
    for (const auto& line : lines) chapter.addElement(u"v", line, u"text");
    for (const auto& verse : chapter.getVerseNumbers()) {
        require(chapter.hasVerse(verse));
        // A verse the chapter lists must resolve to itself: if it lists both "1-3" and "2", asking
        // for "2" must not give "1-3".
        require(chapter.getVerseNumberOrVerseRange(verse) == verse);
        String next = chapter.getNextVerse(verse);
        // This holds one way only: an empty next verse is not required to mean the last verse.
        if (!next.isEmpty()) require(!chapter.isLastVerse(verse));
        (void)chapter.getPreviousVerse(verse);
    }
    // The raw lines may be blank or hold no number, so no answer is expected here, only that the
    // lookups return.
    for (const auto& line : lines) {
        (void)chapter.hasVerse(line);
        (void)chapter.getVerseNumberOrVerseRange(line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    common::StringList lines = StringUtils::splitByNewLine(text);
    for (const String& line : lines) {
        checkVerseRange(line);
        checkElement(line);
    }
    checkChapter(lines);
    return 0;
}
