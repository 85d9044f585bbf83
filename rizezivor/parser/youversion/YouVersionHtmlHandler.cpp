#include "rizezivor/parser/youversion/YouVersionHtmlHandler.h"

#include "common/text/StringUtils.h"
#include "rizezivor/parser/usx/UsxText.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

const String YouVersionHtmlHandler::SPAN_TYPE_IGNORE = u"ignore";
const String YouVersionHtmlHandler::SPAN_TYPE_NOTE = u"note";
const String YouVersionHtmlHandler::SPAN_TYPE_CHAR = u"char";

namespace {

const String DIV = u"div";
const String SPAN = u"span";
const String CLASS = u"class";
const String DEFAULT_PARA_STYLE = u"p";

bool isRegexSpace(char16_t c) noexcept {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\x0B' || c == u'\f' || c == u'\r';
}

} // namespace

YouVersionHtmlHandler::YouVersionHtmlHandler(int chapterNumber)
    : mChapter(std::make_shared<UsxChapter>(chapterNumber)) {}

void YouVersionHtmlHandler::startDocument() { mComplete = false; }

void YouVersionHtmlHandler::endDocument() {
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
    storePendingText(getElementValue());
    const String classText = attributes.getValue(CLASS);
    if (classText.isNull()) {
        mDivStyleStack.push_back(getEnclosingStyle());
        return;
    }
    mDivStyleStack.push_back(removeYvStyles(classText));
    mCurrentPara = mChapter->getParas().add(mDivStyleStack.back());
    mParaContents.clear();
}

void YouVersionHtmlHandler::endDiv(const String& text) {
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
        mParaContents.append(u"<verse number=\"")
            .append(UsxText::escape(StringUtils::nullToEmpty(attributes.getValue(u"v"))))
            .append(u"\" style=\"v\"/>");
    } else if (classText == u"yv-n f" || classText == u"yv-n x") {
        mParaContents.append(u"<note caller=\"+\" style=\"").append(classText.substring(5)).append(u"\">");
        kind = SPAN_TYPE_NOTE;
    } else {
        mParaContents.append(u"<char style=\"").append(UsxText::escape(removeYvStyles(classText))).append(u"\">");
        kind = SPAN_TYPE_CHAR;
    }
    mSpanTagStack.push_back(kind);
    clearElementValue();
}

void YouVersionHtmlHandler::endSpan(const String& text) {
    if (mSpanTagStack.empty()) return;
    const String kind = mSpanTagStack.back();
    mSpanTagStack.pop_back();
    if (kind == SPAN_TYPE_IGNORE) return;
    mParaContents.append(UsxText::escape(text));
    mParaContents.append(kind == SPAN_TYPE_NOTE ? u"</note>" : u"</char>");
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
        mChapter->getParas().add(getEnclosingStyle())->setText(mParaContents);
    }
    mParaContents.clear();
}

String YouVersionHtmlHandler::getEnclosingStyle() const {
    return mDivStyleStack.empty() ? DEFAULT_PARA_STYLE : mDivStyleStack.back();
}

bool YouVersionHtmlHandler::isInIgnoredSpan() const {
    return !mSpanTagStack.empty() && mSpanTagStack.back() == SPAN_TYPE_IGNORE;
}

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

String YouVersionHtmlHandler::getSpanLeadingText(const String& text) {
    if (StringUtils::isNotBlank(text)) return text;
    return text.isEmpty() ? String(u"") : String(u" ");
}

} // namespace rizezivor
