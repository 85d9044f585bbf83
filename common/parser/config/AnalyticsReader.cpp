// Reading of the analytics providers, the deep-linking settings and the Firebase web API key.
//
// Keys and identifiers of outside services are read as they stand; none of their values is
// ever put into a problem text.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/Analytics.h"
#include "common/config/AnalyticsProvider.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/services/FirebaseConfig.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

/// A missing `enabled` keeps the flag: a second `analytics` element does not switch it off.
void startAnalytics(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String enabled = attributes.getValue(u"enabled");
    if (!enabled.isNull()) {
        handler.getAppConfig()->getAnalytics().setEnabled(StringUtils::getBooleanFromString(enabled, false));
    }
}

void startAnalyticsProvider(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.handleAnalyticsProviderStartElement(attributes);
}

bool endAnalyticsProvider(ConfigHandler& handler, const String&) {
    handler.setCurrentAnalyticsProvider(nullptr);
    return true;
}

void startAnalyticsParameter(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String name = attributes.getValue(u"name");
    const String value = attributes.getValue(u"value");
    const auto& provider = handler.getCurrentAnalyticsProvider();
    if (!provider || StringUtils::isBlank(name) || StringUtils::isBlank(value)) return;
    provider->getParameters()[name] = value;
}

void startDeepLinking(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.getAppConfig()->getDeepLinking().setEnabled(
        StringUtils::getBooleanFromString(attributes.getValue(u"enabled"), false));
}

/// One accepted address format; a missing type is "none", an unknown one is reported and
/// leaves the format without a type.
void startUri(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String typeText = attributes.getValue(u"type");
    const String value = attributes.getValue(u"value");
    if (value.isNull()) {
        handler.reportProblem(u"Deep-linking uri without a value");
        return;
    }
    std::optional<UriFormatType> type = UriFormatType::NONE;
    if (!typeText.isNull()) {
        type = UriFormatType::fromString(typeText);
        if (!type) handler.reportProblem(u"Unknown uri type \"" + typeText + u"\"");
    }
    handler.getAppConfig()->getDeepLinking().getUriFormats().add(value, type);
}

void startBranch(ConfigHandler& handler, const XmlAttributes& attributes) {
    DeepLinking& deepLinking = handler.getAppConfig()->getDeepLinking();
    deepLinking.setUsingBranch(StringUtils::getBooleanFromString(attributes.getValue(u"enabled"), false));
    deepLinking.setBranchKey(attributes.getValue(u"key"));
}

/// The Firebase web API key. Only an `api-key` directly inside `firebase` is taken: the AI
/// providers' keys use the same element name and must not replace it.
bool endApiKey(ConfigHandler& handler, const String& text) {
    if (handler.getParentTag() != u"firebase") return false;
    handler.getAppConfig()->getFirebaseConfig().setWebApiKey(text);
    return true;
}

/// The digest service needs its upload target; the builder keeps the file as it was written.
void initVozoParameters(ConfigHandler& handler) {
    if (handler.getAppDefinition()->isTomewright()) return;
    for (const auto& provider : handler.getAppConfig()->getAnalytics().getProviders()) {
        if (provider->getType() == AnalyticsProviderType::VOZO_DIGEST) provider->initParametersForVozoIfNotAlready();
    }
}

} // namespace

void registerAnalyticsElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::ANALYTICS, startAnalytics)
        .onStart(ConfigTag::ANALYTICS_PROVIDER, startAnalyticsProvider)
        .onEnd(ConfigTag::ANALYTICS_PROVIDER, endAnalyticsProvider)
        .onStart(ConfigTag::ANALYTICS_PARAMETER, startAnalyticsParameter)
        .onStart(ConfigTag::DEEP_LINKING, startDeepLinking)
        .onStart(ConfigTag::URI, startUri)
        .onStart(ConfigTag::BRANCH, startBranch)
        .onChain(u"api-key", endApiKey)
        .atEnd(2, initVozoParameters);
}

// A provider keeps the id generated for it unless the file gives a non-blank one: with the
// generated id it is written back and read again under the same id, so references to it by
// id survive a round trip.
void ConfigHandler::handleAnalyticsProviderStartElement(const XmlAttributes& attributes) {
    const String id = attributes.getValue(u"id");
    const String typeText = attributes.getValue(u"type");
    const String name = attributes.getValue(u"name");
    if (StringUtils::isBlank(typeText)) return;
    const auto type = AnalyticsProviderType::fromString(typeText);
    if (!type) {
        reportProblem(u"Unknown analytics provider type \"" + typeText + u"\"");
        return;
    }
    mCurrentAnalyticsProvider = mAppConfig->getAnalytics().getProviders().add(type);
    mCurrentAnalyticsProvider->setName(name);
    if (StringUtils::isNotBlank(id)) mCurrentAnalyticsProvider->setId(id);
}

} // namespace common
