#include "common/xml/XmlUtils.h"

#include "common/text/StringUtils.h"
#include "common/xml/XmlPrettyPrinter.h"

namespace common {

const std::array<String, 43> XmlUtils::HTML_TAGS = {
    u"a",     u"audio", u"b",     u"blockquote", u"body",   u"br",    u"div",   u"em",    u"h1",
    u"h2",    u"h3",    u"h4",    u"h5",         u"h6",     u"head",  u"header", u"hr",   u"html",
    u"form",  u"i",     u"img",   u"input",      u"li",     u"meta",  u"ol",    u"p",     u"param",
    u"q",     u"s",     u"span",  u"strike",     u"strong", u"style", u"sub",   u"sup",   u"table",
    u"td",    u"th",    u"title", u"tr",         u"u",      u"ul",    u"wbr",
};

namespace {

// Compiled once and shared; every use makes its own matcher.
const Regex& tagPattern() {
    static const Regex pattern =
        Regex::compile(u"</?[a-zA-Z]+(?:\\s+[a-zA-Z0-9:-]+=\"[^\"]*\")*\\s*/?>");
    return pattern;
}

const Regex& attributePattern() {
    static const Regex pattern = Regex::compile(u"\\s*([a-z:-]+)=\"(.*?)\"");
    return pattern;
}

} // namespace

String XmlUtils::readXmlTag(const String& text) { return readXmlTag(text, 0); }

String XmlUtils::readXmlTag(const String& text, int32_t start) {
    String tag(u"");
    bool isOpened = false;
    for (int i = start; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        if (c == u'<') {
            tag.append(c);
            isOpened = true;
        } else if (c == u'>') {
            tag.append(c);
            return tag;
        } else if (isOpened) {
            tag.append(c);
        }
    }
    return String(u"");
}

bool XmlUtils::isValidXmlTag(const String& text) {
    return StringUtils::isNotBlank(text) && tagPattern().matches(text);
}

Regex XmlUtils::getValidXmlTagPattern() { return tagPattern(); }

XmlAttributes XmlUtils::getXmlAttributesFromString(const String& text) {
    XmlAttributes attributes;
    if (StringUtils::isBlank(text)) return attributes;
    Matcher matcher = attributePattern().matcher(text.trim());
    while (matcher.find()) {
        const String name = matcher.group(1);
        attributes.addAttribute(String(u""), name, name, String(u""), matcher.group(2));
    }
    return attributes;
}

String XmlUtils::removeXmlTags(const String& text) { return tagPattern().replaceAll(text, String(u"")); }

String XmlUtils::removeXmlAttributes(const String& text, const String& attributeName) {
    const String pattern = u"\\s+" + attributeName + u"\\s*=\\s*\"[^\"]*\"|\\s+" + attributeName +
                           u"\\s*=\\s*'[^']*'";
    return Regex::compile(pattern).replaceAll(text, String(u""));
}

String XmlUtils::prettyFormat(const String& xml) {
    String formatted = XmlPrettyPrinter::format(xml);
    return formatted.isNull() ? xml : formatted;
}

bool XmlUtils::isValidHtmlTag(const String& name) {
    if (name.isNull()) return false;
    for (const String& tag : HTML_TAGS) {
        if (tag.equalsIgnoreCase(name)) return true;
    }
    return false;
}

} // namespace common
