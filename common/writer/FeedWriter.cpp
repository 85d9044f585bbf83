/*
 * Clears the inherited writer's output, then adds the channel line by line and returns the
 * finished text. Null items are skipped, and a field that an item lacks gets no element. Texts
 * pass through xmlText before they are escaped or wrapped in CDATA.
 */
#include "common/writer/FeedWriter.h"

#include "common/media/Feed.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

String xmlText(const String& text) { return StringUtils::removeNonXmlCharacters(text); }

}  // namespace

String FeedWriter::getFeedXml(const Feed& feed) {
    clear();
    addLine(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    addLine(u"<rss version=\"2.0\" xmlns:content=\"" + CONTENT_NAMESPACE + u"\" xmlns:media=\"" + MEDIA_NAMESPACE +
            u"\">");
    addLine(u"<channel>");
    if (feed.hasWebsiteUrl()) addElement(u"link", feed.getWebsiteUrl());
    for (const auto& item : feed.getItems()) {
        if (item) writeItem(*item);
    }
    addLine(u"</channel>");
    addLine(u"</rss>");
    return getXmlAsString();
}

void FeedWriter::writeItem(const FeedItem& item) {
    addLine(u"");
    addLine(u"<item>");
    if (item.hasTitle()) addElement(u"title", item.getTitle());
    if (item.hasLink()) addElement(u"link", item.getLink());
    if (item.hasPubDate()) addElement(u"pubDate", item.getPubDate());
    // A guid without isPermaLink counts as a web address in RSS, so the attribute marks the id as
    // opaque. It is written by hand because addElement repeats its name in the closing tag.
    if (item.hasId()) addLine(u"<guid isPermaLink=\"false\">" + encodeForXml(xmlText(item.getId())) + u"</guid>");
    if (item.hasImageUrl()) addLine(u"<media:thumbnail url=\"" + encodeForXml(xmlText(item.getImageUrl())) + u"\"/>");
    if (item.hasDescription()) addCdataElement(u"description", item.getDescription());
    if (item.hasContentEncoded()) addCdataElement(u"content:encoded", item.getContentEncoded());
    addLine(u"</item>");
}

// The name goes unescaped into both tags, so it must be a bare element name.
void FeedWriter::addElement(const String& name, const String& text) {
    addLine(u"<" + name + u">" + encodeForXml(xmlText(text)) + u"</" + name + u">");
}

void FeedWriter::addCdataElement(const String& name, const String& text) {
    addLine(u"<" + name + u">" + cdata(xmlText(text)) + u"</" + name + u">");
}

} // namespace common
