// A chapter's labelled phrases written as phrase lists for synchronisation tools: tab
// separated, CSV, the forced-alignment tool's "label|phrase" lines, and a DOCX table.
#include "rizezivor/phrases/PhraseListWriter.h"

#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/Chapter.h"

namespace rizezivor {

using common::String;
using common::StringList;

namespace {

const String kPhraseListStyle = u"style0";
constexpr int kLabelColumnWidth = 600;
constexpr int kPhraseColumnWidth = 8500;

// One line per phrase: a line break inside a text becomes a blank, and so does the form's
// own separator when it has one, so that no text can split or add a field.
String phraseListField(const String& text, char16_t separator) {
    // Null text becomes an empty field. Each character is replaced one for one, so the length
    // stays the same; a separator of 0 means that the form has none to protect.
    std::u16string field(common::StringUtils::nullToEmpty(text).view());
    for (char16_t& c : field) {
        if (c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029' || (separator != 0 && c == separator)) c = u' ';
    }
    return String(field);
}

// A CSV field: quoted, with every quotation mark inside doubled.
String csvField(const String& text) { return u"\"" + phraseListField(text, 0).replace(u"\"", u"\"\"") + u"\""; }

// Makes exactly one line per entry, in the order of the phrases, so line positions match list
// positions even where a label or phrase is empty.
template <typename Line>
StringList phraseListLines(const common::LabeledPhrases& phrases, Line line) {
    StringList lines;
    lines.reserve(static_cast<std::size_t>(phrases.size()));
    for (const auto& entry : phrases) lines.push_back(line(*entry));
    return lines;
}

// An empty text still writes a paragraph. The blank line above the table relies on this, and so do
// cells with an empty label, since a DOCX table cell must hold at least one paragraph.
void addDocxParagraph(common::DocxWriter& docx, const String& text) {
    docx.startPara(kPhraseListStyle);
    docx.startTextRun();
    docx.addText(text);
    docx.endTextRun();
    docx.endPara();
}

} // namespace

StringList PhraseListWriter::getPhraseListForTabDelimited(const std::shared_ptr<Book>& book,
                                                          const std::shared_ptr<Chapter>& chapter) {
    return phraseListLines(getLabeledPhrases(book, chapter), [](const common::LabeledPhrase& entry) {
        // With tabs in both texts turned into blanks, the one written here is the only tab in the
        // line.
        return phraseListField(entry.getLabel(), u'\t') + u"\t" + phraseListField(entry.getPhrase(), u'\t');
    });
}

StringList PhraseListWriter::getPhraseListCsv(const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter) {
    return phraseListLines(getLabeledPhrases(book, chapter), [](const common::LabeledPhrase& entry) {
        // Commas may stay in the texts because both fields are quoted. The label 3a with the
        // phrase "Go." in quotation marks gives "3a","""Go.""".
        return csvField(entry.getLabel()) + u"," + csvField(entry.getPhrase());
    });
}

StringList PhraseListWriter::getPhraseListForZudure(const std::shared_ptr<Book>& book,
                                                    const std::shared_ptr<Chapter>& chapter) {
    return phraseListLines(getLabeledPhrases(book, chapter), [](const common::LabeledPhrase& entry) {
        // A phrase without a label gives a line that starts with the separator, so the two fields
        // can still be told apart.
        return phraseListField(entry.getLabel(), u'|') + u"|" + phraseListField(entry.getPhrase(), u'|');
    });
}

StringList PhraseListWriter::getPhraseListForDocx(const std::shared_ptr<Book>& book,
                                                  const std::shared_ptr<Chapter>& chapter) {
    // Texts go into the table as they are, without the replacements of the line forms, because
    // cells and not characters separate them here.
    const common::LabeledPhrases phrases = getLabeledPhrases(book, chapter);
    const bool wholeBook = book && book->isSingleAudioFileStoryBook();
    // Starts with its own blank so that it can follow either name directly: chapter 3 gives "Mark
    // 3" and "(Mark 3)". A story book listed as a whole has no single chapter to name, so the
    // suffix stays empty.
    const String suffix = wholeBook || !chapter ? String(u"") : u" " + chapter->getChapterNumberAsString();
    const String bookName = book ? common::StringUtils::nullToEmpty(book->getName()) : String(u"");
    const String englishName = book ? BookCodes::getEnglishBookNameFromBookCode(book->getBookId()) : String(u"");

    // The writer escapes every text for XML itself.
    common::DocxWriter docx;
    docx.startDocument();
    docx.startPara(kPhraseListStyle);
    docx.startTextRun(common::DocxWriter::BOLD);
    docx.addText(bookName + suffix);
    docx.endTextRun();
    docx.endPara();
    // The line is left out when the book code yields no English name, or when there is no book.
    if (common::StringUtils::isNotBlank(englishName)) addDocxParagraph(docx, u"(" + englishName + suffix + u")");
    addDocxParagraph(docx, String(u""));
    docx.startTable();
    // The grid and the cells below take their widths from the same constants; change them together
    // so that the columns agree.
    docx.addTableGrid(kLabelColumnWidth, kPhraseColumnWidth);
    for (const auto& entry : phrases) {
        // Each start call needs its end call in reverse order, as the parts nest: table, row,
        // cell, paragraph, run.
        docx.startTableRow();
        docx.startTableCell(kLabelColumnWidth);
        addDocxParagraph(docx, entry->getLabel());
        docx.endTableCell();
        docx.startTableCell(kPhraseColumnWidth);
        addDocxParagraph(docx, entry->getPhrase());
        docx.endTableCell();
        docx.endTableRow();
    }
    docx.endTable();
    docx.endSection();
    docx.endDocument();
    return docx.getDocumentXml();
}

} // namespace rizezivor
