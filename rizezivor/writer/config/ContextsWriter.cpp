#include "rizezivor/writer/config/ConfigSections.h"

#include "common/features/Features.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultFeatures.h"

namespace rizezivor {

namespace {

void writeSyncChanges(RizezivorConfigWriter& writer) {
    writer.writeChanges(1, writer.getConfig().getSyncChanges(), common::String(u"sync"));
}

void writeBookColors(RizezivorConfigWriter& writer) { writer.writeColors(writer.getConfig().getBookColorDefs()); }

} // namespace

std::shared_ptr<common::Features> RizezivorConfigWriter::getDefaultFeatures() {
    return std::shared_ptr<common::Features>(DefaultFeatures::getDefaultFeatures(getConfig().getProgram()));
}

void registerContextsSections(RizezivorConfigWriter::Registry& registry) {
    // The scripture configuration's own change rules and book colours, in the scripture
    // section's order (after the YouVersion settings, around the custom markers).
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + 2, writeSyncChanges);
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + 4, writeBookColors);
}

} // namespace rizezivor
