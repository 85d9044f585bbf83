#include "rizezivor/writer/display/ReferencePatternBuilder.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

namespace {

using common::Regex;
using common::String;

const char16_t* const kRtlMarkOptional = u"[\\u200f]?";
const char16_t* const kNumber = u"\\d{1,3}";
const char16_t* const kChapterGroup = u"(\\d{1,3})";
// Keeps matches out of tags and out of the text of an element that closes before the next
// tag opens, so text already inside a link is never linked again.
const char16_t* const kOutsideMarkup = u"(?![^<]*>|[^<>]*</)";

String orDefault(const String& value, const char16_t* fallback) {
    return value.isNull() ? String(fallback) : value;
}

/// The range separators as alternatives: the chapter-range separator, the verse-range
/// separator when it differs, and the non-breaking hyphen when either is a hyphen.
String rangeAlternatives(const ReferenceSeparators& s) {
    String out = Regex::quote(s.chapterRange);
    if (s.verseRange != s.chapterRange) out += u"|" + Regex::quote(s.verseRange);
    if (s.chapterRange == u"-" || s.verseRange == u"-") out += u"|\\u2011";
    return out;
}

/// A class of the characters that may follow a chapter number: those of the range and
/// chapter-verse separators.
String separatorClass(const ReferenceSeparators& s) {
    String characters = s.chapterRange;
    if (s.verseRange != s.chapterRange) characters += s.verseRange;
    characters += s.chapterVerse;
    String out = u"([" + Regex::quoteForClass(characters);
    if (s.chapterRange == u"-" || s.verseRange == u"-") out += u"\\u2011";
    out += u"])";
    return out;
}

} // namespace

ReferenceSeparators ReferenceSeparators::withDefaults() const {
    ReferenceSeparators out;
    out.chapterVerse = orDefault(chapterVerse, u":");
    out.verseRange = orDefault(verseRange, u"-");
    out.chapterRange = orDefault(chapterRange, u"\u2014");
    out.verseList = orDefault(verseList, u",");
    out.extraMaterial = common::StringUtils::nullToEmpty(extraMaterial);
    return out;
}

String ReferencePatternBuilder::bookNamePattern(const String& nonWordCharacters, int maxNameLength) {
    const String given = common::StringUtils::nullToEmpty(nonWordCharacters);
    String characters(u"");
    for (char16_t c : given.view()) {
        if (c != u'<' && c != u'>') characters += c;
    }
    String repeat = maxNameLength > 0 ? u"{0," + String::number(maxNameLength) + u"}" : String(u"*");
    // A name starts where a word starts, never inside one (as the leftmost match of an
    // unbounded name would).
    return u"(?<![\\w\\p{L}\\p{M}])(?:[123] )?[\\w\\p{L}][\\w\\p{L}\\p{M}\\s" + Regex::quoteForClass(characters) +
           u"]" + repeat;
}

String ReferencePatternBuilder::literalBookNamePattern(const String& name) {
    return Regex::quote(name);
}

common::StringList ReferencePatternBuilder::splitExtraMaterial(const String& extraMaterial) {
    common::StringList alternatives;
    String current(u"");
    const String stored = common::StringUtils::nullToEmpty(extraMaterial);
    const std::u16string_view text = stored.view();
    auto flush = [&]() {
        if (!current.isEmpty()) alternatives.push_back(current);
        current = String(u"");
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            current += text[++i];
        } else if (c == u'|') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return alternatives;
}

String ReferencePatternBuilder::extraMaterialGroup(const String& extraMaterial) {
    common::StringList alternatives = splitExtraMaterial(extraMaterial);
    if (alternatives.empty()) return u"()";
    String out(u"(");
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        if (i > 0) out += u"|";
        out += Regex::quote(alternatives[i]);
    }
    out += u")?";
    return out;
}

String ReferencePatternBuilder::referencePattern(const String& bookNamePattern, const ReferenceSeparators& given) {
    const ReferenceSeparators s = given.withDefaults();
    const String extra = extraMaterialGroup(s.extraMaterial);
    const String cv = Regex::quote(s.chapterVerse);
    const String vl = Regex::quote(s.verseList);
    String chapterRange = Regex::quote(s.chapterRange);
    if (s.chapterRange == u"-") chapterRange += u"|\\u2011";
    const String ranges = rangeAlternatives(s);
    // A verse number must not take the chapter of a following reference (5 in 5:2) nor the
    // digit of a following book name (2 before " Kings").
    const String look = u"(?!(?:\\d*" + cv + u"\\d)|(?:\\d?\\p{Lu})|(?:\\d?\\s\\p{Lu}))";
    const String verse = String(kNumber) + look + u"(?:" + kRtlMarkOptional + u"(?:" + ranges + u")" + kNumber + u")?";
    const String list = u"(" + verse + u"(?:" + vl + u"\\s?" + verse + u")*)";
    const String range = String(kChapterGroup) + cv + kChapterGroup + u"(" + chapterRange + u")" + kChapterGroup + cv +
                         kChapterGroup;
    const String chapter = String(kChapterGroup) + u"(?:" + kRtlMarkOptional + separatorClass(s) + list + u")?";
    return extra + u"(?:(" + bookNamePattern + u")\\s)?(?:(" + range + u")|(" + chapter + u"))" + extra +
           kOutsideMarkup;
}

String ReferencePatternBuilder::listItemPattern(const String& rangeSeparator) {
    String separator = common::StringUtils::nullToEmpty(rangeSeparator);
    String out = u"(\\d{1,3})(?:[\\u200f]?[" + Regex::quoteForClass(separator);
    if (separator == u"-") out += u"\\u2011";
    out += u"](\\d{1,3}))?";
    return out;
}

} // namespace rizezivor
