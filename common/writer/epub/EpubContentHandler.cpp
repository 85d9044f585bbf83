/*
 * Turns the parser's start and end events into changes to a shared EpubContent, with two flags
 * telling whether the reader is inside the manifest or the spine. Spine entries are looked up
 * among the items added so far, so the manifest has to be read before the spine. Without a content
 * object both callbacks do nothing.
 */
#include "common/writer/epub/EpubContentHandler.h"

#include "common/text/StringUtils.h"

namespace common {

void EpubContentHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (!mContent) return;
    if (tag.equalsIgnoreCase(u"manifest")) {
        mInManifest = true;
    } else if (mInManifest && tag.equalsIgnoreCase(u"item")) {
        addManifestItem(attributes);
    } else if (mInSpine && tag.equalsIgnoreCase(u"itemref")) {
        addSpineItem(attributes);
    } else if (tag.equalsIgnoreCase(u"spine")) {
        mInSpine = true;
    }
}

void EpubContentHandler::onEndElement(const String& tag, const String& text) {
    if (!mContent) return;
    if (tag.equalsIgnoreCase(u"manifest")) {
        mInManifest = false;
    } else if (tag.equalsIgnoreCase(u"dc:title")) {
        // With several titles the last one read wins.
        mContent->setTitle(text);
    } else if (tag.equalsIgnoreCase(u"spine")) {
        mInSpine = false;
    }
}

void EpubContentHandler::addManifestItem(const XmlAttributes& attributes) {
    auto item = std::make_shared<EpubContentItem>();
    item->setId(attributes.getValue(u"id"));
    item->setFilename(attributes.getValue(u"href"));
    // An unknown type leaves the item without a media type, but the item is still added, so spine
    // entries can refer to it.
    item->setMediaType(EpubMediaType::fromString(attributes.getValue(u"media-type")));
    String properties = attributes.getValue(u"properties");
    if (!properties.isNull()) item->setProperties(properties);
    mContent->getContentItems().add(item);
}

void EpubContentHandler::addSpineItem(const XmlAttributes& attributes) {
    // An itemref without an idref must not pick up a manifest item that lacks an id.
    String idref = attributes.getValue(u"idref");
    if (idref.isNull()) return;
    // An idref that matches no item is skipped without an error.
    auto item = mContent->getContentItem(idref);
    if (item) mContent->getSpineItems().add(item);
}

} // namespace common
