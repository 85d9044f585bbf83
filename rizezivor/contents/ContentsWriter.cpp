/*
 * Builds the contents XML line by line in the buffer inherited from XmlWriter. getContentsXml
 * drives the order: title, features, the full item definitions, then the screens, which refer to
 * items by id. The helpers take the indent level of their own outer element and write nested
 * elements deeper. They all append to the same buffer, so the order of calls is the order of
 * elements in the file.
 */
#include "rizezivor/contents/ContentsWriter.h"

#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/contents/Contents.h"

namespace rizezivor {

using common::String;

namespace {

// Plain escaping: a text that holds "&amp;" itself is written as "&amp;amp;" and reads back as
// it was (the encoding that keeps an "&amp;" would give back "&").
String attr(const char16_t* name, const String& value) {
    return u" " + String(name) + u"=\"" + common::StringUtils::escapeForXml(common::StringUtils::nullToEmpty(value)) + u"\"";
}

} // namespace

String ContentsWriter::getContentsXml() {
    // The buffer outlives a call, so without this a second call would append a second document to
    // the first.
    clear();
    addXmlDeclaration();
    addLine(0, String(u"<contents>"));
    if (mContents->hasTitle() || !mContents->getTitle().isEmpty()) {
        writeTexts(1, u"title", mContents->getTitle(), false);
        addBlankLine();
    }
    writeFeatures(1, mContents->getFeatures());
    addBlankLine();
    addLine(1, String(u"<contents-items>"));
    // The flag puts blank lines between items but not before the first one; null items do not
    // touch it, so they leave no stray gap.
    bool first = true;
    for (const auto& item : mContents->getItems()) {
        if (!item) continue;
        if (!first) addBlankLine();
        first = false;
        writeItem(2, *item);
    }
    addLine(1, String(u"</contents-items>"));
    addBlankLine();
    addLine(1, String(u"<contents-screens>"));
    first = true;
    for (const auto& screen : mContents->getScreens()) {
        if (!screen) continue;
        if (!first) addBlankLine();
        first = false;
        writeScreen(*screen);
    }
    addLine(1, String(u"</contents-screens>"));
    addLine(0, String(u"</contents>"));
    return getXmlAsString();
}

// Writes one element per translation. With skipBlank a blank text gives no element at all; without
// it a null or blank text still gives an element, so its language entry is kept.
void ContentsWriter::writeTexts(int level, const char16_t* tag, const common::Translations& texts, bool skipBlank) {
    for (const auto& entry : texts) {
        if (!entry || (skipBlank && common::StringUtils::isBlank(entry->getText()))) continue;
        const String name(tag);
        // A null language drops the lang attribute altogether, while an empty one is written as
        // lang="".
        const String lang = entry->getLanguage().isNull() ? String(u"") : attr(u"lang", entry->getLanguage());
        addLine(level, u"<" + name + lang + u">" + common::StringUtils::escapeForXml(common::StringUtils::nullToEmpty(entry->getText())) +
                           u"</" + name + u">");
    }
}

void ContentsWriter::writeFeatures(int level, const common::Features& features) {
    // Leaves before the blank line, so an empty set adds nothing to the output, not even an empty
    // features element.
    if (features.isEmpty()) return;
    addBlankLine();
    addLine(level, String(u"<features>"));
    for (const auto& feature : features) {
        addLine(level + 1, u"<feature" + attr(u"name", feature->getName()) + attr(u"value", feature->getValue()) + u"/>");
    }
    addLine(level, String(u"</features>"));
}

// Writes an item and, by recursion, its sub-items to any depth. The sub-items' wrapper takes one
// level and the sub-items the next: an item at level 2 has its wrapper at 3 and its sub-items at
// 4.
void ContentsWriter::writeItem(int level, ContentsItem& item) {
    String start = u"<contents-item" + attr(u"id", item.getId());
    // The default type is expressed by leaving the attribute out.
    if (!item.getItemType().isDefault()) start += attr(u"type", item.getItemType().getText());
    addLine(level, start + u">");
    writeTexts(level + 1, u"title", item.getTitle(), false);
    writeTexts(level + 2, u"subtitle", item.getSubtitle(), true);
    if (item.getAudio()) writeTexts(level + 1, u"audio", *item.getAudio(), false);
    if (item.hasImage()) {
        addLine(level + 1, u"<image-filename>" + common::StringUtils::escapeForXml(item.getImageFilename()) + u"</image-filename>");
    }
    // Headings get no link element; other items get one whatever their link type is.
    if (!item.isHeading()) writeLink(level + 1, item);
    writeTargetLayout(level + 1, item);
    if (item.hasFeatures()) writeFeatures(level + 1, item.getFeatures());
    if (item.hasSubItems()) {
        addLine(level + 1, String(u"<contents-items>"));
        for (const auto& subItem : item.getSubItems()) {
            if (subItem) writeItem(level + 2, *subItem);
        }
        addLine(level + 1, String(u"</contents-items>"));
    }
    addLine(level, String(u"</contents-item>"));
}

// The type is written every time, location and target just when the item has them.
void ContentsWriter::writeLink(int level, const ContentsItem& item) {
    String line = u"<link" + attr(u"type", item.getLinkType().getText());
    if (item.hasLinkLocation()) line += attr(u"location", item.getLinkLocation().getText());
    if (item.hasLinkTarget()) line += attr(u"target", item.getLinkTarget());
    addLine(level, line + u" />");
}

void ContentsWriter::writeTargetLayout(int level, const ContentsItem& item) {
    if (!item.hasTargetLayout()) return;
    const LayoutConfig& layout = *item.getTargetLayout();
    addLine(level, u"<layout" + attr(u"mode", layout.getLayoutMode().getText()) + u">");
    for (const auto& collection : layout.getItems()) {
        String line = u"<layout-collection" + attr(u"id", collection->getBookCollectionId());
        // The type with ordinal 0 is left out, in the same way as the default item type above.
        if (collection->getType().ordinal() != 0) line += attr(u"type", collection->getType().getText());
        addLine(level + 1, line + u"/>");
    }
    addLine(level, String(u"</layout>"));
}

void ContentsWriter::writeScreen(ContentsScreen& screen) {
    addLine(2, u"<contents-screen" + attr(u"id", screen.getId()) + u">");
    writeTexts(3, u"title", screen.getTitle(), false);
    writeFeatures(3, screen.getFeatures());
    addLine(3, String(u"<items>"));
    for (const auto& item : screen.getItems()) {
        // A screen lists ids alone. The item's content comes from the contents-items section, so
        // an item that is on a screen but not in the menu's item list would leave an id with no
        // definition.
        if (item) addLine(4, u"<item" + attr(u"id", item->getId()) + u" />");
    }
    addLine(3, String(u"</items>"));
    addLine(2, String(u"</contents-screen>"));
}

} // namespace rizezivor
