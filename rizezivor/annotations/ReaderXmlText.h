#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// The texts of the reader's own XML files (annotations and history), written so that every
/// text the reader can type reads back unchanged and the file stays well-formed.
///
/// Content is escaped for XML and its line breaks are written as a backslash and "n", as the
/// files always were. What that form cannot carry is written as a carriage return followed
/// by four hexadecimal digits of the code unit: the characters XML does not allow (control
/// characters, U+FFFE, U+FFFF, unpaired surrogates), a carriage return that is no part of a
/// line break, and a typed backslash that stands before an "n". The carriage return is
/// written as the character reference "&#13;", the one form of it that an XML reader hands on
/// as it is; no earlier file holds one, so they all read as before.
class ReaderXmlText {
public:
    /// The introducer of an escaped code unit, as the XML reader gives it back.
    static constexpr char16_t ESCAPE = u'\r';

    /// Element content: XML escapes ("&" always as "&amp;"), line breaks (CR LF or LF) as a
    /// backslash and "n", and the escapes above. Null gives the empty text.
    static common::String encodeContent(const common::String& text);
    /// An attribute value between double quotes: XML escapes, line feed and tab as character
    /// references (the reader would turn them into blanks) and the escapes above.
    static common::String encodeAttribute(const common::String& value);
    /// Content as the XML reader gave it: every backslash and "n" becomes a line feed, then
    /// the escaped code units come back. Null stays null.
    static common::String decodeContent(const common::String& text);
    /// An attribute value as the XML reader gave it: the escaped code units come back.
    static common::String decodeAttribute(const common::String& value);
};

} // namespace rizezivor
