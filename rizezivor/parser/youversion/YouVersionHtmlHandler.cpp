/*
 * Builds one chapter from HTML, taking div elements as paragraphs and span elements as verses,
 * notes and character styles, written in the inline tag form that UsxToUsfmConverter reads. Text
 * collects in mParaContents; the start or end of a div and the end of the document store it in the
 * current paragraph, or in a new one with the enclosing style. Two stacks carry the context, one
 * style per open div and one kind per open span, so that an end tag pops what its start tag
 * pushed. mComplete becomes true only in endDocument.
 */
#include "rizezivor/parser/youversion/YouVersionHtmlHandler.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/usx/UsxText.h"

#include <algorithm>

namespace rizezivor {

using common::String;
using common::StringUtils;

const String YouVersionHtmlHandler::SPAN_TYPE_IGNORE = u"ignore";
const String YouVersionHtmlHandler::SPAN_TYPE_NOTE = u"note";
const String YouVersionHtmlHandler::SPAN_TYPE_CHAR = u"char";
const String YouVersionHtmlHandler::SPAN_TYPE_TEXT = u"text";

namespace {

const String DIV = u"div";
const String SPAN = u"span";
const String CLASS = u"class";
const String DEFAULT_PARA_STYLE = u"p";

// Only these ASCII characters separate class names; other Unicode spaces count as part of a name.
bool isRegexSpace(char16_t c) noexcept {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\x0B' || c == u'\f' || c == u'\r';
}

/// The built-in marker table, made once: the platform's classes are the standard markers.
const Markers& youVersionStandardMarkers() {
    static const Markers markers = [] {
        Markers table;
        table.addDefaultUsfmMarkers();
        return table;
    }();
    return markers;
}

/// The marker of the table that one class names (letters and digits only), or none.
std::shared_ptr<Marker> classMarkerOf(const String& style) {
    if (style.isEmpty()) return nullptr;
    // The blank between two classes fails this test, so "q1 extra" names no marker while "q1" is
    // looked up.
    const bool plain = std::all_of(style.begin(), style.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
    return plain ? youVersionStandardMarkers().getFromName(style) : nullptr;
}

} // namespace

YouVersionHtmlHandler::YouVersionHtmlHandler(int chapterNumber)
    : mChapter(std::make_shared<UsxChapter>(chapterNumber)) {}

void YouVersionHtmlHandler::startDocument() { mComplete = false; }

void YouVersionHtmlHandler::endDocument() {
    // Text left after the last div still becomes a paragraph before the chapter counts as
    // complete.
    storePendingText(String(u""));
    mComplete = true;
}

void YouVersionHtmlHandler::onStartElement(const String& tag, const common::XmlAttributes& attributes) {
    if (tag == DIV) {
        startDiv(attributes);
    } else if (tag == SPAN) {
        startSpan(attributes);
    } else {
        keepTextAroundOtherElement();
    }
}

void YouVersionHtmlHandler::onEndElement(const String& tag, const String& text) {
    if (tag == DIV) {
        endDiv(text);
    } else if (tag == SPAN) {
        endSpan(text);
    } else {
        keepTextAroundOtherElement();
    }
}

void YouVersionHtmlHandler::startDiv(const common::XmlAttributes& attributes) {
    // Text in front of a nested div belongs to the outer paragraph, so it is stored before another
    // one opens.
    storePendingText(getElementValue());
    const String classText = attributes.getValue(CLASS);
    if (classText.isNull()) {
        // The inherited style is pushed so that the end tag has an entry of its own to pop.
        mDivStyleStack.push_back(getEnclosingStyle());
        return;
    }
    const String style = getParagraphStyle(classText);
    if (style.isNull()) {
        // A class that is no paragraph marker opens nothing, as a div without class.
        mDivStyleStack.push_back(getEnclosingStyle());
        return;
    }
    mDivStyleStack.push_back(style);
    // The paragraph joins the chapter now and receives its text at the next store, so a div
    // without text still leaves a paragraph, as a blank line marker needs.
    mCurrentPara = mChapter->getParas().add(style);
    mParaContents.clear();
}

void YouVersionHtmlHandler::endDiv(const String& text) {
    // Stored before the pop, because text without a current paragraph takes the style of the div
    // that is ending.
    storePendingText(text);
    if (!mDivStyleStack.empty()) mDivStyleStack.pop_back();
}

void YouVersionHtmlHandler::startSpan(const common::XmlAttributes& attributes) {
    mParaContents.append(getSpanLeadingText(UsxText::escape(getElementValue())));
    const String classText = attributes.getValue(CLASS);
    String kind = SPAN_TYPE_IGNORE;
    if (classText.isNull() || classText == u"yv-vlbl") {
        // A label or an unnamed span: nothing of it is kept.
    } else if (classText == u"yv-v") {
        // Only a verse number the converter reads becomes a verse; the span's text is a label.
        const String number = attributes.getValue(u"v");
        // Number stands before style, the order that the converter's first verse pattern expects.
        // The kind stays "ignore", so the label inside the span is dropped at its end tag.
        if (isVerseNumber(number)) mParaContents.append(u"<verse number=\"").append(number).append(u"\" style=\"v\"/>");
    } else if (classText == u"yv-n f" || classText == u"yv-n x") {
        // Skipping five characters leaves the note style: "yv-n f" gives "f".
        mParaContents.append(u"<note caller=\"+\" style=\"").append(classText.substring(5)).append(u"\">");
        kind = SPAN_TYPE_NOTE;
    } else if (const String style = getCharacterStyle(classText, isInNote()); !style.isNull()) {
        mParaContents.append(u"<char style=\"").append(style).append(u"\">");
        kind = SPAN_TYPE_CHAR;
    } else {
        // A class that names no usable marker keeps its text but writes no tags.
        kind = SPAN_TYPE_TEXT;
    }
    // Ignored spans are pushed too, since endSpan pops one entry for each end tag.
    mSpanTagStack.push_back(kind);
    clearElementValue();
}

void YouVersionHtmlHandler::endSpan(const String& text) {
    if (mSpanTagStack.empty()) return;
    const String kind = mSpanTagStack.back();
    mSpanTagStack.pop_back();
    if (kind == SPAN_TYPE_IGNORE) return;
    mParaContents.append(UsxText::escape(text));
    if (kind == SPAN_TYPE_NOTE) mParaContents.append(u"</note>");
    if (kind == SPAN_TYPE_CHAR) mParaContents.append(u"</char>");
}

void YouVersionHtmlHandler::keepTextAroundOtherElement() {
    // Words in front of a line break, a link or a bold span belong to the paragraph.
    if (!isInIgnoredSpan()) mParaContents.append(getSpanLeadingText(UsxText::escape(getElementValue())));
}

void YouVersionHtmlHandler::storePendingText(const String& text) {
    mParaContents.append(UsxText::escape(text));
    if (mCurrentPara) {
        mCurrentPara->setText(mParaContents);
        mCurrentPara = nullptr;
    } else if (StringUtils::isNotBlank(mParaContents)) {
        // Text that follows a nested div has no current paragraph any more. Inside a "q1" div it
        // opens another "q1" paragraph, unless it is blank.
        mChapter->getParas().add(getEnclosingStyle())->setText(mParaContents);
    }
    mParaContents.clear();
}

String YouVersionHtmlHandler::getEnclosingStyle() const {
    return mDivStyleStack.empty() ? DEFAULT_PARA_STYLE : mDivStyleStack.back();
}

// Looks at the innermost span only, so a kept span inside an ignored one keeps its text.
bool YouVersionHtmlHandler::isInIgnoredSpan() const {
    return !mSpanTagStack.empty() && mSpanTagStack.back() == SPAN_TYPE_IGNORE;
}

// Searches the whole stack, so a character span nested deeper in a note still counts as inside it.
bool YouVersionHtmlHandler::isInNote() const {
    return std::find(mSpanTagStack.begin(), mSpanTagStack.end(), SPAN_TYPE_NOTE) != mSpanTagStack.end();
}

String YouVersionHtmlHandler::getParagraphStyle(const String& classText) {
    const String style = removeYvStyles(classText);
    const auto marker = classMarkerOf(style);
    if (!marker || !(Marker::isParagraphStyle(marker) || marker->hasMarkerType(SfmMarkerType::BLANK_LINE))) return String();
    return style;
}

String YouVersionHtmlHandler::getCharacterStyle(const String& classText, bool inNote) {
    const String style = removeYvStyles(classText);
    const auto marker = classMarkerOf(style);
    // Illustration markers are refused although they may be inline; startSpan then keeps the text
    // of such a span without tags.
    if (!marker || !marker->isInline() || marker->hasMarkerType(SfmMarkerType::ILLUSTRATION)) return String();
    // Notes come only from the page's note spans; their parts only inside one.
    const bool notePart = marker->hasMarkerType(SfmMarkerType::FOOTNOTE) || marker->hasMarkerType(SfmMarkerType::CROSS_REF);
    return notePart && !inNote ? String() : style;
}

bool YouVersionHtmlHandler::isVerseNumber(const String& number) {
    // The converter's form of a verse number: digits, a letter, ranges and lists of them.
    static const common::Regex form = common::Regex::fromData(u"[0-9]+\\w?(?:\u200F?[\\-,\u2011][0-9]+\\w?)*");
    return !number.isNull() && form.matches(number);
}

// Drops the classes that start with "yv-" and joins the others in order with one blank: "yv-a q1
// b" gives "q1 b". If no class is left, the result is empty, which names no marker.
String YouVersionHtmlHandler::removeYvStyles(const String& classText) {
    if (classText.isNull()) return classText;
    const String trimmed = classText.trim();
    String result = u"";
    int start = 0;
    const int length = trimmed.length();
    while (start < length) {
        int end = start;
        while (end < length && !isRegexSpace(trimmed[static_cast<std::size_t>(end)])) ++end;
        const String token = trimmed.substring(start, end);
        if (!token.isEmpty() && !token.startsWith(u"yv-")) {
            if (!result.isEmpty()) result.append(u' ');
            result.append(token);
        }
        start = end;
        while (start < length && isRegexSpace(trimmed[static_cast<std::size_t>(start)])) ++start;
    }
    return result;
}

// Blank text between elements shrinks to one blank, which keeps the words on either side apart;
// empty text adds nothing.
String YouVersionHtmlHandler::getSpanLeadingText(const String& text) {
    if (StringUtils::isNotBlank(text)) return text;
    return text.isEmpty() ? String(u"") : String(u" ");
}

} // namespace rizezivor
