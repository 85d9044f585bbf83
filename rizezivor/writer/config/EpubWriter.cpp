#include "rizezivor/writer/config/ConfigSections.h"

#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/EpubSettings.h"

namespace rizezivor {

using common::String;

void registerEpubSections(RizezivorConfigWriter::Registry& registry) {
    // Seventh section of the scripture step: after the text-on-image pictures.
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + 7,
                 [](RizezivorConfigWriter& writer) { writer.writeEpubFeatures(); });
}

void RizezivorConfigWriter::writeEpubSettings(int level, const EpubSettings& settings) {
    if (common::StringUtils::isBlank(settings.getCoverImageFilename())) return;
    addBlankLine();
    addLine(level, u"<epub>");
    addLine(level + 1, u"<cover-filename>" + encodeForXml(settings.getCoverImageFilename()) + u"</cover-filename>");
    addLine(level, u"</epub>");
}

/// The app never exports EPUB books, so only the builder form keeps these features.
void RizezivorConfigWriter::writeEpubFeatures() {
    if (!isForTomewright()) return;
    addBlankLine();
    writeFeatures(1, getConfig().getEpubFeatures(), u"epub");
}

} // namespace rizezivor
