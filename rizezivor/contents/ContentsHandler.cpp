/*
 * Fills a contents menu from the start and end events of an XML reader. The events are linked by
 * the current item, the current screen and a stack of item lists, whose top is the list that new
 * items join. Attributes are taken when an element starts and text when it ends, with the language
 * kept in between. Titles and features go to the current item, else the current screen, else the
 * menu, so the resets at the end tags decide where later ones land. Screens name their items by
 * id, so the master list has to be read first.
 */
#include "rizezivor/contents/ContentsHandler.h"

#include "common/text/StringUtils.h"
#include "common/xml/XmlAttributes.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/contents/Contents.h"

namespace rizezivor {

using common::String;
using common::XmlAttributes;

namespace {

String attribute(const XmlAttributes& attributes, const char16_t* name) { return attributes.getValue(String(name)); }

} // namespace

void ContentsHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (!mContents) return;
    if (tag == u"contents-item") {
        startItem(attributes);
    } else if (tag == u"contents-items") {
        startItems();
    } else if (tag == u"contents-screen") {
        const String id = attribute(attributes, u"id");
        if (!id.isNull()) mCurrentScreen = mContents->getScreens().add(id);
    } else if (tag == u"title" || tag == u"subtitle" || tag == u"audio") {
        mCurrentLang = attribute(attributes, u"lang");
    } else if (tag == u"item") {
        startScreenItem(attributes);
    } else if (tag == u"link") {
        startLink(attributes);
    } else if (tag == u"layout") {
        startLayout(attributes);
    } else if (tag == u"layout-collection") {
        startLayoutCollection(attributes);
    } else if (tag == u"feature") {
        startFeature(attributes);
    }
}

void ContentsHandler::startItem(const XmlAttributes& attributes) {
    if (mItemsStack.empty()) return;
    const String id = attribute(attributes, u"id");
    // An item without an id is read into an item of no list: its children stay its own.
    mCurrentItem = id.isNull() ? std::make_shared<ContentsItem>(String(u"")) : mItemsStack.back().items->add(id);
    const String heading = attribute(attributes, u"heading");
    if (!heading.isNull() && common::StringUtils::getBooleanFromString(heading, false)) {
        mCurrentItem->setItemType(ContentsItemType::HEADING);
    }
    // The type is read after the heading flag, so a known type wins over heading="true"; an
    // unknown or missing one leaves the item as it is.
    if (const auto type = ContentsItemType::fromString(attribute(attributes, u"type"))) mCurrentItem->setItemType(*type);
}

void ContentsHandler::startItems() {
    if (getParentTag() == u"contents") {
        // The top list replaces whatever the stack held. It has no owner, so closing it leaves no
        // current item.
        mItemsStack.assign(1, ItemsLevel{&mContents->getItems(), nullptr});
    } else if (mCurrentItem && !mItemsStack.empty()) {
        // Sub-items at any depth: each level remembers the item that owns its list.
        mItemsStack.push_back(ItemsLevel{&mCurrentItem->getSubItems(), mCurrentItem});
    }
}

void ContentsHandler::startLink(const XmlAttributes& attributes) {
    if (!mCurrentItem) return;
    const String type = attribute(attributes, u"type");
    // An unknown link type reads as no link, which the writer and the page both handle.
    if (!type.isNull()) mCurrentItem->setLinkType(LinkType::fromString(type).value_or(LinkType::NONE));
    const String target = attribute(attributes, u"target");
    if (!target.isNull()) mCurrentItem->setLinkTarget(target);
    const String location = attribute(attributes, u"location");
    if (!location.isNull()) {
        // Unlike an unknown type, which resets the link to NONE, an unknown location leaves the
        // present one in place.
        if (const auto known = LinkLocation::fromString(location)) mCurrentItem->setLinkLocation(*known);
    }
}

void ContentsHandler::startLayout(const XmlAttributes& attributes) {
    if (!mCurrentItem) return;
    // An unknown mode sets no layout, and on an item that has none yet the layout-collection
    // elements inside are then ignored as well.
    if (const auto mode = LayoutMode::fromString(attribute(attributes, u"mode"))) {
        mCurrentItem->setTargetLayout(std::make_shared<LayoutConfig>(*mode));
    }
}

void ContentsHandler::startLayoutCollection(const XmlAttributes& attributes) {
    const String id = attribute(attributes, u"id");
    if (mCurrentItem && mCurrentItem->hasTargetLayout() && common::StringUtils::isNotBlank(id)) {
        mCurrentItem->getTargetLayout()->getItems().add(id);
    }
}

void ContentsHandler::startScreenItem(const XmlAttributes& attributes) {
    if (!mCurrentScreen) return;
    const String id = attribute(attributes, u"id");
    if (id.isNull()) return;
    // An item listed twice on a screen is kept once: adding it again would give the shared item
    // a fresh id, in the master list too, and screens read later would no longer find it.
    auto item = mContents->getItemFromId(id);
    // An id that is not among the top-level items read so far is dropped without a trace. The
    // screen gets the same object as the master list, so a later change to the item shows in both.
    if (item && !mCurrentScreen->getItems().contains(item.get())) mCurrentScreen->getItems().add(item);
}

void ContentsHandler::startFeature(const XmlAttributes& attributes) {
    const String name = attribute(attributes, u"name");
    const String value = attribute(attributes, u"value");
    if (name.isNull() || value.isNull()) return;
    // The item is asked first because it is the innermost: inside an item the feature is the
    // item's, after its end tag it is the screen's or the menu's.
    if (mCurrentItem) {
        mCurrentItem->getFeatures().addOrModify(name, value);
    } else if (mCurrentScreen) {
        mCurrentScreen->getFeatures().addOrModify(name, value);
    } else {
        mContents->getFeatures().addOrModify(name, value);
    }
}

void ContentsHandler::onEndElement(const String& tag, const String& text) {
    if (!mContents) return;
    if (tag == u"contents-item") {
        mCurrentItem.reset();
    } else if (tag == u"contents-items") {
        endItems();
    } else if (tag == u"contents-screen") {
        mCurrentScreen.reset();
    } else if (tag == u"title") {
        endTitle(text);
    } else if (tag == u"subtitle") {
        if (mCurrentItem) mCurrentItem->getSubtitle().add(mCurrentLang, text);
    } else if (tag == u"audio") {
        if (!mCurrentItem) return;
        // The audio list is made at the first entry, so an item without audio keeps a null one;
        // entries in further languages join the same list.
        if (!mCurrentItem->getAudio()) mCurrentItem->setAudio(std::make_shared<common::Translations>());
        mCurrentItem->getAudio()->add(mCurrentLang, text);
    } else if (tag == u"image-filename") {
        if (mCurrentItem) mCurrentItem->setImageFilename(text);
    }
}

void ContentsHandler::endTitle(const String& text) {
    if (mCurrentItem) {
        mCurrentItem->getTitle().add(mCurrentLang, text);
    } else if (mCurrentScreen) {
        mCurrentScreen->getTitle().add(mCurrentLang, text);
    } else {
        mContents->getTitle().add(mCurrentLang, text);
    }
}

void ContentsHandler::endItems() {
    if (mItemsStack.empty()) return;
    // The end tag of the last sub-item has cleared the current item, so the owner of the list is
    // put back. A title that follows the sub-items of item A then still goes to A and not to the
    // menu.
    mCurrentItem = mItemsStack.back().owner;
    mItemsStack.pop_back();
}

// Turns the menu-wide feature "show-references" into a feature of each top-level reference link.
// This waits for the end of the document because the feature may stand before or after the items.
void ContentsHandler::endDocument() {
    common::XmlHandler::endDocument();
    if (!mContents) return;
    common::Features& features = mContents->getFeatures();
    static const String kLegacy(u"show-references");
    // The test is for presence, not for the value, so that a stored "false" is passed on to the
    // items too.
    if (!features.featureExists(kLegacy)) return;
    const bool show = features.hasFeature(kLegacy);
    for (const auto& item : mContents->getItems()) {
        // This overwrites a value that the item had of its own.
        if (item && item->isLinkToReference()) item->getFeatures().setBooleanValue(ContentsItem::FEATURE_SHOW_REFERENCE, show);
    }
    // With the old feature gone, a second pass over the same menu changes nothing, and settings
    // made on single items afterwards are kept.
    features.removeFeature(kLegacy);
}

} // namespace rizezivor
