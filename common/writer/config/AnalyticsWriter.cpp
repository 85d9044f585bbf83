// Writing of the analytics providers, the deep-linking settings and the Firebase settings.
//
// Every value is escaped: ids, names, parameters and keys come from outside and a quote or
// "<" in one would otherwise break the whole file.

#include "common/writer/config/ConfigSections.h"
#include "common/writer/config/EscapedXml.h"

#include "common/appdef/AppConfig.h"
#include "common/config/Analytics.h"
#include "common/config/AnalyticsProvider.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/services/FirebaseConfig.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <vector>

namespace common {

namespace {

void writeAnalyticsSection(ConfigWriter& writer) { writer.writeAnalytics(); }
void writeDeepLinkingSection(ConfigWriter& writer) { writer.writeDeepLinking(); }
void writeFirebaseSection(ConfigWriter& writer) { writer.writeFirebaseConfig(); }

/// The parameters sorted by name: the map has no order of its own, and a fixed one makes the
/// same settings give the same file.
std::vector<std::pair<String, String>> sortedParameters(const AnalyticsProvider::Parameters& parameters) {
    std::vector<std::pair<String, String>> sorted(parameters.begin(), parameters.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return sorted;
}

String blankAsEmpty(const String& text) { return StringUtils::isBlank(text) ? String(u"") : text; }

} // namespace

void registerAnalyticsSections(ConfigWriter::Registry& registry) {
    registry.add(12 * 100 + 20, writeAnalyticsSection);
    registry.add(14 * 100 + 60, writeDeepLinkingSection);
    registry.add(16 * 100 + 30, writeFirebaseSection);
}

// A provider without a name (or, added in code, without an id) is written without that
// attribute, so that it reads back the same.
void ConfigWriter::writeAnalytics() {
    const Analytics& analytics = getAppConfig().getAnalytics();
    if (!analytics.hasProviders()) return;
    addBlankLine();
    addLine(1, u"<analytics" + escapedxml::attribute(u"enabled", booleanToString(analytics.isEnabled())) + u">");
    for (const auto& provider : analytics.getProviders()) {
        String start(u"<analytics-provider");
        if (!provider->getId().isNull()) start += escapedxml::attribute(u"id", provider->getId());
        if (!provider->getName().isNull()) start += escapedxml::attribute(u"name", provider->getName());
        const auto& type = provider->getType();
        start += escapedxml::attribute(u"type", type ? type->getText() : String(u""));
        addLine(2, start + u">");
        for (const auto& [name, value] : sortedParameters(provider->getParameters())) {
            addLine(3, u"<analytics-parameter" + escapedxml::attribute(u"name", blankAsEmpty(name)) +
                           escapedxml::attribute(u"value", blankAsEmpty(value)) + u"/>");
        }
        addLine(2, u"</analytics-provider>");
    }
    addLine(1, u"</analytics>");
}

// A format whose type the file did not name correctly is written as "none", which is what
// it reads back as.
void ConfigWriter::writeDeepLinking() {
    const DeepLinking& deepLinking = getAppConfig().getDeepLinking();
    if (isForApp() && !deepLinking.isEnabled()) return;
    addBlankLine();
    addLine(1, u"<deep-linking" + escapedxml::attribute(u"enabled", booleanToString(deepLinking.isEnabled())) + u">");
    for (const auto& format : deepLinking.getUriFormats()) {
        const auto& type = format->getType();
        addLine(2, u"<uri" + escapedxml::attribute(u"type", (type ? *type : UriFormatType::NONE).getText()) +
                       escapedxml::attribute(u"value", format->getUri()) + u"/>");
    }
    if (deepLinking.isUsingBranch() || deepLinking.hasBranchKey()) {
        String branch = u"<branch" + escapedxml::attribute(u"enabled", booleanToString(deepLinking.isUsingBranch()));
        if (deepLinking.hasBranchKey()) branch += escapedxml::attribute(u"key", deepLinking.getBranchKey());
        addLine(2, branch + u"/>");
    }
    addLine(1, u"</deep-linking>");
}

void ConfigWriter::writeFirebaseConfig() {
    const FirebaseConfig& firebase = getAppConfig().getFirebaseConfig();
    addBlankLine();
    addLine(1, u"<firebase>");
    writeFeatures(2, firebase.getFeatures(), u"firebase");
    if (firebase.hasWebApiKey()) addLine(2, u"<api-key>" + encodeForXml(firebase.getWebApiKey()) + u"</api-key>");
    addLine(1, u"</firebase>");
}

} // namespace common
