#include "common/writer/XmlWriter.h"

#include "common/text/StringUtils.h"

namespace common {

const String XmlWriter::XML_NEW_LINE = u"\r\n";

void XmlWriter::appendLineEnd() {
    if (mMultiLine) mXml += XML_NEW_LINE;
}

void XmlWriter::addLine(const String& text) {
    mXml += text;
    mLastLineWasBlank = false;
    appendLineEnd();
}

void XmlWriter::addLine(int level, const String& text) {
    mLastLineWasBlank = false;
    if (mFormatted && level > 0) mXml += StringUtils::spaces(2 * level);
    mXml += text;
    appendLineEnd();
}

void XmlWriter::addBlankLine() {
    if (mFormatted && mMultiLine) {
        mXml += XML_NEW_LINE;
        mLastLineWasBlank = true;
    }
}

void XmlWriter::addBlankLineIfNotAlready() {
    // Goes through addBlankLine so that the flag is set and a second call adds nothing.
    if (!mLastLineWasBlank) addBlankLine();
}

void XmlWriter::addXmlDeclaration() { addLine(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"); }

String XmlWriter::encodeForXml(const String& text) { return StringUtils::encodeForXml(text); }

String XmlWriter::cdata(const String& text) {
    return u"<![CDATA[" + StringUtils::nullToEmpty(text).replace(u"]]>", u"]]]]><![CDATA[>") + u"]]>";
}

String XmlWriter::booleanToString(bool value) { return value ? String(u"true") : String(u"false"); }

} // namespace common
