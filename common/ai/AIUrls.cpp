#include "common/ai/AIUrls.h"

#include "common/utils/StringManager.h"
#include "kav/BuildSettings.h"

namespace common {

namespace hosts = ::kav::settings;

const String AIUrls::AERO_BASE_URL = String(hosts::kAiHostAeroApi) + u"/";
const String AIUrls::ANTHROPIC_BASE_URL = String(hosts::kAiHostAnthropicApi) + u"/v1/";
const String AIUrls::CHIPP_BASE_URL = String(hosts::kAiHostChippApp) + u"/api/v1/";
const String AIUrls::FIREWORKS_BASE_URL = String(hosts::kAiHostFireworksApi) + u"/inference/v1/";
const String AIUrls::GEMINI_BASE_URL = String(hosts::kAiHostGeminiApi) + u"/v1beta/openai/";
const String AIUrls::GLOO_BASE_URL = String(hosts::kAiHostGlooApi) + u"/";
const String AIUrls::GROQ_BASE_URL = String(hosts::kAiHostGroqApi) + u"/openai/v1/";
const String AIUrls::OPENAI_BASE_URL = String(hosts::kAiHostOpenaiApi) + u"/v1/";
const String AIUrls::TOGETHER_BASE_URL = String(hosts::kAiHostTogetherApi) + u"/v1/";
const String AIUrls::XAI_BASE_URL = String(hosts::kAiHostXaiApi) + u"/v1/";

const String AIUrls::AERO_WEBSITE = String(hosts::kAiHostAeroWeb) + u"/";
const String AIUrls::ANTHROPIC_CONSOLE_WEBSITE = String(hosts::kAiHostAnthropicConsole) + u"/";
const String AIUrls::ANTHROPIC_API_KEYS_WEBSITE = String(hosts::kAiHostAnthropicConsole) + u"/settings/keys";
const String AIUrls::ANTHROPIC_BILLING_WEBSITE = String(hosts::kAiHostAnthropicConsole) + u"/settings/plans";
const String AIUrls::ANTHROPIC_MODELS_WEBSITE = String(hosts::kAiHostAnthropicDocs) + u"/en/docs/about-claude/models";
const String AIUrls::CHIPP_WEBSITE = String(hosts::kAiHostChippWeb);
const String AIUrls::CHIPP_API_KEYS_WEBSITE = String(hosts::kAiHostChippApp) + u"/";
const String AIUrls::CHIPP_BILLING_WEBSITE = String(hosts::kAiHostChippApp) + u"/settings/billing";
const String AIUrls::CHIPP_MODELS_WEBSITE = String(hosts::kAiHostChippApp) + u"/";
const String AIUrls::FIREWORKS_WEBSITE = String(hosts::kAiHostFireworksWeb) + u"/";
const String AIUrls::FIREWORKS_API_KEYS_WEBSITE = String(hosts::kAiHostFireworksWeb) + u"/account/api-keys";
const String AIUrls::FIREWORKS_BILLING_WEBSITE = String(hosts::kAiHostFireworksWeb) + u"/account/billing";
const String AIUrls::FIREWORKS_MODELS_WEBSITE = String(hosts::kAiHostFireworksWeb) + u"/models";
const String AIUrls::GEMINI_WEBSITE = String(hosts::kAiHostGeminiWeb) + u"/";
const String AIUrls::GEMINI_API_KEYS_WEBSITE = String(hosts::kAiHostGeminiWeb) + u"/gemini-api/docs/api-key";
const String AIUrls::GEMINI_BILLING_WEBSITE = String(hosts::kAiHostGeminiWeb) + u"/gemini-api/docs/billing";
const String AIUrls::GEMINI_MODELS_WEBSITE = String(hosts::kAiHostGeminiWeb) + u"/gemini-api/docs/models/gemini";
const String AIUrls::GLOO_WEBSITE = String(hosts::kAiHostGlooStudio) + u"/";
const String AIUrls::GLOO_API_KEYS_WEBSITE = String(hosts::kAiHostGlooStudio) + u"/api-keys";
const String AIUrls::GLOO_BILLING_WEBSITE = String(hosts::kAiHostGlooStudio) + u"/billing";
const String AIUrls::GLOO_MODELS_WEBSITE = String(hosts::kAiHostGlooStudio) + u"/models";
const String AIUrls::GROQ_CONSOLE_WEBSITE = String(hosts::kAiHostGroqConsole) + u"/";
const String AIUrls::GROQ_API_KEYS_WEBSITE = String(hosts::kAiHostGroqConsole) + u"/keys";
const String AIUrls::GROQ_BILLING_WEBSITE = String(hosts::kAiHostGroqConsole) + u"/settings/billing";
const String AIUrls::GROQ_MODELS_WEBSITE = String(hosts::kAiHostGroqConsole) + u"/docs/models";
const String AIUrls::OPENAI_PLATFORM_WEBSITE = String(hosts::kAiHostOpenaiPlatform) + u"/";
const String AIUrls::OPENAI_API_KEYS_WEBSITE = String(hosts::kAiHostOpenaiPlatform) + u"/api-keys";
const String AIUrls::OPENAI_BILLING_WEBSITE = String(hosts::kAiHostOpenaiPlatform) + u"/account/billing";
const String AIUrls::OPENAI_MODELS_WEBSITE = String(hosts::kAiHostOpenaiPlatform) + u"/docs/models";
const String AIUrls::OPENAI_ASSISTANTS_WEBSITE = String(hosts::kAiHostOpenaiPlatform) + u"/assistants";
const String AIUrls::TOGETHER_WEBSITE = String(hosts::kAiHostTogetherWeb) + u"/";
const String AIUrls::TOGETHER_API_KEYS_WEBSITE = String(hosts::kAiHostTogetherWeb) + u"/settings/api-keys";
const String AIUrls::TOGETHER_BILLING_WEBSITE = String(hosts::kAiHostTogetherWeb) + u"/settings/billing";
const String AIUrls::TOGETHER_MODELS_WEBSITE = String(hosts::kAiHostTogetherWeb) + u"/models";
const String AIUrls::XAI_WEBSITE = String(hosts::kAiHostXaiWeb) + u"/api";
const String AIUrls::XAI_API_KEYS_WEBSITE = String(hosts::kAiHostXaiConsole) + u"/";
const String AIUrls::XAI_BILLING_WEBSITE = String(hosts::kAiHostXaiConsole) + u"/";
const String AIUrls::XAI_MODELS_WEBSITE = String(hosts::kAiHostXaiDocs) + u"/docs/models";

namespace {

String& fixedBaseOverride() {
    static String origin;
    return origin;
}

/// One service's addresses and string ids; a null page is an empty text.
struct ServiceRow {
    const String* base;
    const char16_t* apiHost;
    const String* site;
    const String* keys;
    const String* billing;
    const String* models;
    const char16_t* serviceInfoId;
    const char16_t* modelInfoId;
};

/// The rows in the order of AIProviderService; the custom service has none.
const ServiceRow* rowOf(const AIProviderService& service) {
    using U = AIUrls;
    static const ServiceRow kRows[] = {
        {&U::AERO_BASE_URL, hosts::kAiHostAeroApi, &U::AERO_WEBSITE, nullptr, nullptr, nullptr, nullptr, nullptr},
        {&U::ANTHROPIC_BASE_URL, hosts::kAiHostAnthropicApi, &U::ANTHROPIC_CONSOLE_WEBSITE,
         &U::ANTHROPIC_API_KEYS_WEBSITE, &U::ANTHROPIC_BILLING_WEBSITE, &U::ANTHROPIC_MODELS_WEBSITE,
         u"AI_Provider_Anthropic_Info", u"AI_Provider_Anthropic_Model_Info"},
        {&U::CHIPP_BASE_URL, hosts::kAiHostChippApp, &U::CHIPP_WEBSITE, &U::CHIPP_API_KEYS_WEBSITE,
         &U::CHIPP_BILLING_WEBSITE, &U::CHIPP_MODELS_WEBSITE, u"AI_Provider_Chipp_Info", nullptr},
        {&U::FIREWORKS_BASE_URL, hosts::kAiHostFireworksApi, &U::FIREWORKS_WEBSITE, &U::FIREWORKS_API_KEYS_WEBSITE,
         &U::FIREWORKS_BILLING_WEBSITE, &U::FIREWORKS_MODELS_WEBSITE, u"AI_Provider_Fireworks_AI_Info",
         u"AI_Provider_Fireworks_AI_Model_Info"},
        {&U::GEMINI_BASE_URL, hosts::kAiHostGeminiApi, &U::GEMINI_WEBSITE, &U::GEMINI_API_KEYS_WEBSITE,
         &U::GEMINI_BILLING_WEBSITE, &U::GEMINI_MODELS_WEBSITE, u"AI_Provider_Google_Gemini_Info",
         u"AI_Provider_Google_Gemini_Model_Info"},
        {&U::GLOO_BASE_URL, hosts::kAiHostGlooApi, &U::GLOO_WEBSITE, &U::GLOO_API_KEYS_WEBSITE,
         &U::GLOO_BILLING_WEBSITE, &U::GLOO_MODELS_WEBSITE, u"AI_Provider_Gloo_Info", u"AI_Provider_Gloo_Model_Info"},
        {&U::GROQ_BASE_URL, hosts::kAiHostGroqApi, &U::GROQ_CONSOLE_WEBSITE, &U::GROQ_API_KEYS_WEBSITE,
         &U::GROQ_BILLING_WEBSITE, &U::GROQ_MODELS_WEBSITE, u"AI_Provider_Groq_Info", u"AI_Provider_Groq_Model_Info"},
        {&U::OPENAI_BASE_URL, hosts::kAiHostOpenaiApi, &U::OPENAI_PLATFORM_WEBSITE, &U::OPENAI_API_KEYS_WEBSITE,
         &U::OPENAI_BILLING_WEBSITE, &U::OPENAI_MODELS_WEBSITE, u"AI_Provider_OpenAI_Info",
         u"AI_Provider_OpenAI_Model_Info"},
        {&U::TOGETHER_BASE_URL, hosts::kAiHostTogetherApi, &U::TOGETHER_WEBSITE, &U::TOGETHER_API_KEYS_WEBSITE,
         &U::TOGETHER_BILLING_WEBSITE, &U::TOGETHER_MODELS_WEBSITE, u"AI_Provider_Together_AI_Info",
         u"AI_Provider_Together_AI_Model_Info"},
        {&U::XAI_BASE_URL, hosts::kAiHostXaiApi, &U::XAI_WEBSITE, &U::XAI_API_KEYS_WEBSITE, &U::XAI_BILLING_WEBSITE,
         &U::XAI_MODELS_WEBSITE, u"AI_Provider_xAI_Info", u"AI_Provider_xAI_Model_Info"},
    };
    const int ordinal = service.ordinal();
    if (ordinal < 0 || ordinal >= static_cast<int>(std::size(kRows))) return nullptr;
    return &kRows[ordinal];
}

String pageOf(const AIUrls::Service& service, const String* ServiceRow::*page) {
    const ServiceRow* row = service ? rowOf(*service) : nullptr;
    return row && row->*page ? *(row->*page) : String(u"");
}

String infoOf(const AIUrls::Service& service, const char16_t* ServiceRow::*id) {
    if (service == AIProviderService::CUSTOM) {
        return id == &ServiceRow::serviceInfoId ? StringManager::INSTANCE.getString(String(u"AI_Provider_Custom_Provider_Info"))
                                                : String(u"");
    }
    const ServiceRow* row = service ? rowOf(*service) : nullptr;
    return row && row->*id ? StringManager::INSTANCE.getString(String(row->*id)) : String(u"");
}

} // namespace

String AIUrls::getFixedBaseUrl(const AIProviderService& service) {
    const ServiceRow* row = rowOf(service);
    if (!row) return String();
    if (fixedBaseOverride().isNull()) return *row->base;
    return fixedBaseOverride() + row->base->substring(String(row->apiHost).length());
}

String AIUrls::getBaseUrl(const AIProvider& provider) {
    const auto& service = provider.getProviderService();
    if (!service) return String();
    if (*service == AIProviderService::CUSTOM) {
        return provider.hasCustomBaseUrl() ? provider.getCustomBaseUrl() : String();
    }
    return getFixedBaseUrl(*service);
}

String AIUrls::getProviderWebsite(const Service& service) { return pageOf(service, &ServiceRow::site); }
String AIUrls::getApiKeysWebsite(const Service& service) { return pageOf(service, &ServiceRow::keys); }
String AIUrls::getBillingWebsite(const Service& service) { return pageOf(service, &ServiceRow::billing); }
String AIUrls::getModelsWebsite(const Service& service) { return pageOf(service, &ServiceRow::models); }

String AIUrls::getProviderServiceInfo(const Service& service) { return infoOf(service, &ServiceRow::serviceInfoId); }
String AIUrls::getProviderModelInfo(const Service& service) { return infoOf(service, &ServiceRow::modelInfoId); }

std::set<AIApiType> AIUrls::getAvailableApiTypes(const Service& service) {
    if (!service) return {};
    if (*service == AIProviderService::OPENAI) {
        return {AIApiType::CHAT_COMPLETIONS_API, AIApiType::RESPONSES_API, AIApiType::ASSISTANTS_API};
    }
    return {AIApiType::CHAT_COMPLETIONS_API};
}

void AIUrls::setFixedBaseOverride(const String& origin) { fixedBaseOverride() = origin; }

} // namespace common
