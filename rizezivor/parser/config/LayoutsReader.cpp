#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/appdef/IconTextLayout.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItem.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

using Tag = RizezivorConfigTag;

// An enumeration text that names no value is reported; the value it would have set keeps its
// earlier value, so that the writer always has a text to write.
void reportUnknown(RizezivorConfigHandler& handler, const String& attribute, const String& text) {
    handler.reportProblem(u"Unknown value of " + attribute + u" in " + handler.getCurrentTag() + u": \"" + text + u"\"");
}

void startLayouts(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String text = attributes.getValue(u"default");
    if (text.isNull() || !handler.getConfig()) return;
    if (auto mode = LayoutMode::fromString(text)) {
        handler.getConfig()->getLayoutsConfig().setDefaultLayoutMode(*mode);
    } else {
        reportUnknown(handler, u"default", text);
    }
}

void startLayout(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String text = attributes.getValue(u"mode");
    if (text.isNull() || !handler.getConfig()) return;
    auto mode = LayoutMode::fromString(text);
    if (!mode) reportUnknown(handler, u"mode", text);
    handler.setCurrentLayout(mode ? handler.getConfig()->getLayoutsConfig().getLayoutConfig(*mode) : nullptr);
    String enabled = attributes.getValue(u"enabled");
    if (handler.getCurrentLayout() && !enabled.isNull()) {
        handler.getCurrentLayout()->setEnabled(enabled.equalsIgnoreCase(u"true"));
    }
}

bool endLayout(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentLayout(nullptr);
    return true;
}

void startLayoutCollection(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    handler.handleLayoutCollectionStartElement(attributes);
}

void startTabType(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String id = attributes.getValue(u"id");
    if (StringUtils::isBlank(id) || !handler.getConfig()) return;
    auto tabType = handler.getConfig()->getTabTypes().add(id);
    handler.setCurrentTabType(tabType);
    handler.setCurrentTranslations(&tabType->getName());
    String style = attributes.getValue(u"style");
    if (StringUtils::isNotBlank(style)) {
        if (auto value = TabStyle::fromString(style)) {
            tabType->setStyle(*value);
        } else {
            reportUnknown(handler, u"style", style);
        }
    }
    String layout = attributes.getValue(u"layout");
    if (StringUtils::isNotBlank(layout)) {
        if (auto value = common::IconTextLayout::fromString(layout)) {
            tabType->setLayout(*value);
        } else {
            reportUnknown(handler, u"layout", layout);
        }
    }
}

bool endTabType(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentTabType(nullptr);
    return true;
}

// Layout items of older files name their collection; once every collection is read, the name
// becomes the id of the collection with that abbreviation or name (kept when none has it).
void resolveLayoutItemNames(RizezivorConfigHandler& handler) {
    if (!handler.getLibrary()) return;
    for (const auto& item : handler.getLayoutItemsToProcess()) {
        if (auto collection = handler.getLibrary()->getBookCollectionFromAbbrevOrName(item->getBookCollectionId())) {
            item->setBookCollectionId(collection->getId());
        }
    }
}

} // namespace

void registerLayoutsElements(RizezivorConfigHandler::Registry& registry) {
    registry.onStart(Tag::LAYOUTS, startLayouts)
        .onStart(Tag::LAYOUT, startLayout)
        .onEnd(Tag::LAYOUT, endLayout)
        .onStart(Tag::LAYOUT_COLLECTION, startLayoutCollection)
        .onStart(Tag::TAB_TYPE, startTabType)
        .onEnd(Tag::TAB_TYPE, endTabType)
        .atEnd(17, resolveLayoutItemNames);  // step 17 of the end of the document
}

void RizezivorConfigHandler::handleLayoutCollectionStartElement(const XmlAttributes& attributes) {
    if (!mCurrentLayout) return;
    String id = attributes.getValue(u"id");
    String typeText = attributes.getValue(u"type");
    String name = attributes.getValue(u"name");
    LayoutItemType type = LayoutItemType::MAIN;
    if (!typeText.isNull()) {
        auto value = LayoutItemType::fromString(typeText);
        if (!value) {
            reportProblem(u"Unknown value of type in layout-collection, item skipped: \"" + typeText + u"\"");
            return;
        }
        type = *value;
    }
    if (!id.isNull()) {
        if (mLibrary && mLibrary->hasBookCollectionWithId(id)) mCurrentLayout->getItems().add(type, id);
    } else if (!name.isNull()) {
        // Older files name the collection; the name becomes its id at the end of the document.
        mLayoutItemsToProcess.push_back(mCurrentLayout->getItems().add(type, name));
    }
}

} // namespace rizezivor
