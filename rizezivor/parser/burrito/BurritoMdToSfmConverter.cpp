/*
 * Converts Markdown line by line, trying heading patterns first, then the image pattern, and
 * treating what is left as text. The only state carried between lines is the image count, which
 * numbers the pages and also tells whether text may be kept yet. Typed backslashes are neutralised
 * before any marker is added, so the markers in headings and paragraphs come from this code. The
 * book id selects the title markers and the rule for early text.
 */
#include "rizezivor/parser/burrito/BurritoMdToSfmConverter.h"

#include "common/io/ContainedPath.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <functional>

namespace rizezivor {

using common::Regex;
using common::String;
using common::StringUtils;

namespace {

// Each heading pattern needs white space after its marks, so "#tag" and a line with five marks
// match none of them and are handled as text.
struct Patterns {
    Regex h1 = Regex::fromData(u"^#(?!#)\\s+(.+)$");
    Regex h2 = Regex::fromData(u"^##(?!#)\\s+(.+)$");
    Regex h3 = Regex::fromData(u"^###(?!#)\\s+(.+)$");
    Regex h4 = Regex::fromData(u"^####\\s+(.+)$");
    Regex image = Regex::fromData(u"^!\\[([^\\]]*)]\\(([^)]+)\\)\\s*$");
    Regex boldItalic = Regex::fromData(u"\\*\\*\\*(.+?)\\*\\*\\*");
    Regex bold = Regex::fromData(u"\\*\\*(.+?)\\*\\*");
    // An asterisk that closes "\bd*" or "\bdit*" is a marker's, not Markdown's.
    Regex italic = Regex::fromData(u"(?<!\\\\bd)(?<!\\\\bdit)\\*(.+?)(?<!\\\\bd)(?<!\\\\bdit)\\*");
};

const Patterns& patterns() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const Patterns compiled;
    return compiled;
}

/// group 1 of a whole-line match, trimmed; null when the pattern does not match the line.
String wholeLineGroup(const Regex& pattern, const String& line, int group = 1) {
    common::Matcher matcher = pattern.matcher(line);
    // Null means no match and is what sends toSfmLines on to its next pattern; an empty text would
    // count as a match.
    if (!matcher.matches()) return String();
    return StringUtils::trim(matcher.group(group));
}

/// Every match replaced by the opening marker, group 1 and the closing marker, inserted literally.
String wrapMatches(const Regex& pattern, const String& text, const char16_t* open, const char16_t* close) {
    String result(u"");
    int from = 0;
    common::Matcher matcher = pattern.matcher(text);
    while (matcher.find()) {
        // Copies the text since the last match, then the wrapped group: with the bold markers "x
        // **a** y" gives "x \bd a\bd*", and the rest " y" is added after the loop. Plain joining
        // keeps a "$" or backslash in the group as it is.
        result += text.substring(from, matcher.start()) + open + matcher.group(1) + close;
        from = matcher.end();
    }
    return result + text.substring(from);
}

/// The text with a word joiner after every backslash: Markdown has no typed markers, so no
/// backslash the author typed may start one, whatever follows it ("\\P", "\\+nd", "\\*").
String typedText(const String& text) {
    const std::u16string_view view = text.view();
    // Returning the text itself keeps a null from wholeLineGroup null, which the heading tests
    // rely on.
    if (view.find(u'\\') == std::u16string_view::npos) return text;
    std::u16string result;
    result.reserve(view.size() + 4);
    for (char16_t c : view) {
        result.push_back(c);
        if (c == u'\\') result.push_back(u'\u2060');
    }
    return String(std::move(result));
}

} // namespace

common::StringList BurritoMdToSfmConverter::toSfmLines(const common::StringList& lines, const String& bookId) {
    const bool frontOrBack = isFrontOrBackIngredient(bookId);
    const bool numberedStory = isNumberedStoryBookId(bookId);
    const Patterns& p = patterns();
    int images = 0;
    common::StringList sfm;
    if (!StringUtils::isBlank(bookId)) sfm.push_back(u"\\id " + bookId);
    for (const String& original : lines) {
        const String line = StringUtils::trim(original);
        if (line.isEmpty()) continue;
        // The test is for null, not for blank. Headings are kept even before the first image,
        // unlike text lines.
        if (const String title = typedText(wholeLineGroup(p.h1, line)); !title.isNull()) {
            // A story such as "B001" gets its title as running header and contents entry instead
            // of a main title.
            if (numberedStory) {
                sfm.push_back(u"\\h " + title);
                sfm.push_back(u"\\toc2 " + title);
            } else {
                sfm.push_back(u"\\mt1 " + title);
            }
        } else if (const String s1 = typedText(wholeLineGroup(p.h2, line)); !s1.isNull()) {
            sfm.push_back(u"\\s1 " + s1);
        } else if (const String s2 = typedText(wholeLineGroup(p.h3, line)); !s2.isNull()) {
            sfm.push_back(u"\\s2 " + s2);
        } else if (const String s3 = typedText(wholeLineGroup(p.h4, line)); !s3.isNull()) {
            sfm.push_back(u"\\s3 " + s3);
        } else if (const String target = wholeLineGroup(p.image, line, 2); !target.isNull()) {
            // Counted before the path is checked, so a picture that is left out still takes its
            // page number and later pages keep theirs.
            ++images;
            sfm.push_back(u"\\page " + String::number(images));
            if (common::ContainedPath::isInside(target)) sfm.push_back(u"\\img " + target);
        } else if (frontOrBack || images > 0) {
            // For "B001", a text line between the title and the first image is dropped; for "FRT"
            // the same line is kept.
            sfm.push_back(u"\\m " + convertMarkdownFormattingToUsfm(line));
        }
    }
    return sfm;
}

String BurritoMdToSfmConverter::convertMarkdownFormattingToUsfm(const String& text) {
    const Patterns& p = patterns();
    // typedText must run first, or it would also break the markers inserted here. The longest mark
    // goes first too: the bold pattern on "***a***" would take "*a" as its text and leave an
    // asterisk over.
    String result = wrapMatches(p.boldItalic, typedText(text), u"\\bdit ", u"\\bdit*");
    result = wrapMatches(p.bold, result, u"\\bd ", u"\\bd*");
    return wrapMatches(p.italic, result, u"\\it ", u"\\it*");
}

bool BurritoMdToSfmConverter::isFrontOrBackIngredient(const String& bookId) {
    return !bookId.isNull() && (bookId.equalsIgnoreCase(String(u"FRT")) || bookId.equalsIgnoreCase(String(u"BAK")));
}

bool BurritoMdToSfmConverter::isNumberedStoryBookId(const String& bookId) {
    // The length is tested before the first character is read. Unlike the front and back matter
    // ids, this one is case-sensitive: "B001" passes, "b001" and "B01" do not.
    if (bookId.isNull() || bookId.length() != 4 || bookId.view()[0] != u'B') return false;
    for (int i = 1; i < 4; ++i) {
        const char16_t c = bookId.view()[static_cast<std::size_t>(i)];
        // Only ASCII digits count here, not those of other scripts.
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

} // namespace rizezivor
