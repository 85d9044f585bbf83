#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"
#include "common/xml/XmlAttributes.h"

#include <array>
#include <cstdint>

namespace common {

/// Static functions that treat XML and HTML as plain text, without a parser: read and test
/// single tags, take attributes out of tag text, strip tags or an attribute, re-indent a
/// document, and recognise common HTML element names. Safe from any thread.
class XmlUtils {
public:
    /// The HTML element names that isValidHtmlTag recognises.
    static const std::array<String, 43> HTML_TAGS;

    XmlUtils() = default;

    /// The first tag from the start of the text (see the overload).
    static String readXmlTag(const String& text);
    /// From the start index: characters before the first '<' are skipped, then everything up
    /// to and including the next '>' is the result; "" when no '>' follows. A '>' met before
    /// any '<' is the result on its own.
    static String readXmlTag(const String& text, int32_t start);
    /// True when the whole text is one start, end or empty-element tag whose attribute values
    /// are all in double quotation marks.
    static bool isValidXmlTag(const String& text);
    /// The pattern of one tag that isValidXmlTag and removeXmlTags use.
    static Regex getValidXmlTagPattern();
    /// The name="value" pairs of the text (lower-case names, double-quoted values, taken as
    /// they stand), in order; empty for blank text.
    static XmlAttributes getXmlAttributesFromString(const String& text);
    /// The text without every tag that isValidXmlTag would accept.
    static String removeXmlTags(const String& text);
    /// The text without every occurrence of the attribute, with the whitespace in front of it.
    /// The name is used as a pattern as it stands: pass a plain attribute name.
    static String removeXmlAttributes(const String& text, const String& attributeName);
    /// The document re-indented with four spaces per level behind an XML declaration and
    /// CR LF; the text unchanged when it is not well-formed XML.
    static String prettyFormat(const String& xml);
    /// True when the name is one of HTML_TAGS, ignoring case.
    static bool isValidHtmlTag(const String& name);
};

} // namespace common
