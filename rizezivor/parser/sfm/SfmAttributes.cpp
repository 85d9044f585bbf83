/*
 * Parses an attribute text into the list that the class itself is, then answers lookups by name
 * from that list. Both constructors go through addAttributes, which tries name="value" pairs first
 * and falls back to a bare value for the default attribute. The value lookups rest on getAttribute
 * and so share its rule for duplicates.
 */
#include "rizezivor/parser/sfm/SfmAttributes.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <memory>

namespace rizezivor {

using common::String;
using common::StringUtils;

// Lookups compare names exactly, and the pair pattern reads only lower-case names, so these keys
// must stay lower case.
const String SfmAttributes::ALT = u"alt";
const String SfmAttributes::SRC = u"src";
const String SfmAttributes::SIZE = u"size";
const String SfmAttributes::LOC = u"loc";
const String SfmAttributes::COPY = u"copy";
const String SfmAttributes::REF = u"ref";
const String SfmAttributes::GLOSS = u"gloss";
const String SfmAttributes::EID = u"eid";
const String SfmAttributes::SID = u"sid";
const String SfmAttributes::WHO = u"who";
const String SfmAttributes::LEMMA = u"lemma";
const String SfmAttributes::STRONG = u"strong";
const String SfmAttributes::SRCLOC = u"srcloc";
const String SfmAttributes::LINK_HREF = u"link-href";
const String SfmAttributes::LINK_ID = u"link-id";
const String SfmAttributes::LINK_TITLE = u"link-title";

namespace {

// One name="value" pair; the value is the shortest run up to the next quote, on one line.
const common::Regex& pairPattern() {
    // No space may stand around the equals sign: src = "a" is no pair, while size="" is one with
    // an empty value.
    static const common::Regex pattern = common::Regex::compile(u"\\s*([a-z:-]+)=\"(.*?)\"");
    return pattern;
}

} // namespace

SfmAttributes::SfmAttributes(const String& attributeText) {
    // With a null default name, a bare value is dropped.
    addAttributes(attributeText, String::null());
}

SfmAttributes::SfmAttributes(const String& attributeText, const String& defaultAttributeName) {
    addAttributes(attributeText, defaultAttributeName);
}

void SfmAttributes::addAttributes(const String& attributeText, const String& defaultAttributeName) {
    mDefaultAttributeName = defaultAttributeName;
    if (StringUtils::isBlank(attributeText)) return;
    String text = attributeText.trim();
    addPairs(text);
    if (isEmpty() && StringUtils::isNotBlank(defaultAttributeName)) {
        // With the default name lemma, the text "grace" becomes lemma="grace".
        addAttribute(defaultAttributeName, text);
    }
}

void SfmAttributes::addPairs(const String& text) {
    // Fast path: a text without "=" holds no pair, so the short form needs no regex pass.
    if (!text.contains(u'=')) return;
    common::Matcher matcher = pairPattern().matcher(text);
    while (matcher.find()) addAttribute(matcher.group(1), matcher.group(2));
}

void SfmAttributes::addAttribute(const String& name, const String& value) {
    add(std::make_shared<SfmAttribute>(name, value));
}

// Scans from the front, so src="a" src="b" gives a.
SfmAttributes::Ptr SfmAttributes::getAttribute(const String& name) const {
    for (const Ptr& attribute : *this) {
        if (attribute->getName() == name) return attribute;
    }
    return nullptr;
}

String SfmAttributes::getAttributeValue(const String& name) const {
    return getAttributeValue(name, String::null());
}

String SfmAttributes::getAttributeValue(const String& name, const String& defaultValue) const {
    Ptr attribute = getAttribute(name);
    // The default stands in only for a missing attribute; an empty value is returned as it is.
    return attribute ? attribute->getValue() : defaultValue;
}

bool SfmAttributes::getAttributeBooleanValue(const String& name) const {
    return StringUtils::getBooleanFromString(getAttributeValue(name), false);
}

} // namespace rizezivor
