#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/appdef/Keys.h"
#include "common/appdef/Values.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "common/writer/config/EscapedXml.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace common {

namespace {

using escapedxml::attribute;

void writeMainFeatures(ConfigWriter& writer) {
    writer.writeFeatures(1, writer.getAppConfig().getFeatures(), writer.getDefaultFeatures(), u"main");
}

void writeAppTraits(ConfigWriter& writer) { writer.writeTraits(1, writer.getAppConfig().getTraits()); }

void writeKeysSection(ConfigWriter& writer) { writer.writeKeys(); }

/// Whether the feature stays out of the file because the defaults already give it.
bool isLeftOut(const ConfigWriter& writer, const Feature& feature, const Features& defaults) {
    if (defaults.featureExists(feature.getName())) {
        return defaults.getValue(feature.getName()) == feature.getValue();
    }
    auto program = writer.getAppConfig().getProgram();
    return program && *program == TomewrightProgram::TOLVE;
}

} // namespace

void registerFeaturesSections(ConfigWriter::Registry& registry) {
    registry.add(16 * 100 + 10, writeMainFeatures);
    registry.add(20 * 100 + 10, writeAppTraits);
    registry.add(24 * 100 + 90, writeKeysSection);
}

void ConfigWriter::writeFeatures(int level, const Features& features, const String& type) {
    writeFeatures(level, features, nullptr, type);
}

void ConfigWriter::writeFeatures(int level, const Features& features, const std::shared_ptr<Features>& defaults,
                                 const String& type) {
    if (features.isEmpty()) return;
    const String tag = getTag(ConfigTag::FEATURE);
    StringList lines;
    for (int i = 0; i < features.size(); ++i) {
        std::shared_ptr<Feature> feature = features.get(i);
        if (mCallback) feature = mCallback->beforeWriteFeature(feature, mIsForApp);
        if (!feature) continue;
        if (!mIsForPWA && defaults && isLeftOut(*this, *feature, *defaults)) continue;
        lines.push_back(getFeatureLine(tag, *feature));
    }
    if (lines.empty()) return;
    addLine(level, StringUtils::isNotBlank(type) ? u"<features" + attribute(u"type", type) + u">" : String(u"<features>"));
    for (const String& line : lines) addLine(level + 1, line);
    addLine(level, u"</features>");
}

String ConfigWriter::getFeatureLine(const String& tag, const Feature& feature) const {
    const String& value = feature.getValue();
    if (hasLineBreak(value)) {
        return u"<" + tag + attribute(u"name", feature.getName()) + u">" + encodeForXml(value) + closeTag(tag);
    }
    return u"<" + tag + attribute(u"name", feature.getName()) + attribute(u"value", value) + u"/>";
}

bool ConfigWriter::hasLineBreak(const String& text) {
    return !text.isNull() && (text.contains(u'\n') || text.contains(u'\r'));
}

void ConfigWriter::writeTraits(int level, const Values& traits) {
    if (traits.isEmpty()) return;
    addBlankLine();
    addLine(level, u"<traits>");
    // Sorted by name: the map's own order depends on its history, and the same traits must
    // give the same file.
    std::vector<std::pair<String, String>> sorted(traits.begin(), traits.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, value] : sorted) {
        addLine(level + 1, u"<trait" + attribute(u"name", name) + attribute(u"value", value) + u"/>");
    }
    addLine(level, u"</traits>");
}

void ConfigWriter::writeKeys() {
    StringList& appKeys = mApp->getKeys();
    const bool ownKeys = mKeys && !mKeys->empty();
    if (!ownKeys && appKeys.empty()) return;
    addBlankLine();
    addLine(1, u"<keys>");
    if (ownKeys) {
        for (const String& key : *mKeys) {
            if (mIsForApp && !mObfuscated && key == Keys::PWA_DEVELOPER) continue;
            addLine(2, u"<key>" + encodeForXml(key) + u"</key>");
        }
    }
    for (const String& key : appKeys) addLine(2, u"<key>" + encodeForXml(key) + u"</key>");
    addLine(1, u"</keys>");
}

} // namespace common
