// Small operations over the raw lines of an SFM/USFM file and over a loaded book.
#include "rizezivor/parser/sfm/SfmParser.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/parser/sfm/Markers.h"

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

namespace {

/// The line, without a byte-order mark when it is the first of its list.
String lineAt(const StringList& lines, std::size_t i) {
    // The mark would hide the backslash of the first line from the marker tests. The index must be
    // within the list.
    return i == 0 ? StringUtils::removeUTF8BOM(lines[0]) : lines[i];
}

/// A "\name content" line: the name (up to the first space) and the content after it.
bool splitMarkerLine(const String& line, std::u16string_view& name, std::u16string_view& content) {
    // On success both views point into the given line, which must outlive them; on failure they
    // are left untouched. "\toc1 Genesis" gives "toc1" and "Genesis", while a bare "\p" has no
    // space and is refused.
    std::u16string_view view = line.view();
    if (view.empty() || view[0] != u'\\') return false;
    std::size_t space = view.find(u' ');
    if (space == std::u16string_view::npos) return false;
    name = view.substr(1, space - 1);
    content = view.substr(space + 1);
    return true;
}

String removeCommasAndPeriods(std::u16string_view text) {
    std::u16string result;
    for (char16_t c : text) {
        if (c != u',' && c != u'.') result.push_back(c);
    }
    return String(std::move(result));
}

/// One match of a backslash followed by lower-case letters or digits 1 to 9 and an optional "*".
struct MarkerMatch {
    std::size_t start = 0;
    std::size_t end = 0;
    std::u16string_view name;
};

bool isMarkerNameChar(char16_t c) noexcept { return (c >= u'a' && c <= u'z') || (c >= u'1' && c <= u'9'); }

// Finds the next marker at or after a position. A backslash with no name character behind it is
// passed over, so a match has a name of at least one character. The name keeps its "*": "\f*" is
// reported as "f*", with end just past the star.
bool findMarker(std::u16string_view text, std::size_t from, MarkerMatch& match) {
    for (std::size_t i = text.find(u'\\', from); i != std::u16string_view::npos; i = text.find(u'\\', i + 1)) {
        std::size_t j = i + 1;
        while (j < text.size() && isMarkerNameChar(text[j])) ++j;
        if (j == i + 1) continue;
        if (j < text.size() && text[j] == u'*') ++j;
        match.start = i;
        match.end = j;
        match.name = text.substr(i + 1, j - i - 1);
        return true;
    }
    return false;
}

} // namespace

// The first matching line decides, even when its content is blank: the result is then empty, not
// null, and later lines are not tried. A marker without a space after it does not match.
String SfmParser::getMarkerContentFromUsfmStringList(const String& marker, const StringList& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        String line = lineAt(lines, i);
        std::u16string_view name, content;
        if (!splitMarkerLine(line, name, content) || !String(name).equalsIgnoreCase(marker)) continue;
        String trimmed = String(content).trim();
        if (marker.equalsIgnoreCase(String(u"id"))) {
            int space = trimmed.indexOf(u' ');
            // For "\id MAT, Sample text" the space is at 4, so "MAT," is cut out and "MAT"
            // returned.
            if (space > 0) return removeCommasAndPeriods(trimmed.view().substr(0, static_cast<std::size_t>(space)));
        }
        return trimmed;
    }
    return String::null();
}

bool SfmParser::hasMarkerInUsfmStringList(const String& marker, const StringList& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        String line = lineAt(lines, i);
        std::u16string_view view = line.view();
        if (view.empty() || view[0] != u'\\') continue;
        std::size_t space = view.find(u' ');
        // A bare marker counts here, unlike in getMarkerContentFromUsfmStringList: without a space
        // the name runs to the end of the line.
        std::u16string_view name = view.substr(1, space == std::u16string_view::npos ? view.npos : space - 1);
        if (String(name).equalsIgnoreCase(marker)) return true;
    }
    return false;
}

bool SfmParser::isPictureStoryBook(const StringList& lines) {
    // The "page" line needs content; a bare "\page" does not make a picture story book.
    return StringUtils::isNotBlank(getMarkerContentFromUsfmStringList(String(u"page"), lines));
}

String SfmParser::getChapterVerseSeparator(const StringList& lines) {
    String reference = getMarkerContentFromUsfmStringList(String(u"r"), lines);
    if (reference.isNull()) return String(u"");
    // The colon is tested first because a reference may also hold the period of an abbreviation:
    // "Matt. 5:3" gives ":".
    if (reference.contains(u':')) return String(u":");
    if (reference.contains(u'.')) return String(u".");
    return String(u"");
}

// Looks for a short readable name. "toc1" leads, but a shorter "toc2" replaces it: "Matthew" wins
// over "The Gospel of Matthew". Then "h" and "mt" get their turn, and the book's id serves when
// all of them are blank.
void SfmParser::updateBookNameFromSfmFile(const StringList& lines, Book& book) {
    String name = getMarkerContentFromUsfmStringList(String(u"toc1"), lines);
    String toc2 = getMarkerContentFromUsfmStringList(String(u"toc2"), lines);
    if (StringUtils::isBlank(name)) {
        name = toc2;
    } else if (StringUtils::isNotBlank(toc2) && toc2.length() < name.length()) {
        name = toc2;
    }
    for (const char16_t* other : {u"h", u"mt"}) {
        String text = getMarkerContentFromUsfmStringList(String(other), lines);
        if (StringUtils::isBlank(name)) {
            // A replacement must be at least three characters shorter and hold a lower-case
            // letter. Against "1 Corinthians" with 13 characters, "1 Cor" is taken, while "1
            // CORINTH" is short enough but all capitals and is refused.
            name = text;
        } else if (StringUtils::isNotBlank(text) && text.length() < name.length() - 2 &&
                   StringUtils::containsLowerCase(text)) {
            name = text;
        }
    }
    if (StringUtils::isBlank(name)) name = book.getBookId();
    if (StringUtils::isNotBlank(name)) book.setName(name);
    // Runs last, so in a quiz book a "qn" name overrides whatever was chosen above.
    if (book.isQuizBook()) {
        String quizName = getMarkerContentFromUsfmStringList(String(u"qn"), lines);
        if (StringUtils::isNotBlank(quizName)) book.setName(quizName);
    }
}

void SfmParser::updateBookAbbrevFromSfmFile(const StringList& lines, Book& book) {
    String abbrev = getMarkerContentFromUsfmStringList(String(u"toc3"), lines);
    // A blank content leaves the abbreviation the book already has.
    if (StringUtils::isNotBlank(abbrev)) book.setAbbrevName(abbrev);
    if (book.isQuizBook()) {
        String quizAbbrev = getMarkerContentFromUsfmStringList(String(u"qs"), lines);
        if (StringUtils::isNotBlank(quizAbbrev)) book.setAbbrevName(quizAbbrev);
    }
}

String SfmParser::getSampleTextFromFile(const StringList& lines) {
    String sample(u"");
    int taken = 0;
    for (std::size_t i = 0; i < lines.size() && taken < 4; ++i) {
        String line = lineAt(lines, i);
        std::u16string_view name, content;
        // The length is that of the raw content: "Genesis" with 7 characters is passed over,
        // "Genesis 1" with 9 is taken.
        if (!splitMarkerLine(line, name, content) || name == u"id" || content.size() <= 7) continue;
        if (!sample.isEmpty()) sample.append(u" ");
        sample.append(content);
        ++taken;
    }
    return sample.trim();
}

// A verse marker inside a table row stays in the row; a verse marker that begins its line
// follows the table and ends it, so the markers after it on that line break as usual. No line
// is ever joined to the one before: a verse line after a row would lose its verse to the row.
StringList SfmParser::reformatWithLineBreaks(const StringList& lines, Markers& markers) {
    StringList result;
    // Kept across lines, because a row can go on in the next line and a verse marker there may
    // still belong to it.
    bool previousWasTable = false;
    for (const auto& line : lines) {
        std::u16string_view text = line.view();
        String builder(u"");
        std::size_t previousEnd = 0;
        MarkerMatch match;
        while (findMarker(text, previousEnd, match)) {
            String name(match.name);
            auto marker = markers.getFromName(name);
            bool lineBreak = false;
            // A marker unknown to the table breaks no line and leaves the table state as it was.
            if (marker) {
                // A marker at position 0 already starts its line, and a break there would put out
                // an empty line. Inline and closing markers stay in their text.
                lineBreak = match.start != 0 && !marker->isInline() && match.name.back() != u'*';
                const bool verse = marker->hasMarkerType(SfmMarkerType::VERSE_NUMBER);
                if (verse && match.start == 0) {
                    previousWasTable = false;
                } else if (verse && previousWasTable) {
                    lineBreak = false;
                } else {
                    previousWasTable = marker->hasMarkerType(SfmMarkerType::TABLE);
                }
            }
            // The text before the marker belongs to the old line, so it is added before the break.
            // "\p \v 1 Text" gives "\p " and then "\v 1 Text".
            builder.append(text.substr(previousEnd, match.start - previousEnd));
            if (lineBreak) {
                result.push_back(builder);
                builder = String(u"");
            }
            builder.append(text.substr(match.start, match.end - match.start));
            previousEnd = match.end;
        }
        // Adds what follows the last marker. A line without markers passes through whole, and an
        // empty line stays an empty line.
        builder.append(text.substr(previousEnd));
        result.push_back(std::move(builder));
    }
    return result;
}

// The order of the parts is the order of the text: id, headers, titles, introduction, chapters.
// The "id" line is built from the book's id rather than from an element.
StringList SfmParser::getUsfmForBook(Book& book) {
    StringList lines;
    lines.push_back(String(u"\\id ") + book.getBookId());
    addElements(book.getHeaders(), lines);
    addElements(book.getTitles(), lines);
    if (book.hasIntroduction()) addElements(*book.getIntroduction()->getElements(), lines);
    for (const auto& chapter : book.getChapters()) {
        if (chapter) addElements(*chapter->getElements(), lines);
    }
    return lines;
}

// Appends to the given lines without clearing them, which lets getUsfmForBook gather its parts in
// one list. An empty index or content is left out along with its space, giving "\p" or "\v 5
// Text".
void SfmParser::addElements(Elements& elements, StringList& lines) {
    for (int i = 0; i < elements.size(); ++i) {
        const auto& element = elements.get(i);
        // A verse begun inside a table row is written by the row.
        if (!element || elements.isTableRowVerse(i)) continue;
        String line(u"\\");
        line.append(element->getMarker());
        if (!element->getIndex().isEmpty()) line.append(u" ").append(element->getIndex());
        if (!element->getContent().isEmpty()) line.append(u" ").append(element->getContent());
        lines.push_back(std::move(line));
    }
}

} // namespace rizezivor
