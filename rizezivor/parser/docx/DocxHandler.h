#pragma once

#include "common/media/ImageTransform.h"
#include "common/text/String.h"
#include "common/writer/docx/DocxParaProperties.h"
#include "common/writer/docx/DocxRunProperties.h"
#include "common/xml/XmlHandler.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/parser/docx/DocxParagraph.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace common {
class DocxNumberingDefinitions;
class DocxNumberingLevelDefinition;
class DocxStyle;
class DocxRelationships;
class DocxStyles;
} // namespace common

namespace rizezivor {

class DocxFootnote;
class DocxFootnotes;
class Elements;
class Markers;

/// Content handler of a document or footnotes part: paragraphs become SFM elements, runs become
/// their text with span markers, and chapters, lists, tables, pictures, links and footnote
/// references become their SFM forms. On/off run properties honour their "w:val" ("0", "false",
/// "off", and "none" for underlines, switch them off), rotations keep their sign, and link
/// targets outside http, https, mailto and the document's own anchors are reduced to their text.
class DocxHandler : public common::XmlHandler {
public:
    DocxHandler() = default;

    void setData(std::shared_ptr<Elements> data) { mData = std::move(data); }
    void setFootnotes(std::shared_ptr<DocxFootnotes> footnotes) { mFootnotes = std::move(footnotes); }
    void setNumbering(std::shared_ptr<common::DocxNumberingDefinitions> numDefs) { mNumDefs = std::move(numDefs); }
    void setRelationships(std::shared_ptr<common::DocxRelationships> rels) { mRels = std::move(rels); }
    void setStyles(std::shared_ptr<common::DocxStyles> styles) { mStyles = std::move(styles); }
    const std::shared_ptr<Markers>& getMarkers() const noexcept { return mMarkers; }
    void setMarkers(std::shared_ptr<Markers> markers) { mMarkers = std::move(markers); }
    std::optional<BookType> getBookType() const noexcept { return mBookType; }
    void setBookType(std::optional<BookType> bookType) noexcept { mBookType = bookType; }
    const std::set<common::String>& getUsedCharStyles() const noexcept { return mUsedCharStyles; }
    const std::set<common::String>& getUsedParaStyles() const noexcept { return mUsedParaStyles; }
    const std::vector<common::ImageTransform>& getImageTransforms() const noexcept { return mImageTransforms; }
    bool hasVideo() const noexcept { return mHasVideo; }
    bool isInTable() const noexcept { return mInTable; }
    void setInTable(bool inTable) noexcept { mInTable = inTable; }

    void startDocument() override;
    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    bool startRunElement(const common::String& tag, const common::XmlAttributes& attributes);
    bool startNoteOrLink(const common::String& tag, const common::XmlAttributes& attributes);
    bool startParagraphProperty(const common::String& tag, const common::XmlAttributes& attributes);
    bool startDrawingElement(const common::String& tag, const common::XmlAttributes& attributes);
    bool startTableElement(const common::String& tag);
    void startBreak(const common::XmlAttributes& attributes);
    void addFootnoteReference(const common::String& id);
    void endText(const common::String& text);
    void endParagraph();
    void endHyperlink();

    void addPara(bool addEmpty);
    common::String paragraphMarker(const common::String& text);
    /// What a paragraph style id gives every paragraph of it, worked out once per read.
    struct StyleMarkers {
        std::shared_ptr<common::DocxStyle> style;
        /// "p_" and the id, for a style that exists.
        common::String idMarker;
        /// The heading marker of a "Heading1" to "Heading3" id, else null.
        common::String heading;
        /// The style's name in lower case where it names a marker, else null.
        common::String nameMarker;
    };
    const StyleMarkers& markersOfStyle(const common::String& styleId);
    void addParagraphElement(const common::String& marker, const common::String& text, bool addEmpty);
    void addText(const common::String& text);
    /// Run text with every backslash kept as text unless it opens a verse, note or character
    /// marker the configuration knows.
    common::String typedText(const common::String& text) const;
    bool isTypedMarker(std::u16string_view name) const;
    void addImage(const common::String& relationshipId);
    void addImageTransform(const common::String& filename, double degrees);
    void startTableCell();
    void addTableRow();
    void startChapter();
    void startChapter(int number);
    void addElement(const common::String& marker, const common::String& content);
    void appendStartCharStyleSpan();
    void appendEndCharStyleSpan();
    static common::String getCharacterStyleMarker(const common::String& styleId);
    void appendSpanStart(const common::String& marker);
    void appendSpanEnd(const common::String& marker);
    static common::String removeLinks(const common::String& text);
    void endOfDocument();
    void detectPictureStoryBook();
    common::String targetFromId(const common::String& id) const;

    DocxParagraph mCurrentPara;
    std::set<common::String> mUsedParaStyles;
    common::String mRunStyleId{u""};
    std::set<common::String> mUsedCharStyles;
    common::DocxRunProperties mRunProps;
    std::shared_ptr<DocxFootnotes> mFootnotes;
    std::shared_ptr<DocxFootnote> mCurrentFootnote;
    std::shared_ptr<common::DocxRelationships> mRels;
    common::String mCurrentHyperlink;
    common::DocxParaProperties mParaProps;
    bool mInDrawing = false;
    common::String mCurrentImageFilename;
    bool mInTable = false;
    int mTableCellColumn = 0;
    bool mNeedToStartTableCell = false;
    std::shared_ptr<common::DocxNumberingLevelDefinition> mCurrentNumberingLevelDef;
    std::shared_ptr<Elements> mData;
    std::shared_ptr<common::DocxNumberingDefinitions> mNumDefs;
    std::shared_ptr<common::DocxStyles> mStyles;
    std::map<common::String, StyleMarkers> mStyleById;
    std::shared_ptr<Markers> mMarkers;
    std::vector<common::ImageTransform> mImageTransforms;
    std::optional<BookType> mBookType;
    bool mHasVideo = false;
    std::vector<std::shared_ptr<common::DocxNumberingLevelDefinition>> mUsedNumberingLevels;
    int mChapterIndex = 0;
    int mParaCount = 0;
    /// The start element of an ordered list level met by the paragraph being finished.
    std::optional<std::pair<common::String, common::String>> mPendingListStart;
};

} // namespace rizezivor
