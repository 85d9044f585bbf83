#pragma once

#include "common/text/String.h"

namespace common {

/// Base of every writer of an XML file: accumulates the document one line at a time and
/// decides centrally about indentation (two spaces per level) and line breaks ("\r\n" on
/// every platform). Subclasses compose the tags and escape their values themselves.
class XmlWriter {
public:
    static const String XML_NEW_LINE;

    XmlWriter() = default;
    virtual ~XmlWriter() = default;

    /// Indent lines by their level and allow blank lines; applies to lines added afterwards.
    void setFormatted(bool formatted) { mFormatted = formatted; }
    /// End every line with a line break; off writes the whole document on one line.
    void setMultiLine(bool multiLine) { mMultiLine = multiLine; }

protected:
    /// The document itself; text appended directly bypasses the line rules.
    String& getXml() { return mXml; }
    String getXmlAsString() const { return mXml; }
    /// Empties the document; the modes and the blank-line state stay.
    void clear() { mXml.clear(); }

    void addLine(const String& text);
    void addLine(int level, const String& text);
    void addBlankLine();
    /// Adds a blank line unless the last line added was one.
    void addBlankLineIfNotAlready();
    void addXmlDeclaration();

    static String encodeForXml(const String& text);
    /// The text as CDATA; a "]]>" inside it is split over two sections so it cannot end the first.
    static String cdata(const String& text);
    static String booleanToString(bool value);

    bool isFormatted() const { return mFormatted; }

private:
    void appendLineEnd();

    String mXml{u""};
    bool mFormatted = true;
    bool mMultiLine = true;
    bool mLastLineWasBlank = false;
};

} // namespace common
