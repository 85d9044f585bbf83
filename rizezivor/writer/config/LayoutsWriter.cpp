/*
 * Writes two neighbouring sections of the scripture step: the layouts with their collections, and
 * the tab types that books and tabs refer to by id. The registry runs each through a small
 * function that calls the writer's method. Each method decides for itself whether its section
 * appears, so registering it does not mean that anything is written.
 */
#include "rizezivor/writer/config/ConfigSections.h"

#include "common/appdef/IconTextLayout.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItem.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/config/TabTypes.h"

namespace rizezivor {

using common::String;

namespace {

// Positions of the layouts and the tab types among the scripture sections.
constexpr int kLayoutsRank = 12;
// One above the layouts, so the tab types follow them directly.
constexpr int kTabTypesRank = 13;

void writeLayoutsSection(RizezivorConfigWriter& writer) { writer.writeLayoutsConfig(); }
// Tab types take their level from the caller, and a section of the main document stands at level
// 1.
void writeTabTypesSection(RizezivorConfigWriter& writer) { writer.writeTabTypes(1); }

} // namespace

void registerLayoutsSections(RizezivorConfigWriter::Registry& registry) {
    // The rank is added to the step times 100, so it must stay below 100; a rank of 100 would land
    // in the next step's range.
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + kLayoutsRank, writeLayoutsSection)
        .add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + kTabTypesRank, writeTabTypesSection);
}

// Collection ids come from outside (a book-collection file, the builder) and are escaped like
// every other value, so that no id can break the next reading.
void RizezivorConfigWriter::writeLayoutsConfig() {
    const Config& config = getConfig();
    // Other configurations get no layouts element at all, not an empty one.
    if (!config.isQelmo()) return;
    const LayoutsConfig& layouts = config.getLayoutsConfig();
    addBlankLine();
    addLine(1, u"<layouts default=\"" + layouts.getDefaultLayoutMode().getText() + u"\">");
    for (const auto& layout : layouts) {
        // A disabled layout is written too, with its collections and features, so switching it off
        // does not lose its settings.
        addLine(2, u"<layout mode=\"" + layout->getLayoutMode().getText() + u"\" enabled=\"" +
                       booleanToString(layout->isEnabled()) + u"\">");
        for (const auto& item : layout->getItems()) {
            String line = u"<layout-collection id=\"" + encodeForXml(item->getBookCollectionId()) + u"\"";
            // MAIN is the implied type: an item without the attribute is a main one.
            if (item->getType() != LayoutItemType::MAIN) line += u" type=\"" + item->getType().getText() + u"\"";
            addLine(3, line + u"/>");
        }
        writeFeatures(3, layout->getFeatures(), u"layout");
        addLine(2, u"</layout>");
    }
    addLine(1, u"</layouts>");
}

void RizezivorConfigWriter::writeTabTypes(int level) {
    const TabTypes& tabTypes = getConfig().getTabTypes();
    // The builder form leaves out an unchanged default set, while the app form spells it out. An
    // empty set is left out of both.
    if (tabTypes.isEmpty() || (isForTomewright() && tabTypes.isDefault())) return;
    addBlankLine();
    addLine(level, u"<tab-types>");
    bool first = true;
    for (const auto& tabType : tabTypes) {
        if (!first) addBlankLine();
        first = false;
        String start = u"<tab-type id=\"" + encodeForXml(tabType->getId()) + u"\" style=\"" +
                       tabType->getStyle().getText() + u"\"";
        // The layout is written for the BOTH style alone; for another style a layout set on the
        // tab type does not reach the file.
        if (tabType->getStyle() == TabStyle::BOTH) start += u" layout=\"" + tabType->getLayout().getText() + u"\"";
        addLine(level + 1, start + u">");
        addLine(level + 2, u"<tab-name>");
        writeTranslations(level + 3, tabType->getName());
        addLine(level + 2, u"</tab-name>");
        writeImageCollection(level + 2, tabType->getImages());
        addLine(level + 1, u"</tab-type>");
    }
    addLine(level, u"</tab-types>");
}

} // namespace rizezivor
