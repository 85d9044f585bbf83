#include "common/ai/AIProvider.h"
#include "common/ai/AIProviders.h"
#include "common/ai/AIUrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::AIAuthHeaderType;
using common::AIProvider;
using common::AIProviders;
using common::AIProviderService;
using common::AuthenticationMethod;
using common::String;

namespace {

std::string headersOf(const AIProvider& provider) {
    std::string text;
    for (const auto& [name, value] : provider.getAuthHeaders(String(u"K"))) text += name.toUtf8() + "=" + value.toUtf8() + ";";
    return text;
}

} // namespace

TEST(AIProviderTest, KeyHeaders) {
    struct Case {
        const char16_t* feature;  // null: no feature
        std::string headers;
    };
    const std::vector<Case> cases = {
        {nullptr, "Authorization=Bearer K;"}, {u"authorization-bearer", "Authorization=Bearer K;"},
        {u"api-key", "api-key=K;"},          {u"x-api-key", "x-api-key=K;"},
        {u"none", ""},                        {u"Bearer", ""},
    };
    for (const auto& c : cases) {
        AIProvider provider(AIProviderService::GROQ);
        if (c.feature) provider.getFeatures().setValue(AIProvider::FEATURE_AUTH_HEADER_TYPE, String(c.feature));
        EXPECT_EQ(headersOf(provider), c.headers) << (c.feature ? String(c.feature).toUtf8() : "none");
    }
    AIProvider set(AIProviderService::OPENAI);
    set.setAuthHeaderType(AIAuthHeaderType::X_API_KEY);
    EXPECT_EQ(headersOf(set), "x-api-key=K;");
}

TEST(AIProviderTest, AuthenticationAndTemperature) {
    AIProvider gloo(AIProviderService::GLOO);
    EXPECT_EQ(gloo.getAuthenticationMethod(), AuthenticationMethod::API_KEY);
    gloo.setClientId(String(u"id"));
    gloo.setClientSecret(String(u"secret"));
    EXPECT_EQ(gloo.getAuthenticationMethod(), AuthenticationMethod::OAUTH_CLIENT_CREDENTIALS);
    gloo.getFeatures().setValue(AIProvider::FEATURE_AUTHENTICATION_METHOD, String(u"unknown"));
    EXPECT_EQ(gloo.getAuthenticationMethod(), AuthenticationMethod::API_KEY);
    AIProvider openai(AIProviderService::OPENAI);
    openai.setClientId(String(u"id"));
    openai.setClientSecret(String(u"secret"));
    openai.setAuthenticationMethod(AuthenticationMethod::OAUTH_CLIENT_CREDENTIALS);
    EXPECT_EQ(openai.getAuthenticationMethod(), AuthenticationMethod::API_KEY) << "only one service exchanges tokens";

    struct Case {
        std::optional<AIProviderService> service;
        const char16_t* model;
        bool supported;
    };
    const std::vector<Case> cases = {
        {AIProviderService::OPENAI, u"gpt-4o", true},   {AIProviderService::OPENAI, u"gpt-3.5-turbo", true},
        {AIProviderService::OPENAI, u"gpt-5", false},   {AIProviderService::OPENAI, u"GPT-4o", false},
        {AIProviderService::OPENAI, nullptr, true},     {AIProviderService::CHIPP, u"any", false},
        {AIProviderService::GROQ, u"gpt-5", true},      {std::nullopt, u"x", true},
    };
    for (const auto& c : cases) {
        AIProvider provider(c.service);
        if (c.model) provider.setModel(String(c.model));
        EXPECT_EQ(provider.isTemperatureSupported(), c.supported) << (c.model ? String(c.model).toUtf8() : "no model");
    }
}

TEST(AIProviderTest, ListLookupsByService) {
    AIProviders providers;
    auto first = providers.add(AIProviderService::OPENAI);
    auto second = providers.add(AIProviderService::OPENAI);
    first->setEnabled(false);
    EXPECT_EQ(providers.getProvider(AIProviderService::OPENAI), first);
    EXPECT_EQ(providers.getFirstEnabledProvider(), second);
    EXPECT_EQ(providers.addIfNotAlready(AIProviderService::OPENAI), first);
    auto groq = providers.addIfNotAlready(AIProviderService::GROQ);
    EXPECT_EQ(providers.size(), 3);
    providers.remove(AIProviderService::OPENAI);
    EXPECT_EQ(providers.getProvider(AIProviderService::OPENAI), second) << "later providers of the service stay";
    EXPECT_FALSE(providers.hasProvider(std::nullopt));
    EXPECT_EQ(providers.getFirstProvider(), second);
    EXPECT_TRUE(providers.hasEnabledProvider());
}

// Every fixed base is https and ends in "/"; the custom service takes its own base as set, and
// the tests' stand-in replaces the fixed hosts.
TEST(AIProviderTest, BaseAddresses) {
    for (const auto& service : AIProviderService::values()) {
        if (service == AIProviderService::CUSTOM) continue;
        const std::string base = common::AIUrls::getFixedBaseUrl(service).toUtf8();
        EXPECT_EQ(base.rfind("https://", 0), 0u) << base;
        EXPECT_EQ(base.back(), '/') << base;
    }
    EXPECT_EQ(common::AIUrls::getFixedBaseUrl(AIProviderService::OPENAI).toUtf8(), "https://api.openai.com/v1/");
    AIProvider custom(AIProviderService::CUSTOM);
    EXPECT_TRUE(common::AIUrls::getBaseUrl(custom).isNull());
    custom.setCustomBaseUrl(String(u"http://127.0.0.1:8080/v1/"));
    EXPECT_EQ(common::AIUrls::getBaseUrl(custom).toUtf8(), "http://127.0.0.1:8080/v1/");
    common::AIUrls::setFixedBaseOverride(String(u"http://127.0.0.1:9"));
    EXPECT_EQ(common::AIUrls::getFixedBaseUrl(AIProviderService::GROQ).toUtf8(), "http://127.0.0.1:9/openai/v1/");
    common::AIUrls::setFixedBaseOverride(String());
}
