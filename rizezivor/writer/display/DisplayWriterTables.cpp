/*
 * Turns table rows into an HTML table and holds small lookups for markers and styles.
 * processTableRow handles one row per call, and mInTable carries the state between calls: the
 * first row opens the table, and a row not followed by another "tr" element closes it. Within a
 * row, a pattern splits the raw content into cells, and each cell's text goes through link
 * formatting, then verse numbers, then reference links if these are wanted. Both patterns are
 * created on first use and kept for later rows.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/sfm/Markers.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// One cell: its marker (group 1), first and last column (groups 2, 3) and text (group 4),
/// up to the next cell marker or the end of the row. Columns have any number of digits, and
/// other markers starting with "\t" (such as "\tl") stay inside the cell.
constexpr char16_t kCellExpression[] = u"\\\\((?:t[ch]r?(\\d+))(?:-(\\d+))?)(.*?)(?=$|\\\\t[ch]r?\\d)";
// Group 1 is the whole verse number, such as "3" or "3-4", and is what writeVerseNumber receives.
constexpr char16_t kCellVerseExpression[] = u"\\\\v (\\d+(-\\d+)?)";

} // namespace

// The result points into the map itself, so it must not be kept longer than the map; null means
// that the marker has no alias.
const String* DisplayWriter::StyleMarkerMap::find(const String& marker) const {
    for (const auto& [key, style] : mEntries) {
        if (key == marker) return &style;
    }
    return nullptr;
}

DisplayWriter::StyleMarkerMap DisplayWriter::createStyleMarkerMap() {
    // First-level markers share the style of their unnumbered form. "st" is the exception, mapped
    // to the second-level title style "mt2".
    return StyleMarkerMap({
        {u"s1", u"s"},       {u"sd1", u"sd"},   {u"li1", u"li"},   {u"pi1", u"pi"},   {u"q1", u"q"},
        {u"qm1", u"qm"},     {u"m1", u"m"},     {u"ms1", u"ms"},   {u"mt1", u"mt"},   {u"st", u"mt2"},
        {u"mte1", u"mte"},   {u"ili1", u"ili"}, {u"im1", u"im"},   {u"imt1", u"imt"}, {u"imte1", u"imte"},
        {u"io1", u"io"},     {u"is1", u"is"},   {u"zoli1", u"zoli"}, {u"zuli1", u"zuli"},
    });
}

const DisplayWriter::StyleMarkerMap DisplayWriter::STYLE_MARKER_MAP = DisplayWriter::createStyleMarkerMap();

// "q1" gives "q" and "st" gives "mt2"; "q2" has no entry and comes back unchanged.
String DisplayWriter::getStyleFromMarker(const String& marker) {
    const String* style = STYLE_MARKER_MAP.find(marker);
    return style ? *style : marker;
}

Markers& DisplayWriter::getMarkers() const { return mConfig->getMarkers(); }

// A null list or a position outside it gives an empty string. processTableRow relies on this when
// it looks past the last row: the empty marker is not "tr", so the table is closed.
String DisplayWriter::getMarker(const Elements* elements, std::int32_t position) {
    if (!elements || position < 0 || position >= elements->size()) return String(u"");
    return elements->get(position)->getMarker();
}

bool DisplayWriter::isGlossaryBook(const BookPtr& book) { return book && book->isGlossary(); }

std::int32_t DisplayWriter::countSubHeadingPrefixes(const common::StringList& list, const String& text) {
    std::int32_t count = 0;
    for (const String& entry : list) {
        if (entry == text) ++count;
    }
    return count;
}

void DisplayWriter::processTableRow(const Elements& elements, String& sb, Links& links, std::int32_t position,
                                    DisplayWriterInfo& info) {
    endTextSection(sb, info);
    endParagraph(sb, info);
    if (!mInTable) {
        sb += NEWLINE;
        sb += NEWLINE;
        sb += u"<table cellpadding=\"5\">";
        sb += NEWLINE;
        mInTable = true;
    }
    sb += u"<tr>";
    if (!mTableCellPattern.isValid()) mTableCellPattern = createPattern(String(kCellExpression));
    const String row = info.hasContent() ? info.getContent() : String(u"");
    const BookCollectionPtr collection = info.getBookCollection();
    const BookPtr book = info.getBook();
    common::Matcher match = mTableCellPattern.matcher(row);
    std::int32_t copied = 0;
    while (match.find()) {
        // Text outside the cells is book text too.
        sb += common::HtmlUtils::escapeHtml(row.substring(copied, match.start()));
        copied = match.end();
        const String marker = match.group(1);
        // The marker "tc3-4" gives first 3 and last 4, hence colspan 2 and the class "tc3". A
        // plain "tc3" has no second number, so last equals first and no colspan is written.
        const std::int64_t first = StringUtils::isBlank(match.group(2)) ? 1 : StringUtils::getFirstDigitsAsLong(match.group(2));
        const std::int64_t last =
            StringUtils::isBlank(match.group(3)) ? first : StringUtils::getFirstDigitsAsLong(match.group(3));
        String text = processContentForLinksAndFormatting(collection, book, match.group(4).trim(), links, info);
        // This step needs the "\v" markers still in the formatted text. Running it second keeps
        // the markup of writeVerseNumber out of the link formatting.
        text = processTableCellContentForVerseNumbers(text, info);
        if (isParseForRizezivorReferences(info)) text = processRizezivorRefLinks(text, &links, collection, book);
        String cssClass = marker;
        String colspan(u"");
        if (first < last) {
            colspan = u" colspan=\"";
            colspan.appendNumber(last - first + 1);
            colspan += u"\"";
            cssClass = marker.substring(0, marker.indexOf(u'-'));
        }
        sb += u"<td class=\"";
        sb += cssClass;
        sb += u"\"";
        sb += colspan;
        sb += u">";
        sb += text;
        sb += u"</td>";
    }
    sb += common::HtmlUtils::escapeHtml(row.substring(copied));
    sb += u"</tr>";
    sb += NEWLINE;
    if (getMarker(&elements, position + 1) != u"tr") {
        sb += u"</table>";
        sb += NEWLINE;
        mInTable = false;
    }
    info.setContentWrittenAlreadyAfterChapterNumber(true);
    info.clearContent();
}

String DisplayWriter::processTableCellContentForVerseNumbers(const String& text, DisplayWriterInfo& info) {
    // Most of the work is skipped for a cell without a verse marker, and the pattern is not
    // created for it.
    if (!text.contains(u"\\v")) return text;
    if (!mTableCellVersePattern.isValid()) mTableCellVersePattern = createPattern(String(kCellVerseExpression));
    String result(u"");
    common::Matcher match = mTableCellVersePattern.matcher(text);
    std::int32_t copied = 0;
    while (match.find()) {
        result += text.substring(copied, match.start());
        String verseMarkup(u"");
        writeVerseNumber(match.group(1), verseMarkup, info);
        result += verseMarkup;
        copied = match.end();
    }
    // The text after the last verse number is copied here; for "\v 3 word" that is " word", with
    // its leading space.
    result += text.substring(copied);
    return result;
}

} // namespace rizezivor
