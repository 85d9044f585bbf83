/*
 * Turns the XML events of a Word body or footnotes part into a flat list of marker elements. Text
 * runs gather in mCurrentPara, wrapped in inline markers, until a paragraph end, page break or
 * table row flushes them to mData or to the open footnote. Properties arrive before the text they
 * govern and are cleared when their run or paragraph ends. The footnote list has to be filled
 * before the body is read, because a reference copies the note's text on the spot. At the end of
 * the body the list may be reshaped into a picture story.
 */
#include "rizezivor/parser/docx/DocxHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxNumberingDefinitions.h"
#include "common/writer/docx/DocxRelationships.h"
#include "common/writer/docx/DocxStyles.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/docx/DocxFootnotes.h"
#include "rizezivor/parser/docx/DocxTags.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <algorithm>

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;
using docx::attr;
using docx::tagIs;

namespace {

/// An on/off property: absent or any value but "0", "false", "off" (and "none" where allowed) is on.
bool isOn(const XmlAttributes& attributes, bool noneIsOff = false) {
    const String value = attr(attributes, u"w:val");
    if (value.isNull()) return true;
    if (value == u"0" || value.equalsIgnoreCase(u"false") || value.equalsIgnoreCase(u"off")) return false;
    return !(noneIsOff && value.equalsIgnoreCase(u"none"));
}

/// A link target that may reach a page: web and mail addresses and the document's own anchors.
bool isAllowedTarget(const String& target) {
    const String lower = target.trim().toLowerCase();
    return lower.startsWith(u"http://") || lower.startsWith(u"https://") || lower.startsWith(u"mailto:") || lower.startsWith(u"#");
}

// DrawingML counts rotation in 60000ths of a degree, so "5400000" gives 90. The sign is taken from
// the text's leading minus.
double rotationDegrees(const String& rot) {
    const double value = StringUtils::getIntFromString(rot) / 60000.0;
    return rot.trim().startsWith(u"-") ? -value : value;
}

} // namespace

// Checks what every read needs. Footnotes and relationships are checked where they are first
// needed, and without markers the lookups by style name are skipped. The style cache is emptied
// because its entries belong to the styles of one read.
void DocxHandler::startDocument() {
    if (!mData || !mStyles || !mNumDefs) {
        throw common::Exception("The document reader needs an element list, styles and numbering definitions");
    }
    mStyleById.clear();
}

void DocxHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    // Inside a table the paragraphs of a whole row share one buffer, so they must not clear it;
    // the row start does that.
    if (tagIs(tag, u"w:p") && !mInTable) mCurrentPara.clear();
    if (tagIs(tag, u"w:pStyle")) {
        const String value = attr(attributes, u"w:val");
        const String styleId = StringUtils::isNotBlank(value) ? value : String(u"");
        mCurrentPara.setStyleId(styleId);
        // A blank style id is recorded as "" like any other, so this set can hold the empty id.
        mUsedParaStyles.insert(styleId);
    }
    // The first handler that returns true claims the element and the rest are not asked. A
    // w:pStyle has been dealt with above and is then claimed as a child of w:pPr.
    if (startRunElement(tag, attributes) || startNoteOrLink(tag, attributes) || startParagraphProperty(tag, attributes)) return;
    if (tagIs(tag, u"w:br")) {
        startBreak(attributes);
    } else if (!startDrawingElement(tag, attributes)) {
        startTableElement(tag);
    }
}

// Records run formatting only; it reaches the text when addText wraps the run in span markers.
bool DocxHandler::startRunElement(const String& tag, const XmlAttributes& attributes) {
    if (tagIs(tag, u"w:rStyle")) {
        mRunStyleId = String(u"");
        const String value = attr(attributes, u"w:val");
        // The Hyperlink style gets no span, since a link is written in brackets with its target.
        if (StringUtils::isNotBlank(value) && !value.equalsIgnoreCase(u"Hyperlink")) {
            mRunStyleId = value;
            mUsedCharStyles.insert(value);
        }
    } else if (tagIs(tag, u"w:b")) {
        mRunProps.setBold(isOn(attributes));
    } else if (tagIs(tag, u"w:i")) {
        mRunProps.setItalic(isOn(attributes));
    } else if (tagIs(tag, u"w:strike")) {
        mRunProps.setStrikethrough(isOn(attributes));
    } else if (tagIs(tag, u"w:u")) {
        // Underline is the one property here whose value "none" switches it off.
        mRunProps.setUnderline(isOn(attributes, true));
    } else if (tagIs(tag, u"w:highlight")) {
        const String value = attr(attributes, u"w:val");
        if (StringUtils::isNotBlank(value)) mRunProps.setHighlightColor(value);
    } else {
        return false;
    }
    return true;
}

bool DocxHandler::startNoteOrLink(const String& tag, const XmlAttributes& attributes) {
    if (tagIs(tag, u"w:footnote")) {
        const String id = attr(attributes, u"w:id");
        if (StringUtils::isNotBlank(id)) {
            // A note with an id needs a list to go into; notes without one are passed over and
            // leave mCurrentFootnote unset.
            if (!mFootnotes) throw common::Exception("The footnotes part was read without a footnote list");
            mCurrentFootnote = mFootnotes->add(id);
            mCurrentPara.clear();
        }
    } else if (tagIs(tag, u"w:footnoteReference")) {
        addFootnoteReference(attr(attributes, u"w:id"));
    } else if (tagIs(tag, u"w:hyperlink")) {
        const String id = attr(attributes, u"r:id");
        if (StringUtils::isNotBlank(id)) {
            mCurrentHyperlink = targetFromId(id);
            // A refused or blank target becomes null, so neither the opening bracket here nor the
            // closing part in endHyperlink is written and the link's words stay as ordinary text.
            if (!isAllowedTarget(mCurrentHyperlink)) mCurrentHyperlink = String();
            if (!mCurrentHyperlink.isNull()) mCurrentPara.getContents() += u"[";
        }
    } else {
        return false;
    }
    return true;
}

// Writes the note inline where it is referred to, taking only its first element. A note "See
// above" without a mark of its own becomes "\f + \ft See above\f*". Unknown ids, and a read
// without a footnote list, add nothing.
void DocxHandler::addFootnoteReference(const String& id) {
    if (!mFootnotes || StringUtils::isBlank(id)) return;
    auto footnote = mFootnotes->getFromId(id);
    if (!footnote) return;
    const auto& elements = footnote->getElements();
    const String text = elements.isEmpty() ? String(u"") : elements.get(0)->getContent().trim();
    const String caller = footnote->hasCaller() ? footnote->getCaller() : String(u"+");
    mCurrentPara.getContents() += u"\\f " + caller + u" \\ft " + text + u"\\f*";
}

bool DocxHandler::startParagraphProperty(const String& tag, const XmlAttributes& attributes) {
    const String& parent = getParentTag();
    // Tested before w:pPr because list properties sit one level deeper, in w:numPr. Values are
    // only stored; paragraphMarker uses them at the paragraph's end.
    if (tagIs(parent, u"w:numPr")) {
        if (tagIs(tag, u"w:ilvl")) {
            mParaProps.getNumberedListProperties().setIndentLevel(StringUtils::getIntFromString(attr(attributes, u"w:val")));
        } else if (tagIs(tag, u"w:numId")) {
            mParaProps.getNumberedListProperties().setNumId(attr(attributes, u"w:val"));
        }
        return true;
    }
    if (!tagIs(parent, u"w:pPr")) return false;
    if (tagIs(tag, u"w:ind")) {
        const String firstLine = attr(attributes, u"w:firstLine");
        if (StringUtils::isNotBlank(firstLine)) mParaProps.getIndent().setFirstLineIndent(firstLine);
    } else if (tagIs(tag, u"w:jc")) {
        const String value = attr(attributes, u"w:val");
        if (StringUtils::isNotBlank(value)) mParaProps.setAlign(value);
    }
    // Every direct child of w:pPr is claimed, known or not, so the break, drawing and table
    // handlers never see it.
    return true;
}

void DocxHandler::startBreak(const XmlAttributes& attributes) {
    const String type = attr(attributes, u"w:type");
    // A break without a type is a line break within the paragraph. Types other than "page" add
    // nothing.
    if (StringUtils::isBlank(type)) {
        addText(u"\\zbr");
    } else if (type == u"page") {
        // The text before the break belongs to the old chapter, so it is flushed first. The mark
        // comes last because addPara clears the paragraph; endParagraph needs it to recognise a
        // paragraph that held just the break.
        addPara(false);
        startChapter();
        mCurrentPara.addContentType(DocxParagraphContentType::PAGE_BREAK);
    }
}

bool DocxHandler::startDrawingElement(const String& tag, const XmlAttributes& attributes) {
    if (tagIs(tag, u"w:drawing")) {
        mInDrawing = true;
    } else if (tagIs(tag, u"v:imagedata")) {
        // The older VML pictures stand outside w:drawing, so this test does not ask for
        // mInDrawing.
        const String id = attr(attributes, u"r:id");
        if (StringUtils::isNotBlank(id)) addImage(id);
    } else if (mInDrawing && tagIs(tag, u"a:blip")) {
        const String id = attr(attributes, u"r:embed");
        if (StringUtils::isNotBlank(id)) addImage(id);
    } else if (mInDrawing && tagIs(tag, u"a:xfrm")) {
        const String rot = attr(attributes, u"rot");
        // Applies to the picture last added in this drawing, whose a:blip comes before its a:xfrm.
        if (StringUtils::isNotBlank(rot)) addImageTransform(mCurrentImageFilename, rotationDegrees(rot));
    } else if (mInDrawing && tagIs(tag, u"a:hlinkClick")) {
        const String id = attr(attributes, u"r:id");
        if (StringUtils::isNotBlank(id)) {
            // The link is met before the picture it belongs to; addImage puts it around the
            // picture and clears it.
            mCurrentHyperlink = targetFromId(id);
            if (!isAllowedTarget(mCurrentHyperlink)) mCurrentHyperlink = String();
        }
    } else {
        return false;
    }
    return true;
}

bool DocxHandler::startTableElement(const String& tag) {
    if (tagIs(tag, u"w:tbl")) {
        mInTable = true;
    } else if (tagIs(tag, u"w:tr")) {
        mCurrentPara.clear();
        mTableCellColumn = 0;
    } else if (tagIs(tag, u"w:tc")) {
        // The cell marker waits for the first text, because the alignment that decides it is not
        // known yet.
        mNeedToStartTableCell = true;
    } else {
        return false;
    }
    return true;
}

void DocxHandler::onEndElement(const String& tag, const String& text) {
    if (tagIs(tag, u"w:t")) {
        endText(text);
    } else if (tagIs(tag, u"w:p")) {
        endParagraph();
    } else if (tagIs(tag, u"w:r")) {
        // Without this reset the formatting of one run would carry over to the next.
        mRunProps.clear();
        mRunStyleId = String(u"");
    } else if (tagIs(tag, u"w:hyperlink")) {
        endHyperlink();
    } else if (tagIs(tag, u"w:body")) {
        // A footnotes part has no w:body, so the picture story test runs for the main document
        // alone.
        endOfDocument();
    } else if (tagIs(tag, u"w:drawing")) {
        mInDrawing = false;
        // Forgetting the name keeps a rotation in a later drawing without a picture from being
        // booked to this one.
        mCurrentImageFilename = String();
    } else if (tagIs(tag, u"w:footnote")) {
        mCurrentFootnote.reset();
    } else if (tagIs(tag, u"w:tbl")) {
        mInTable = false;
    } else if (tagIs(tag, u"w:tr")) {
        addTableRow();
    } else if (tagIs(tag, u"w:tc")) {
        mNeedToStartTableCell = false;
    } else if (tagIs(tag, u"w:noBreakHyphen")) {
        mCurrentPara.getContents() += u"\u2011";
    }
}

void DocxHandler::endText(const String& text) {
    // The marker has to precede the cell's text. A cell without text writes no marker and uses no
    // column number.
    if (mNeedToStartTableCell) startTableCell();
    // Text in this style is a note's mark: inside a footnote it becomes the caller, elsewhere it
    // is dropped because the reference element writes the note.
    if (mRunStyleId == u"FootnoteReference") {
        if (mCurrentFootnote) mCurrentFootnote->setCaller(text);
        return;
    }
    addText(text);
}

void DocxHandler::endParagraph() {
    if (!mInTable) {
        // A paragraph holding nothing but a page break has already opened its chapter, so it must
        // not add a blank element as well.
        const bool pageBreakOnly = !mCurrentPara.hasContents() && mCurrentPara.hasContentType(DocxParagraphContentType::PAGE_BREAK);
        addPara(!pageBreakOnly);
    }
    // Cleared only after addPara, whose paragraphMarker still reads these properties.
    mParaProps.clear();
    mCurrentNumberingLevelDef.reset();
    mCurrentPara.setStyleId(String(u""));
}

void DocxHandler::endHyperlink() {
    // Nothing to close when the target was refused or a picture has already used the link.
    if (StringUtils::isBlank(mCurrentHyperlink)) return;
    mCurrentPara.getContents() += u"](" + mCurrentHyperlink + u")";
    mCurrentHyperlink = String();
}

// Flushes the gathered paragraph as an element. A "c" paragraph holding a positive number becomes
// a chapter; anything else gets its marker, with chapter 1 opened before the document's first
// paragraph and a list's start number placed before its first item. The paragraph is counted even
// if it adds no element.
void DocxHandler::addPara(bool addEmpty) {
    const String text = mCurrentPara.getContentsAsString();
    const String marker = paragraphMarker(text);
    // Paragraphs of a footnote are left out, as they must not open a chapter in the main text.
    const bool first = mParaCount == 0 && mChapterIndex == 0 && !mCurrentFootnote;
    if (marker == u"c" && StringUtils::isPositiveInteger(text.trim())) {
        const int number = StringUtils::getIntFromString(text);
        auto last = mData->getLastElement();
        if (last && last->getMarker() == u"c") {
            // The chapter a page break opened takes the number written for it: one number a line.
            mData->set(mData->size() - 1, std::make_shared<Element>(String(u"c"), number, String(u"")));
            // If a page break opened chapter 4 and the next line says 7, the chapter becomes 7 and
            // the next break opens 8.
            mChapterIndex = number;
        } else {
            startChapter(number);
        }
    } else {
        if (first) startChapter();
        if (mPendingListStart) addElement(mPendingListStart->first, mPendingListStart->second);
        addParagraphElement(marker, text, addEmpty);
    }
    mPendingListStart.reset();
    mCurrentPara.clear();
    ++mParaCount;
}

const DocxHandler::StyleMarkers& DocxHandler::markersOfStyle(const String& styleId) {
    // The styles and markers do not change during a read: each id is worked out once.
    auto found = mStyleById.find(styleId);
    if (found != mStyleById.end()) return found->second;
    // An id unknown to the styles leaves made.style null and gets no id marker, yet it can still
    // count as a heading by its id.
    StyleMarkers made;
    made.style = mStyles->getFromStyleId(styleId);
    if (made.style) made.idMarker = u"p_" + styleId;
    for (const char16_t* heading : {u"Heading1", u"Heading2", u"Heading3"}) {
        // Index 7 is the digit after "Heading", so "Heading2" gives "s2".
        if (styleId.equalsIgnoreCase(heading)) made.heading = String(u"s") + String::of(heading[7]);
    }
    if (mMarkers && made.style && !made.style->getName().isNull()) {
        // Marker names are looked up in lower case; a style name that is no known marker leaves
        // nameMarker null.
        const String name = made.style->getName().toLowerCase();
        if (mMarkers->getFromName(name)) made.nameMarker = name;
    }
    return mStyleById.emplace(styleId, std::move(made)).first->second;
}

// Chooses the marker by rank: heading id first, then a style name that is a marker, then list
// level, then alignment, then the plain "p", "m" or style id marker. It also records list levels
// as used and sets mPendingListStart, so it may run only once per paragraph.
String DocxHandler::paragraphMarker(const String& text) {
    (void)text;
    const String& styleId = mCurrentPara.getStyleId();
    const StyleMarkers* byStyle = StringUtils::isNotBlank(styleId) ? &markersOfStyle(styleId) : nullptr;
    std::shared_ptr<common::DocxStyle> style = byStyle ? byStyle->style : nullptr;
    String marker = style ? byStyle->idMarker : String(u"p");
    // A paragraph without a style of its own takes the marker its properties and the default style give.
    if (!style) {
        style = mStyles->getDefaultStyle(common::DocxStyleType::PARAGRAPH);
        // "m" needs both a paragraph without a first-line indent and a default style without one;
        // with no default style found the marker stays "p".
        if (StringUtils::isBlank(mParaProps.getIndent().getFirstLine()) && style &&
            !style->getParaProperties().getIndent().hasFirstLineIndent()) {
            marker = u"m";
        }
        const String& align = mParaProps.getAlign();
        // Alignment replaces "m" as well as "p".
        if (align.equalsIgnoreCase(u"center")) marker = u"pc";
        if (align.equalsIgnoreCase(u"right") || align.equalsIgnoreCase(u"end")) marker = u"pr";
    }
    const auto& numProps = mParaProps.getNumberedListProperties();
    auto level = mNumDefs->getLevelDefinition(numProps.getNumId(), numProps.getIndentLevel());
    if (level) {
        // Levels count from 0 and markers from 1, so indent level 0 gives "zuli1" or "zoli1".
        const String n = String::number(numProps.getIndentLevel() + 1);
        // The same definition object means the same list, so its start number is announced once. A
        // level starting at 3 yields "zon1" with "3" before its first "zoli1", and later items add
        // none.
        const bool used = std::find(mUsedNumberingLevels.begin(), mUsedNumberingLevels.end(), level) != mUsedNumberingLevels.end();
        if (!level->isOrderedFormat()) {
            marker = u"zuli" + n;
        } else {
            // Added after the chapter that a document's first paragraph opens, never before it.
            if (!used) mPendingListStart = {u"zon" + n, String::number(level->getStart())};
            marker = u"zoli" + n;
        }
        if (!used) mUsedNumberingLevels.push_back(level);
    }
    if (byStyle && !byStyle->heading.isNull()) return byStyle->heading;
    if (byStyle && byStyle->style) {
        // Replaces a list marker set above too.
        if (!byStyle->nameMarker.isNull()) marker = byStyle->nameMarker;
    } else if (mMarkers && style && !style->getName().isNull()) {
        // The document's default paragraph style, where the paragraph names none that exists.
        const String name = style->getName().toLowerCase();
        if (mMarkers->getFromName(name)) marker = name;
    }
    return marker;
}

void DocxHandler::addParagraphElement(const String& marker, const String& text, bool addEmpty) {
    if (StringUtils::isBlank(text)) {
        // Blank paragraphs are kept as "b" to preserve spacing, except where the caller flushes at
        // a page break.
        if (addEmpty) addElement(u"b", u"");
        return;
    }
    // The prefix is the number of characters to cut off: 6 for "VIDEO:", 7 for the spellings with
    // a space before the colon. The match is case-sensitive and at the very start, so a paragraph
    // opening with a span marker is an ordinary one.
    int prefix = 0;
    if (text.startsWith(u"VIDEO:")) prefix = 6;
    if (text.startsWith(u"VIDEO :") || text.startsWith(u"VID\u00C9O :")) prefix = 7;
    if (prefix == 0) {
        addElement(marker, text);
        return;
    }
    addElement(u"video", removeLinks(text.substring(prefix)).trim());
    mHasVideo = true;
}

void DocxHandler::addText(const String& text) {
    // Each text piece gets its own pair of spans. The run's properties must stay the same until
    // the end call, which derives the closing markers from them again.
    appendStartCharStyleSpan();
    // Most runs hold no backslash: their text is appended as it is, without a copy.
    String& contents = mCurrentPara.getContents();
    if (text.view().find(u'\\') == std::u16string_view::npos) {
        contents += text;
    } else {
        contents += typedText(text);
    }
    mCurrentPara.addContentType(DocxParagraphContentType::TEXT);
    appendEndCharStyleSpan();
}

bool DocxHandler::isTypedMarker(std::u16string_view name) const {
    // A closing marker such as "wj*" is judged by its name without the star.
    if (!name.empty() && name.back() == u'*') name.remove_suffix(1);
    if (!mMarkers || name.empty()) return false;
    const auto marker = mMarkers->getFromName(String(name));
    // Paragraph markers and "c" are refused, so words typed in a run cannot begin a new paragraph
    // or chapter.
    return marker && !Marker::isParagraphStyle(marker) && name != u"c";
}

String DocxHandler::typedText(const String& text) const {
    // Typed verse, note and character markers are the format's convention; any other backslash
    // that the SFM reader would take as a marker gets a word joiner after it, so that it reads
    // as the backslash the author typed.
    const std::u16string_view view = text.view();
    if (view.find(u'\\') == std::u16string_view::npos) return text;
    std::u16string result;
    result.reserve(view.size() + 4);
    for (std::size_t i = 0; i < view.size(); ++i) {
        result.push_back(view[i]);
        if (view[i] != u'\\') continue;
        // Finds the end of a possible marker name: small letters and the digits 1 to 9, then one
        // optional star.
        std::size_t end = i + 1;
        while (end < view.size() && ((view[end] >= u'a' && view[end] <= u'z') || (view[end] >= u'1' && view[end] <= u'9'))) ++end;
        if (end == i + 1) continue;
        if (end < view.size() && view[end] == u'*') ++end;
        // Only the backslash has been copied so far, so the joiner lands between it and the name.
        // If "temp" is no marker, "C:\temp" keeps its looks but has U+2060 before the "t".
        if (!isTypedMarker(view.substr(i + 1, end - i - 1))) result.push_back(u'\u2060');
    }
    return String(std::move(result));
}

String DocxHandler::targetFromId(const String& id) const {
    // Raised only when a link or picture is really met; a part without either can be read with no
    // relationships.
    if (!mRels) throw common::Exception("A part with links or pictures was read without its relationships");
    return mRels->getTargetFromId(id);
}

void DocxHandler::addImage(const String& relationshipId) {
    const String target = targetFromId(relationshipId);
    if (StringUtils::isBlank(target)) return;
    // The folder is dropped: "media/image1.png" is written as "\fig image1.png \fig*".
    const String filename = StringUtils::filenameWithoutPath(target);
    const bool hasLink = StringUtils::isNotBlank(mCurrentHyperlink);
    // A picture can arrive before any paragraph has ended, and its chapter must already exist
    // then. As mChapterIndex is no longer 0, addPara will not open a second one.
    if (mParaCount == 0 && mChapterIndex == 0) startChapter();
    String& contents = mCurrentPara.getContents();
    if (hasLink) contents += u"[";
    contents += u"\\fig " + filename + u" \\fig*";
    mCurrentPara.addContentType(DocxParagraphContentType::IMAGE);
    if (hasLink) {
        contents += u"](" + mCurrentHyperlink + u")";
        // The link is used up, so a following picture does not inherit it.
        mCurrentHyperlink = String();
    }
    mCurrentImageFilename = filename;
}

void DocxHandler::addImageTransform(const String& filename, double degrees) {
    // No name means that the rotation belongs to a shape without a picture.
    if (StringUtils::isNotBlank(filename)) mImageTransforms.emplace_back(filename, degrees);
}

// Runs at the cell's first text, when the paragraph's alignment has been read. The second cell,
// aligned right, starts with "\tcr2 ".
void DocxHandler::startTableCell() {
    const String& align = mParaProps.getAlign();
    const String marker = align == u"right" || align == u"end" ? String(u"tcr") : String(u"tc");
    mCurrentPara.getContents() += u"\\" + marker + String::number(mTableCellColumn + 1) + u" ";
    ++mTableCellColumn;
    mNeedToStartTableCell = false;
}

// The whole row becomes one "tr" element holding the cell markers and texts in order. Clearing the
// buffer keeps the row's text out of whatever follows.
void DocxHandler::addTableRow() {
    if (mParaCount == 0 && mChapterIndex == 0) startChapter();
    addElement(u"tr", mCurrentPara.getContentsAsString());
    mCurrentPara.clear();
    ++mParaCount;
}

void DocxHandler::startChapter() { startChapter(mChapterIndex + 1); }

void DocxHandler::startChapter(int number) {
    mData->add(std::make_shared<Element>(String(u"c"), number, String(u"")));
    // Later chapters without a number of their own count on from here.
    mChapterIndex = number;
}

// The open footnote decides the destination, so paragraphs of a note never mix with the main text.
void DocxHandler::addElement(const String& marker, const String& content) {
    auto element = std::make_shared<Element>(marker, String(u""), content);
    if (mCurrentFootnote) {
        mCurrentFootnote->getElements().add(element);
    } else {
        mData->add(element);
    }
}

void DocxHandler::appendStartCharStyleSpan() {
    if (StringUtils::isNotBlank(mRunStyleId)) appendSpanStart(getCharacterStyleMarker(mRunStyleId));
    if (mRunProps.isUnderline()) appendSpanStart(u"ul");
    const bool bold = mRunProps.isBold();
    const bool italic = mRunProps.isItalic();
    if (bold && italic) {
        appendSpanStart(u"bdit");
    } else if (bold) {
        appendSpanStart(u"bd");
    } else if (italic) {
        appendSpanStart(u"it");
    }
}

// Closes in the reverse order, which keeps the spans properly nested.
void DocxHandler::appendEndCharStyleSpan() {
    const bool bold = mRunProps.isBold();
    const bool italic = mRunProps.isItalic();
    if (bold && italic) {
        appendSpanEnd(u"bdit");
    } else if (italic) {
        appendSpanEnd(u"it");
    } else if (bold) {
        appendSpanEnd(u"bd");
    }
    if (mRunProps.isUnderline()) appendSpanEnd(u"ul");
    if (StringUtils::isNotBlank(mRunStyleId)) appendSpanEnd(getCharacterStyleMarker(mRunStyleId));
}

String DocxHandler::getCharacterStyleMarker(const String& styleId) { return u"c_" + styleId; }

void DocxHandler::appendSpanStart(const String& marker) { mCurrentPara.getContents() += u"\\" + marker + u" "; }

void DocxHandler::appendSpanEnd(const String& marker) { mCurrentPara.getContents() += u"\\" + marker + u"*"; }

// Keeps a link's words and drops its target: "[clip](u) now" gives "clip now". As soon as one of
// the three parts of a link is missing, the rest is copied unchanged.
String DocxHandler::removeLinks(const String& text) {
    String result(u"");
    int at = 0;
    while (at < text.length()) {
        const int open = text.indexOf(u'[', at);
        const int middle = open < 0 ? -1 : text.indexOf(u"](", open + 1);
        const int close = middle < 0 ? -1 : text.indexOf(u')', middle + 2);
        if (close < 0) break;
        result += text.substring(at, open) + text.substring(open + 1, middle);
        at = close + 1;
    }
    return result + text.substring(at);
}

void DocxHandler::endOfDocument() {
    // Any other book type was settled beforehand and leaves the elements as they are.
    if (mBookType == BookType::UNDEFINED || mBookType == BookType::PICTURE_STORY) detectPictureStoryBook();
}

void DocxHandler::detectPictureStoryBook() {
    int chapters = 0;
    int pictureChapters = 0;
    bool contentSeen = false;
    for (const auto& element : *mData) {
        if (element->getMarker() == u"c") {
            ++chapters;
            contentSeen = false;
        }
        if (StringUtils::isBlank(element->getContent())) continue;
        // Only the first non-blank content of a chapter counts, so a picture further down does not
        // make a picture chapter.
        if (element->getContent().startsWith(u"\\fig") && !contentSeen) ++pictureChapters;
        contentSeen = true;
    }
    bool picture = true;
    // A type fixed as picture story skips the test and is always converted. Otherwise three
    // quarters of the chapters must open with a picture: 3 of 4 is enough, 2 of 3 is not, as 2 is
    // below 2.25.
    if (mBookType == BookType::UNDEFINED) {
        // A document without chapters (an empty body) is an ordinary book, not a picture story.
        picture = chapters > 0 && pictureChapters >= 0.75 * chapters;
        auto last = mData->getLastElement();
        // A single chapter that both opens and ends with a picture has no text after it and stays
        // an ordinary book.
        if (chapters == 1 && pictureChapters == 1 && last && last->getContent().startsWith(u"\\fig")) picture = false;
        mBookType = picture ? BookType::PICTURE_STORY : BookType::DEFAULT;
    }
    if (!picture) return;
    bool pageStart = false;
    std::vector<const Element*> blanks;
    for (const auto& element : *mData) {
        if (element->getMarker() == u"c") {
            element->setMarker(u"page");
            pageStart = true;
        } else if (element->getContent().startsWith(u"\\fig")) {
            element->setMarker(u"img");
            // The closing marker is removed first, since taking out "\fig" before it would leave a
            // stray star. "\fig a.png \fig*" becomes "a.png".
            element->setContent(element->getContent().replace(u"\\fig*", u"").replace(u"\\fig", u"").trim());
        } else if (element->getMarker() != u"b") {
            pageStart = false;
        } else if (pageStart) {
            // Blank elements between the page start and its first text are dropped, also those
            // after a picture, which leaves pageStart set. Blanks after the text stay.
            blanks.push_back(element.get());
        }
    }
    // Removal waits until the loop is over, because the list must not change while it is being
    // walked; the list itself keeps the elements behind these pointers alive until then.
    for (const Element* blank : blanks) mData->remove(blank);
}

} // namespace rizezivor
