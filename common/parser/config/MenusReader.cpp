// Reading of the drawer menu and bottom bar items, the documents and the feeds.
//
// The file names of documents and feeds are read by the `filename` element of the file-name
// area, which finds the current document or feed.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/media/Document.h"
#include "common/media/Feed.h"
#include "common/media/Video.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

/// "bottom" exactly picks the bottom bar; anything else, or nothing, the drawer menu.
void startMenuItems(ConfigHandler& handler, const XmlAttributes& attributes) {
    AppConfig& config = *handler.getAppConfig();
    NavigationMenuItems& items =
        attributes.getValue(u"type") == u"bottom" ? config.getBottomNavigationItems() : config.getMenuItems();
    items.setEnabled(StringUtils::getBooleanFromString(attributes.getValue(u"enabled"), true));
    handler.setCurrentMenuItems(&items);
}

bool endMenuItems(ConfigHandler& handler, const String&) {
    handler.setCurrentMenuItems(nullptr);
    return true;
}

/// An item whose type is missing or unknown stays in its menu without a type.
void startMenuItem(ConfigHandler& handler, const XmlAttributes& attributes) {
    NavigationMenuItems* items = handler.getCurrentMenuItems();
    if (items == nullptr) return;
    const String typeText = attributes.getValue(u"type");
    auto item = std::make_shared<NavigationMenuItem>();
    item->setType(NavigationMenuItemType::fromString(typeText));
    if (!typeText.isNull() && !item->getType()) handler.reportProblem(u"Unknown menu item type \"" + typeText + u"\"");
    handler.setCurrentMenuItem(item);
    items->add(item);
}

bool endMenuItem(ConfigHandler& handler, const String&) {
    handler.setCurrentMenuItem(nullptr);
    return true;
}

void startLink(ConfigHandler& handler, const XmlAttributes&) {
    if (const auto& item = handler.getCurrentMenuItem()) handler.setCurrentTranslations(&item->getLink());
}

void startLinkId(ConfigHandler& handler, const XmlAttributes&) {
    if (const auto& item = handler.getCurrentMenuItem()) handler.setCurrentTranslations(&item->getLinkId());
}

/// A registration field's title takes precedence; its start is the field's own.
void startTitle(ConfigHandler& handler, const XmlAttributes&) {
    if (handler.getCurrentUserDetail()) return;
    if (const auto& item = handler.getCurrentMenuItem()) handler.setCurrentTranslations(&item->getTitle());
}

/// The plain title of a video, document or feed, the first of them current. The per-language
/// title that a start chose (menu item, registration field, onboarding screen) ends here too.
bool endTitle(ConfigHandler& handler, const String& text) {
    if (const auto& video = handler.getCurrentVideo()) {
        video->setTitle(text);
    } else if (const auto& document = handler.getCurrentDocument()) {
        document->setTitle(text);
    } else if (const auto& feed = handler.getCurrentFeed()) {
        feed->setTitle(text);
    }
    handler.setCurrentTranslations(nullptr);
    return true;
}

bool endTranslationsOwner(ConfigHandler& handler, const String&) {
    handler.setCurrentTranslations(nullptr);
    return true;
}

void startDocumentElement(ConfigHandler& handler, const XmlAttributes&) {
    auto document = std::make_shared<Document>();
    handler.getAppDefinition()->getDocuments().add(document);
    handler.setCurrentDocument(document);
}

bool endDocumentElement(ConfigHandler& handler, const String&) {
    handler.setCurrentDocument(nullptr);
    return true;
}

void startFeed(ConfigHandler& handler, const XmlAttributes& attributes) {
    auto feed = std::make_shared<Feed>();
    feed->setId(attributes.getValue(u"id"));
    handler.getAppDefinition()->getFeeds().add(feed);
    handler.setCurrentFeed(feed);
}

bool endFeed(ConfigHandler& handler, const String&) {
    handler.setCurrentFeed(nullptr);
    return true;
}

void startLastModified(ConfigHandler& handler, const XmlAttributes& attributes) {
    const auto& feed = handler.getCurrentFeed();
    if (!feed) return;
    feed->setEtag(attributes.getValue(u"etag"));
    feed->setLastModified(attributes.getValue(u"date"));
}

/// A feed's address; with no feed current the element goes on to the name chain (the
/// publishing address).
bool endUrl(ConfigHandler& handler, const String& text) {
    const auto& feed = handler.getCurrentFeed();
    if (!feed) return false;
    feed->setFeedUrl(text);
    return true;
}

} // namespace

void registerMenusElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::MENU_ITEMS, startMenuItems)
        .onEnd(ConfigTag::MENU_ITEMS, endMenuItems)
        .onStart(ConfigTag::MENU_ITEM, startMenuItem)
        .onEnd(ConfigTag::MENU_ITEM, endMenuItem)
        .onStart(ConfigTag::TITLE, startTitle)
        .onEnd(ConfigTag::TITLE, endTitle)
        .onStart(ConfigTag::LINK, startLink)
        .onEnd(ConfigTag::LINK, endTranslationsOwner)
        .onStart(ConfigTag::LINK_ID, startLinkId)
        .onEnd(ConfigTag::LINK_ID, endTranslationsOwner)
        .onStart(ConfigTag::DOCUMENT, startDocumentElement)
        .onEnd(ConfigTag::DOCUMENT, endDocumentElement)
        .onStart(ConfigTag::FEED, startFeed)
        .onEnd(ConfigTag::FEED, endFeed)
        .onStart(ConfigTag::LAST_MODIFIED, startLastModified)
        .onEnd(ConfigTag::URL, endUrl);
}

} // namespace common
