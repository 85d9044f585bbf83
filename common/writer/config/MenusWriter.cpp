// Writing of the drawer menu and bottom bar, the documents and the feeds. All element names
// are written in full in both forms.

#include "common/writer/config/ConfigSections.h"
#include "common/writer/config/EscapedXml.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/media/Document.h"
#include "common/media/Feed.h"

namespace common {

namespace {

void writeMenus(ConfigWriter& writer) {
    writer.writeMenuItems(&writer.getAppConfig().getMenuItems(), u"drawer");
    writer.writeMenuItems(&writer.getAppConfig().getBottomNavigationItems(), u"bottom");
}

void writeDocumentsSection(ConfigWriter& writer) { writer.writeDocuments(); }
void writeFeedsSection(ConfigWriter& writer) { writer.writeFeeds(); }

} // namespace

void registerMenusSections(ConfigWriter::Registry& registry) {
    registry.add(14 * 100 + 40, writeDocumentsSection);
    registry.add(14 * 100 + 50, writeFeedsSection);
    registry.add(22 * 100 + 10, writeMenus);
}

void ConfigWriter::writeMenuItems(const NavigationMenuItems* items, const String& menuType) {
    if (items == nullptr || items->isEmpty()) return;
    addBlankLine();
    String start = u"<menu-items" + escapedxml::attribute(u"type", menuType);
    if (!items->isEnabled()) start += escapedxml::attribute(u"enabled", u"false");
    addLine(1, start + u">");
    for (const auto& item : *items) writeMenuItem(2, *item);
    addLine(1, u"</menu-items>");
}

// An item without a type is written without the attribute and so reads back without one.
void ConfigWriter::writeMenuItem(int level, const NavigationMenuItem& item) {
    const auto& type = item.getType();
    addLine(level, u"<menu-item" + (type ? escapedxml::attribute(u"type", type->getText()) : String(u"")) + u">");
    const std::pair<const char16_t*, const Translations*> texts[] = {
        {u"title", &item.getTitle()}, {u"link", &item.getLink()}, {u"link-id", &item.getLinkId()}};
    for (const auto& [name, translations] : texts) {
        if (translations->isEmpty()) continue;
        addLine(level + 1, openTag(name));
        writeTranslations(level + 2, *translations);
        addLine(level + 1, closeTag(name));
    }
    writeImageCollection(level + 1, item.getImages());
    addLine(level, u"</menu-item>");
}

void ConfigWriter::writeDocuments() {
    if (!getAppDefinition()->hasDocument()) return;
    addBlankLine();
    addLine(1, u"<documents>");
    for (const auto& document : getAppDefinition()->getDocuments()) {
        addLine(2, u"<document>");
        addLine(3, escapedxml::textElement(u"filename", document->getFilename()));
        if (isObfuscated()) {
            addLine(3, u"<filename obfuscated=\"true\">" + encodeForXml(document->getFilename(true)) + u"</filename>");
        }
        addLine(3, escapedxml::textElement(u"title", document->getTitle()));
        addLine(2, u"</document>");
    }
    addLine(1, u"</documents>");
}

void ConfigWriter::writeFeeds() {
    if (!getAppDefinition()->hasFeed()) return;
    addBlankLine();
    addLine(1, u"<feeds>");
    for (const auto& feed : getAppDefinition()->getFeeds()) {
        addLine(2, u"<feed" + escapedxml::attribute(u"id", feed->getId()) + u">");
        if (feed->hasLastModified() || feed->hasEtag()) {
            String line(u"<last-modified");
            if (feed->hasLastModified()) line += escapedxml::attribute(u"date", feed->getLastModified());
            if (feed->hasEtag()) line += escapedxml::attribute(u"etag", feed->getEtag());
            addLine(3, line + u"/>");
        }
        if (feed->hasTitle()) addLine(3, escapedxml::textElement(u"title", feed->getTitle()));
        if (feed->hasFeedUrl()) addLine(3, escapedxml::textElement(u"url", feed->getFeedUrl()));
        if (isForApp() && feed->hasAssetsFilename()) {
            addLine(3, escapedxml::textElement(u"filename", feed->getAssetsFilename()));
        }
        addLine(2, u"</feed>");
    }
    addLine(1, u"</feeds>");
}

} // namespace common
