#include "rizezivor/writer/config/ConfigSections.h"

#include "common/writer/config/EscapedXml.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <algorithm>

namespace rizezivor {

using common::String;
using common::escapedxml::attribute;
using common::StringUtils;

namespace {

String appKeyLine(const String& key, bool encrypted) {
    return String(encrypted ? u"<app-key encrypted=\"true\">" : u"<app-key>") +
           RizezivorConfigWriter::encodeForXml(key) + u"</app-key>";
}

void writeLibraryYouVersionConfig(RizezivorConfigWriter& writer) { writer.writeYouVersionConfig(); }
void writeLibraryCustomMarkers(RizezivorConfigWriter& writer) { writer.writeCustomMarkers(); }

} // namespace

void RizezivorConfigWriter::writeCustomMarkers() {
    const Markers& markers = getConfig().getMarkers();
    if (!markers.hasCustomMarker()) return;
    std::vector<std::shared_ptr<Marker>> custom;
    for (const auto& marker : markers.values()) {
        if (marker->isCustom()) custom.push_back(marker);
    }
    // The table has no order of its own: by name, so that the same table gives the same file.
    std::sort(custom.begin(), custom.end(), [](const auto& a, const auto& b) { return a->getMarker() < b->getMarker(); });
    addBlankLine();
    addLine(1, u"<markers>");
    for (const auto& marker : custom) {
        // A marker without a style type is written as "none", which reads back as no style.
        String type = marker->getStyleType() ? marker->getStyleType()->getText() : String(u"none");
        addLine(2, u"<marker" + attribute(u"name", marker->getMarker()) + attribute(u"type", type) + u"/>");
    }
    addLine(1, u"</markers>");
}

void RizezivorConfigWriter::writeYouVersionConfig() {
    const YouVersionConfig* config = getLibrary()->findYouVersionConfig();
    if (!config) return;
    const bool hasPlain = config->hasAppKey();
    const bool hasEncrypted = StringUtils::isNotBlank(config->getAppKeyEncrypted());
    if (!hasPlain && !hasEncrypted && config->getFeatures().isEmpty()) return;
    addBlankLine();
    addLine(1, u"<youversion>");
    // A key goes out in clear only when it came in clear: the builder keeps the enciphered
    // form when there is one, the app takes the clear key when there is one, and a key that
    // exists only enciphered stays enciphered in either form.
    const bool writeEncrypted = hasEncrypted && (isForTomewright() || !hasPlain);
    if (writeEncrypted) {
        addLine(2, appKeyLine(config->getAppKeyEncrypted(), true));
    } else if (hasPlain) {
        addLine(2, appKeyLine(config->getAppKey(), false));
    }
    writeFeatures(3, config->getFeatures(), String(u"youversion"));
    addLine(1, u"</youversion>");
}

void registerMarkersSections(RizezivorConfigWriter::Registry& registry) {
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + 1, writeLibraryYouVersionConfig);
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + 3, writeLibraryCustomMarkers);
}

} // namespace rizezivor
