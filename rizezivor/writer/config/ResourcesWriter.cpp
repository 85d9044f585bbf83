#include "rizezivor/writer/config/ConfigSections.h"

#include "common/writer/config/EscapedXml.h"

#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"

namespace rizezivor {

using common::String;
using common::escapedxml::attribute;

namespace {

void writeResourceCollection(RizezivorConfigWriter& writer, const ResourceCollection& collection) {
    // Id, language and code are escaped too, so that any value reads back as it was.
    String start = u"<resource-collection" + attribute(u"id", collection.getId());
    if (collection.hasLanguage()) start += attribute(u"lang", collection.getLanguage());
    if (collection.hasCollectionCode()) start += attribute(u"code", collection.getCollectionCode());
    writer.addLine(2, start + u">");
    if (collection.hasTitle()) {
        writer.addLine(3, u"<title>" + RizezivorConfigWriter::encodeForXml(collection.getTitle()) + u"</title>");
    }
    writer.addLine(3, u"<filename>" + RizezivorConfigWriter::encodeForXml(collection.getFilename()) + u"</filename>");
    if (const auto* features = collection.findFeatures()) writer.writeFeatures(3, *features, String(u"resource"));
    if (const auto* styles = collection.findStyles()) writer.writeStyles(3, *styles);
    writer.addLine(2, u"</resource-collection>");
}

void writeLibraryResources(RizezivorConfigWriter& writer) { writer.writeResources(); }

} // namespace

void RizezivorConfigWriter::writeResources() {
    auto library = getLibrary();
    if (!library->hasResourceCollections()) return;
    const ResourceCollections& collections = *library->findResourceCollections();
    addBlankLine();
    addLine(1, u"<resource-collections>");
    for (const auto& collection : collections) writeResourceCollection(*this, *collection);
    if (const auto* features = collections.findFeatures()) writeFeatures(2, *features, String(u"resources"));
    addLine(1, u"</resource-collections>");
}

void RizezivorConfigWriter::writeResourceConfig(int level, const ResourceConfig& config) {
    if (config.isEmpty()) return;
    addBlankLine();
    addLine(level, u"<resource-config>");
    for (const auto& setting : config.getCollectionConfigList()) {
        addLine(level + 1, u"<resource-collection-config" + attribute(u"id", setting->getId()) +
                               attribute(u"available", booleanToString(setting->isAvailable())) +
                               attribute(u"display", booleanToString(setting->isDisplayed())) + u"/>");
    }
    addLine(level, u"</resource-config>");
}

void registerResourcesSections(RizezivorConfigWriter::Registry& registry) {
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + 11, writeLibraryResources);
}

} // namespace rizezivor
