#include "common/ai/AIUrls.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

String& fixedBaseOverride() {
    static String origin;
    return origin;
}

struct Base {
    const char16_t* origin;
    const char16_t* path;
};

/// The services' API hosts and base paths, in the order of AIProviderService.
Base baseOf(const AIProviderService& service) {
    static constexpr Base kBases[] = {
        {u"https://api.aero.bible", u""},
        {u"https://api.anthropic.com", u"v1/"},
        {u"https://app.chipp.ai", u"api/v1/"},
        {u"https://api.fireworks.ai", u"inference/v1/"},
        {u"https://generativelanguage.googleapis.com", u"v1beta/openai/"},
        {u"https://platform.ai.gloo.com", u""},
        {u"https://api.groq.com", u"openai/v1/"},
        {u"https://api.openai.com", u"v1/"},
        {u"https://api.together.xyz", u"v1/"},
        {u"https://api.x.ai", u"v1/"},
    };
    const int ordinal = service.ordinal();
    if (ordinal < 0 || ordinal >= static_cast<int>(std::size(kBases))) return {u"", u""};
    return kBases[ordinal];
}

} // namespace

String AIUrls::getFixedBaseUrl(const AIProviderService& service) {
    if (service == AIProviderService::CUSTOM) return String();
    const Base base = baseOf(service);
    const String origin = fixedBaseOverride().isNull() ? String(base.origin) : fixedBaseOverride();
    return origin + u"/" + base.path;
}

String AIUrls::getBaseUrl(const AIProvider& provider) {
    const auto& service = provider.getProviderService();
    if (!service) return String();
    if (*service == AIProviderService::CUSTOM) {
        return provider.hasCustomBaseUrl() ? provider.getCustomBaseUrl() : String();
    }
    return getFixedBaseUrl(*service);
}

void AIUrls::setFixedBaseOverride(const String& origin) { fixedBaseOverride() = origin; }

} // namespace common
