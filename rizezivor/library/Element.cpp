/*
 * Holds one marker line as three texts, built from parts or split from raw text, and turns it back
 * into text with getAsString. Parsing fills only the marker and content, so a number that follows
 * the marker stays at the front of the content.
 */
#include "rizezivor/library/Element.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

Element::Element() : mMarker(u""), mIndex(u""), mContent(u"") {}

Element::Element(const String& marker, const String& index, const String& content)
    : mMarker(marker), mIndex(index), mContent(content) {}

Element::Element(const String& marker, std::int32_t index, const String& content)
    : mMarker(marker), mIndex(String::number(index)), mContent(content) {}

Element::Element(const String& marker, const String& content) : mMarker(marker), mIndex(u""), mContent(content) {}

Element::Element(const String& line) {
    // A null line leaves all three texts null, while the default constructor sets them to "".
    if (line.isNull()) return;
    // "v 5 In the" gives marker "v" and content "5 In the".
    int space = line.indexOf(u' ');
    if (space < 0) {
        mMarker = line;
        mContent = String(u"");
    } else {
        mMarker = line.substring(0, space);
        mContent = line.substring(space + 1);
    }
}

Element::Element(const Element& other)
    : mMarker(other.mMarker), mIndex(other.mIndex), mContent(other.mContent) {}

bool Element::hasMarker() const noexcept { return StringUtils::isNotBlank(mMarker); }
bool Element::hasIndex() const noexcept { return StringUtils::isNotBlank(mIndex); }
bool Element::hasContent() const noexcept { return StringUtils::isNotBlank(mContent); }

void Element::appendContent(const String& text) {
    if (hasContent()) {
        // In place: a long continued element gets one line per append.
        mContent.append(u' ').append(StringUtils::nullToEmpty(text));
    } else {
        // Blank content, even spaces, is dropped here, and a null text makes the content null.
        mContent = text;
    }
}

// The marker has to be stored without its backslash, because one is put in front here: marker "c",
// index "3" and blank content give "\c 3".
String Element::getAsString() const {
    String result(u"\\");
    result.append(StringUtils::nullToEmpty(mMarker));
    if (hasIndex()) result.append(u' ').append(mIndex);
    if (hasContent()) result.append(u' ').append(mContent);
    return result;
}

} // namespace rizezivor
