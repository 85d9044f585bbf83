/*
 * Reads resource collections into the library and the settings that a book collection keeps about
 * them. A resource collection stays current from its start tag to its end tag, so that a title in
 * between can reach it. The settings element is separate: it names a resource collection by id and
 * changes the configuration of the current book collection, not the resource collection itself.
 */
#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;
using Tag = RizezivorConfigTag;

namespace {

void startResourceCollection(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    // Cleared first, so that an element without an id leaves no collection current and its title
    // cannot land on the one before.
    handler.setCurrentResourceCollection(nullptr);
    String id = attributes.getValue(u"id");
    if (StringUtils::isBlank(id)) return;
    auto collection = handler.getLibrary()->getResourceCollections().add(id);
    String language = attributes.getValue(u"lang");
    // A blank language or code is not passed on, so the collection keeps the value it has.
    if (StringUtils::isNotBlank(language)) collection->setLanguage(language);
    String code = attributes.getValue(u"code");
    if (StringUtils::isNotBlank(code)) collection->setCollectionCode(code);
    handler.setCurrentResourceCollection(collection);
}

bool endResourceCollection(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentResourceCollection(nullptr);
    return true;
}

void startResourceCollectionConfig(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String id = attributes.getValue(u"id");
    const auto& collection = handler.getCurrentBookCollection();
    if (StringUtils::isBlank(id) || !collection) return;
    // The id finds an existing entry or adds one, so a repeated element for the same id changes
    // that entry.
    auto setting = collection->getResourceConfig().getOrAddResourceCollectionConfigFromId(id);
    String available = attributes.getValue(u"available");
    // A missing or blank attribute leaves the setting alone. The fallbacks given to the conversion
    // differ: true for "available", false for "display".
    if (StringUtils::isNotBlank(available)) setting->setAvailable(StringUtils::getBooleanFromString(available, true));
    String display = attributes.getValue(u"display");
    if (StringUtils::isNotBlank(display)) setting->setDisplayed(StringUtils::getBooleanFromString(display, false));
}

} // namespace

bool RizezivorConfigHandler::endResourceCollectionTitle(const String& text) {
    // False tells the caller that the title is not a resource collection's, so another owner can
    // be tried.
    if (!getCurrentResourceCollection()) return false;
    getCurrentResourceCollection()->setTitle(text);
    return true;
}

void registerResourcesElements(RizezivorConfigHandler::Registry& registry) {
    // The settings element needs no end action here, since all it carries is in its attributes.
    registry.onStart(Tag::RESOURCE_COLLECTION, startResourceCollection)
        .onEnd(Tag::RESOURCE_COLLECTION, endResourceCollection)
        .onStart(Tag::RESOURCE_COLLECTION_CONFIG, startResourceCollectionConfig);
}

} // namespace rizezivor
