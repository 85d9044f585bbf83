#pragma once

#include "common/ai/AIApiType.h"
#include "common/ai/AIProvider.h"
#include "common/text/String.h"

#include <optional>
#include <set>

namespace common {

/// What is known in advance of each AI service: the base address of its API, the web pages
/// where a person signs in, makes keys, pays and reads about models, the interface strings
/// that describe it, and the API forms it offers. The hosts are settings of the build; only
/// the paths are fixed here. No real service can be reached from the tests: they replace the
/// fixed API hosts with the address of a stand-in (setFixedBaseOverride).
class AIUrls {
public:
    using Service = std::optional<AIProviderService>;

    // API base addresses, each ending in "/" so that a request path follows directly.
    static const String AERO_BASE_URL, ANTHROPIC_BASE_URL, CHIPP_BASE_URL, FIREWORKS_BASE_URL, GEMINI_BASE_URL,
        GLOO_BASE_URL, GROQ_BASE_URL, OPENAI_BASE_URL, TOGETHER_BASE_URL, XAI_BASE_URL;
    // Web pages of the services.
    static const String AERO_WEBSITE;
    static const String ANTHROPIC_CONSOLE_WEBSITE, ANTHROPIC_API_KEYS_WEBSITE, ANTHROPIC_BILLING_WEBSITE,
        ANTHROPIC_MODELS_WEBSITE;
    static const String CHIPP_WEBSITE, CHIPP_API_KEYS_WEBSITE, CHIPP_BILLING_WEBSITE, CHIPP_MODELS_WEBSITE;
    static const String FIREWORKS_WEBSITE, FIREWORKS_API_KEYS_WEBSITE, FIREWORKS_BILLING_WEBSITE,
        FIREWORKS_MODELS_WEBSITE;
    static const String GEMINI_WEBSITE, GEMINI_API_KEYS_WEBSITE, GEMINI_BILLING_WEBSITE, GEMINI_MODELS_WEBSITE;
    static const String GLOO_WEBSITE, GLOO_API_KEYS_WEBSITE, GLOO_BILLING_WEBSITE, GLOO_MODELS_WEBSITE;
    static const String GROQ_CONSOLE_WEBSITE, GROQ_API_KEYS_WEBSITE, GROQ_BILLING_WEBSITE, GROQ_MODELS_WEBSITE;
    static const String OPENAI_PLATFORM_WEBSITE, OPENAI_API_KEYS_WEBSITE, OPENAI_BILLING_WEBSITE,
        OPENAI_MODELS_WEBSITE, OPENAI_ASSISTANTS_WEBSITE;
    static const String TOGETHER_WEBSITE, TOGETHER_API_KEYS_WEBSITE, TOGETHER_BILLING_WEBSITE,
        TOGETHER_MODELS_WEBSITE;
    static const String XAI_WEBSITE, XAI_API_KEYS_WEBSITE, XAI_BILLING_WEBSITE, XAI_MODELS_WEBSITE;

    /// The base of the provider's service; the provider's custom base address, unchanged, for
    /// the custom service (null when not set); null for a provider without a service.
    static String getBaseUrl(const AIProvider& provider);
    /// The fixed base of a service other than the custom one (null for the custom one).
    static String getFixedBaseUrl(const AIProviderService& service);

    // The service's pages; an empty text for a service without that page and for no service.
    static String getProviderWebsite(const Service& service);
    static String getSignInWebsite(const Service& service) { return getProviderWebsite(service); }
    static String getApiKeysWebsite(const Service& service);
    static String getBillingWebsite(const Service& service);
    static String getModelsWebsite(const Service& service);

    /// The interface strings that describe the service and its models, in the current
    /// interface language: empty for a service without an id, the id itself when the
    /// interface strings hold no text for it.
    static String getProviderServiceInfo(const Service& service);
    static String getProviderModelInfo(const Service& service);

    /// The API forms the service offers; none for no service.
    static std::set<AIApiType> getAvailableApiTypes(const Service& service);

    /// Tests only: every fixed API host becomes this address (null restores the built hosts).
    /// Not thread-safe: set it before any request starts.
    static void setFixedBaseOverride(const String& origin);
};

} // namespace common
