#pragma once

#include "common/text/String.h"
#include "common/xml/XmlAttributes.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace rizezivor {

class Markers;
class UsxBook;
class UsxChapter;
class UsxPara;
class UsxParas;
class UsxTableCell;
class UsxTableRow;

/// The content handler of one USX book parse. Block elements (book, chapter, para, table,
/// row, cell) become model objects; inside a paragraph or cell, character data is appended
/// escaped (UsxText) and the inline elements verse, optbreak, unmatched, char, note, ref and
/// figure are appended as rebuilt start tags and fixed end tags, the form the converter
/// reads. Paragraphs and tables before the first chapter are sorted into header, title and
/// introduction lists by their marker kinds; those that fit none are kept as other front
/// paragraphs. A sidebar becomes "esb" and "esbe" paragraphs around its own paragraphs. A
/// verse that stands in a table row outside its cells goes into the next cell, or into the
/// row's last cell when no cell follows.
///
/// Inside a paragraph or cell, the text around elements that are not handled (milestones
/// such as "ms") is kept, and blank text between two inline elements is kept (as one blank
/// when it holds a line break), so that words on either side are not joined.
class UsxHandler : public common::XmlHandler {
public:
    UsxHandler() = default;

    void setBook(std::shared_ptr<UsxBook> book) { mBook = std::move(book); }
    /// The marker table consulted for paragraph kinds; the caller keeps it alive.
    void setMarkers(Markers* markers) noexcept { mMarkers = markers; }
    Markers* getMarkers() const noexcept { return mMarkers; }

    void startDocument() override;
    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

    /// "<name " and name="value" followed by a blank for each attribute in order (values
    /// escaped), then "/" for a self-closing tag, then ">".
    common::String fullTag(const common::String& name, const common::XmlAttributes& attributes,
                           bool selfClosing);
    /// True for a style starting with "i" that is not "ide" in any case.
    static bool isIntroStyle(const common::String& style);

private:
    void startPara(const common::XmlAttributes& attributes);
    void startTable();
    UsxParas& currentParas();
    void startSidebar(const common::XmlAttributes& attributes);
    void endRow();
    void startInline(const common::String& tag, const common::XmlAttributes& attributes, bool selfClosing);
    void endInline(const common::String& text, std::u16string_view endTag);
    void endRef(const common::String& text);
    void appendTextBeforeTag();
    void appendText(const common::String& text);
    bool isInsideContent() const;
    UsxBook& requireBook() const;

    std::shared_ptr<UsxBook> mBook;
    Markers* mMarkers = nullptr;
    std::shared_ptr<UsxChapter> mCurrentChapter;
    std::shared_ptr<UsxPara> mCurrentPara;
    std::shared_ptr<UsxTableRow> mCurrentTableRow;
    std::shared_ptr<UsxTableCell> mCurrentTableCell;
    common::String mParaContents{u""};
    common::String mTempBuilder{u""};
};

} // namespace rizezivor
