#include "rizezivor/parser/usx/UsxHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/parser/usx/UsxBook.h"
#include "rizezivor/parser/usx/UsxText.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

bool isSelfClosingKind(const String& tag) {
    return tag == u"verse" || tag == u"optbreak" || tag == u"unmatched";
}

bool isOpenKind(const String& tag) {
    return tag == u"char" || tag == u"note" || tag == u"ref" || tag == u"figure";
}

bool holdsLineBreak(const String& text) {
    for (char16_t c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t') return true;
    }
    return false;
}

} // namespace

void UsxHandler::startDocument() {
    if (mMarkers == nullptr) throw common::Exception("No marker table set for the USX reader");
}

UsxBook& UsxHandler::requireBook() const {
    if (!mBook) throw common::Exception("No book set for the USX reader");
    return *mBook;
}

void UsxHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (tag == u"book") {
        requireBook().setBookCode(attributes.getValue(u"code"));
    } else if (tag == u"chapter") {
        String number = attributes.getValue(u"number");
        if (StringUtils::isNotBlank(number)) {
            mCurrentChapter = requireBook().addChapter(StringUtils::getIntFromString(number));
        }
    } else if (tag == u"para") {
        startPara(attributes);
    } else if (tag == u"table") {
        startTable();
    } else if (tag == u"row") {
        if (auto table = std::dynamic_pointer_cast<UsxTable>(mCurrentPara)) {
            mCurrentTableRow = table->addRow(attributes.getValue(u"style"));
            mParaContents.clear();
        }
    } else if (tag == u"cell") {
        // A verse that stands in the row before the cell is kept: it begins the cell's text.
        if (mCurrentTableRow) {
            mCurrentTableCell = mCurrentTableRow->addCell(attributes.getValue(u"style"), attributes.getValue(u"align"));
        }
    } else if (tag == u"sidebar") {
        startSidebar(attributes);
    } else if (isSelfClosingKind(tag)) {
        startInline(tag, attributes, true);
    } else if (isOpenKind(tag)) {
        startInline(tag, attributes, false);
        String style = attributes.getValue(u"style");
        if (tag == u"char" && StringUtils::isNotBlank(style)) requireBook().addCharStyle(style);
    } else if (isInsideContent()) {
        appendTextBeforeTag();
    }
}

void UsxHandler::startPara(const XmlAttributes& attributes) {
    String style = attributes.getValue(u"style");
    if (style.isNull()) throw common::Exception("A para element without a style attribute");
    UsxBook& book = requireBook();
    SfmMarkerTypeSet kinds = mMarkers->getMarkerTypes(style);
    if (mCurrentChapter) {
        mCurrentPara = mCurrentChapter->getParas().add(style);
    } else if (isIntroStyle(style) || book.hasIntroParas()) {
        mCurrentPara = book.getIntroParas().add(style);
    } else if (kinds.contains(SfmMarkerType::BOOK_HEADER)) {
        mCurrentPara = book.getHeaderParas().add(style);
    } else if (kinds.contains(SfmMarkerType::MAJOR_TITLE)) {
        mCurrentPara = book.getTitleParas().add(style);
    } else {
        mCurrentPara = book.getOtherParas().add(style);
    }
    mParaContents.clear();
}

void UsxHandler::startTable() {
    if (mCurrentChapter) {
        mCurrentPara = mCurrentChapter->getParas().addTable();
    } else if (requireBook().hasIntroParas()) {
        mCurrentPara = mBook->getIntroParas().addTable();
    } else {
        mCurrentPara = mBook->getOtherParas().addTable();
    }
}

// The paragraphs list that a paragraph starting now joins: the chapter's, else the
// introduction once it has begun, else the other front paragraphs.
UsxParas& UsxHandler::currentParas() {
    if (mCurrentChapter) return mCurrentChapter->getParas();
    UsxBook& book = requireBook();
    return book.hasIntroParas() ? book.getIntroParas() : book.getOtherParas();
}

// A sidebar becomes its start and end markers around its paragraphs, with its category as
// the start marker's text, so that the USFM reader collects them into one box.
void UsxHandler::startSidebar(const XmlAttributes& attributes) {
    auto start = currentParas().add(String(u"esb"));
    String category = attributes.getValue(u"category");
    String text(u"");
    if (StringUtils::isNotBlank(category)) {
        text.append(u"<char style=\"cat\" >").append(UsxText::escape(category)).append(u"</char>");
    }
    start->setText(text);
}

void UsxHandler::startInline(const String& tag, const XmlAttributes& attributes, bool selfClosing) {
    appendTextBeforeTag();
    mParaContents.append(fullTag(tag, attributes, selfClosing));
}

// Non-blank text goes in whole. Blank text is kept only between pieces of content (it
// separates words there), never at the start of a paragraph, where it is only the layout
// of the document; a blank holding a line break is the layout too and becomes one blank.
void UsxHandler::appendTextBeforeTag() {
    String text = getElementValue();
    if (text.isEmpty()) return;
    if (StringUtils::isNotBlank(text)) {
        mParaContents.append(UsxText::escape(text));
    } else if (!mParaContents.isEmpty()) {
        mParaContents.append(holdsLineBreak(text) ? String(u" ") : text);
    }
}

// Text at an end tag goes in blank or not; only a blank holding a line break, the layout of
// the document, becomes one blank, so that it cannot split a note or span across lines.
void UsxHandler::appendText(const String& text) {
    if (!text.isEmpty() && StringUtils::isBlank(text) && holdsLineBreak(text)) {
        mParaContents.append(u' ');
        return;
    }
    mParaContents.append(UsxText::escape(text));
}

bool UsxHandler::isInsideContent() const {
    if (mCurrentTableCell) return true;
    return mCurrentPara && dynamic_cast<const UsxTable*>(mCurrentPara.get()) == nullptr;
}

void UsxHandler::onEndElement(const String& tag, const String& text) {
    if (tag == u"para") {
        if (mCurrentPara) {
            appendText(text);
            mCurrentPara->setText(mParaContents);
            mCurrentPara.reset();
        }
    } else if (tag == u"char") {
        endInline(text, u"</char>");
    } else if (tag == u"note") {
        endInline(text, u"</note>");
    } else if (tag == u"ref") {
        endRef(text);
    } else if (tag == u"figure") {
        endInline(text, u"</figure>");
    } else if (tag == u"table") {
        mCurrentPara.reset();
    } else if (tag == u"row") {
        endRow();
    } else if (tag == u"cell") {
        if (mCurrentTableCell) {
            appendText(text);
            mCurrentTableCell->setText(mParaContents);
            mCurrentTableCell.reset();
            mParaContents.clear();
        }
    } else if (tag == u"sidebar") {
        currentParas().add(String(u"esbe"))->setText(String(u""));
    } else if (isInsideContent()) {
        appendText(text);
    }
}

// A verse that stands in the row after its last cell goes to the end of that cell (to a cell
// of its own in a row without cells), so that no verse of a row is lost.
void UsxHandler::endRow() {
    if (mCurrentTableRow && !mParaContents.isEmpty()) {
        const auto& cells = mCurrentTableRow->getCells();
        auto cell = cells.empty() ? mCurrentTableRow->addCell(String(), String()) : cells.back();
        cell->setText(StringUtils::nullToEmpty(cell->getText()) + mParaContents);
    }
    mParaContents.clear();
    mCurrentTableRow.reset();
}

void UsxHandler::endInline(const String& text, std::u16string_view endTag) {
    appendText(text);
    mParaContents.append(endTag);
}

void UsxHandler::endRef(const String& text) {
    endInline(text, u"</ref>");
    UsxBook& book = requireBook();
    if (book.hasChapterVerseSeparator()) return;
    if (text.contains(u':')) {
        book.setChapterVerseSeparator(String(u":"));
    } else if (text.contains(u'.')) {
        book.setChapterVerseSeparator(String(u"."));
    }
}

String UsxHandler::fullTag(const String& name, const XmlAttributes& attributes, bool selfClosing) {
    mTempBuilder.clear();
    mTempBuilder.append(u'<').append(name).append(u' ');
    for (int i = 0; i < attributes.getLength(); ++i) {
        mTempBuilder.append(attributes.getQName(i)).append(u"=\"");
        mTempBuilder.append(UsxText::escape(attributes.getValue(i))).append(u"\" ");
    }
    if (selfClosing) mTempBuilder.append(u'/');
    mTempBuilder.append(u'>');
    return mTempBuilder;
}

bool UsxHandler::isIntroStyle(const String& style) {
    return style.startsWith(u"i") && !style.equalsIgnoreCase(String(u"ide"));
}

} // namespace rizezivor
