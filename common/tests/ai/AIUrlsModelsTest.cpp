#include "common/ai/AIModels.h"
#include "common/ai/AIProvider.h"
#include "common/ai/AIUrls.h"
#include "common/config/TranslationMappings.h"
#include "common/utils/StringManager.h"
#include "kav/BuildSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using common::AIApiType;
using common::AIModels;
using common::AIProvider;
using common::AIProviderService;
using common::AIUrls;
using common::String;
namespace hosts = ::kav::settings;

namespace {

std::string utf8(const String& text) { return text.isNull() ? "<null>" : text.toUtf8(); }

std::string joined(const common::StringList& list) {
    std::string text;
    for (const auto& item : list) text += (text.empty() ? "" : ",") + item.toUtf8();
    return text;
}

} // namespace

// Every row of the model table, in order, as the services' setup screens show them.
TEST(AIModelsTest, EveryRowOfTheModelTable) {
    struct Row {
        std::string service, model, displayName;
    };
    const std::vector<Row> rows = {
        {"openai", "gpt-4.1-mini", "GPT-4.1 mini"},
        {"openai", "gpt-4.1", "GPT-4.1"},
        {"openai", "gpt-4o-mini", "GPT-4o mini"},
        {"openai", "gpt-4o", "GPT-4o"},
        {"openai", "gpt-4-turbo", "GPT-4 Turbo"},
        {"openai", "gpt-5-mini", "GPT-5 mini"},
        {"openai", "gpt-5", "GPT-5"},
        {"openai", "gpt-5.1", "GPT-5.1"},
        {"openai", "gpt-5.2", "GPT-5.2"},
        {"openai", "gpt-5.4", "GPT-5.4"},
        {"openai", "gpt-5.4-mini", "GPT-5.4 mini"},
        {"openai", "gpt-5.5", "GPT-5.5"},
        {"openai", "gpt-3.5-turbo", "GPT-3.5 Turbo"},
        {"anthropic", "claude-sonnet-4-6", "Claude 4.6 Sonnet"},
        {"anthropic", "claude-sonnet-4-5", "Claude 4.5 Sonnet"},
        {"anthropic", "claude-haiku-4-5", "Claude 4.5 Haiku"},
        {"xai", "grok-4", "Grok 4"},
        {"xai", "grok-3", "Grok 3"},
        {"gemini", "gemini-1.5-pro", "Gemini 1.5 Pro"},
        {"gemini", "gemini-1.5-flash", "Gemini 1.5 Flash"},
        {"gemini", "gemini-2.0-flash-exp", "Gemini 2.0 Flash"},
        {"gemini", "gemini-2.5-pro", "Gemini 2.5 Pro"},
        {"groq", "llama-3.3-70b-versatile", "Meta Llama 3.3 70B"},
        {"groq", "llama-3.1-70b-versatile", "Meta Llama 3.1 70B"},
        {"groq", "llama3-70b-8192", "Meta Llama 3 70B"},
        {"groq", "mixtral-8x7b-32768", "Mixtral 8x7B (Mistral AI)"},
        {"together", "meta-llama/Llama-3.3-70B-Instruct-Turbo-Free", "Meta Llama 3.3 70B Instruct Turbo Free"},
        {"together", "meta-llama/Meta-Llama-3.1-70B-Instruct-Turbo", "Meta Llama 3.1 70B Instruct Turbo"},
        {"together", "meta-llama/Meta-Llama-3.1-405B-Instruct-Turbo", "Meta Llama 3.1 405B Instruct Turbo"},
        {"together", "meta-llama/Meta-Llama-3-70B-Instruct-Turbo", "Meta Llama 3 70B Instruct Turbo"},
        {"together", "mistralai/Mixtral-8x22B-Instruct-v0.1", "Mixtral 8x22B (Mistral AI)"},
        {"together", "google/gemma-2-27b-it", "Gemma-2 Instruct (27B) (Google)"},
        {"fireworks", "accounts/fireworks/models/llama-v3p3-70b-instruct", "Meta Llama 3.3 70B Instruct"},
        {"fireworks", "accounts/fireworks/models/llama4-maverick-instruct-basic", "Meta Llama 4 Maverick Instruct (Basic)"},
        {"fireworks", "accounts/fireworks/models/deepseek-v3", "DeepSeek V3"},
        {"fireworks", "accounts/fireworks/models/llama-v3p1-70b-instruct", "Meta Llama 3.1 70B Instruct"},
        {"fireworks", "accounts/fireworks/models/llama-v3p1-405b-instruct", "Meta Llama 3.1 405B Instruct Long"},
        {"fireworks", "accounts/fireworks/models/llama-v3-70b-instruct", "Meta Llama 3 70B Instruct"},
        {"fireworks", "accounts/fireworks/models/mixtral-8x7b-instruct", "Mixtral MoE 8x7B"},
        {"fireworks", "accounts/fireworks/models/mixtral-8x22b-instruct", "Mixtral MoE 8x22B"},
    };
    const auto& table = AIModels::modelNames();
    ASSERT_EQ(table.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(table[i].service.toUtf8(), rows[i].service);
        EXPECT_EQ(table[i].model.toUtf8(), rows[i].model);
        EXPECT_EQ(table[i].displayName.toUtf8(), rows[i].displayName);
        EXPECT_EQ(utf8(AIModels::getModelDisplayName(String::fromUtf8(rows[i].model))), rows[i].displayName);
        EXPECT_NE(AIProviderService::fromString(String::fromUtf8(rows[i].service)), std::nullopt)
            << "the service column holds a service's text value";
    }
}

TEST(AIModelsTest, ModelsOfEachService) {
    struct Case {
        AIProviderService service;
        std::size_t count;
        std::string first;
    };
    const std::vector<Case> cases = {
        {AIProviderService::OPENAI, 13, "gpt-4.1-mini"},
        {AIProviderService::ANTHROPIC, 3, "claude-sonnet-4-6"},
        {AIProviderService::XAI, 2, "grok-4"},
        {AIProviderService::GEMINI, 4, "gemini-1.5-pro"},
        {AIProviderService::GROQ, 4, "llama-3.3-70b-versatile"},
        {AIProviderService::TOGETHER, 6, "meta-llama/Llama-3.3-70B-Instruct-Turbo-Free"},
        {AIProviderService::FIREWORKS, 8, "accounts/fireworks/models/llama-v3p3-70b-instruct"},
        {AIProviderService::AERO, 0, "<null>"},
        {AIProviderService::CHIPP, 0, "<null>"},
        {AIProviderService::GLOO, 0, "<null>"},
        {AIProviderService::CUSTOM, 0, "<null>"},
    };
    std::size_t total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service.getText().toUtf8());
        const auto models = AIModels::getAvailableTextModels(c.service);
        EXPECT_EQ(models.size(), c.count);
        EXPECT_EQ(utf8(AIModels::getFirstAvailableTextModel(c.service)), c.first);
        total += models.size();
    }
    EXPECT_EQ(total, AIModels::modelNames().size()) << "every row belongs to one service";
    EXPECT_EQ(joined(AIModels::getAvailableTextModels(AIProviderService::GROQ)),
              "llama-3.3-70b-versatile,llama-3.1-70b-versatile,llama3-70b-8192,mixtral-8x7b-32768");
}

TEST(AIModelsTest, DisplayNamesIgnoreCaseAndService) {
    EXPECT_EQ(utf8(AIModels::getModelDisplayName(String(u"GPT-4O"))), "GPT-4o");
    EXPECT_EQ(utf8(AIModels::getModelDisplayName(String(u"gemini-2.0-flash-exp"))), "Gemini 2.0 Flash");
    EXPECT_EQ(utf8(AIModels::getModelDisplayName(String(u"Accounts/Fireworks/Models/DeepSeek-V3"))), "DeepSeek V3");
    EXPECT_TRUE(AIModels::getModelDisplayName(String(u"gpt-4o-")).isNull());
    EXPECT_TRUE(AIModels::getModelDisplayName(String(u"")).isNull());
    EXPECT_TRUE(AIModels::getModelDisplayName(String()).isNull());
    EXPECT_EQ(joined(AIModels::getAvailableTTSModels()), "tts-1,tts-1-hd");
}

// The pages of each service: which host (a build setting) and which path; empty where the
// service has no such page.
TEST(AIUrlsTest, WebPagesOfEachService) {
    struct Case {
        std::optional<AIProviderService> service;
        std::u16string site, keys, billing, models;
    };
    using std::u16string;
    const u16string none;
    const std::vector<Case> cases = {
        {AIProviderService::AERO, u16string(hosts::kAiHostAeroWeb) + u"/", none, none, none},
        {AIProviderService::ANTHROPIC, u16string(hosts::kAiHostAnthropicConsole) + u"/",
         u16string(hosts::kAiHostAnthropicConsole) + u"/settings/keys",
         u16string(hosts::kAiHostAnthropicConsole) + u"/settings/plans",
         u16string(hosts::kAiHostAnthropicDocs) + u"/en/docs/about-claude/models"},
        {AIProviderService::CHIPP, u16string(hosts::kAiHostChippWeb), u16string(hosts::kAiHostChippApp) + u"/",
         u16string(hosts::kAiHostChippApp) + u"/settings/billing", u16string(hosts::kAiHostChippApp) + u"/"},
        {AIProviderService::FIREWORKS, u16string(hosts::kAiHostFireworksWeb) + u"/",
         u16string(hosts::kAiHostFireworksWeb) + u"/account/api-keys",
         u16string(hosts::kAiHostFireworksWeb) + u"/account/billing", u16string(hosts::kAiHostFireworksWeb) + u"/models"},
        {AIProviderService::GEMINI, u16string(hosts::kAiHostGeminiWeb) + u"/",
         u16string(hosts::kAiHostGeminiWeb) + u"/gemini-api/docs/api-key",
         u16string(hosts::kAiHostGeminiWeb) + u"/gemini-api/docs/billing",
         u16string(hosts::kAiHostGeminiWeb) + u"/gemini-api/docs/models/gemini"},
        {AIProviderService::GLOO, u16string(hosts::kAiHostGlooStudio) + u"/",
         u16string(hosts::kAiHostGlooStudio) + u"/api-keys", u16string(hosts::kAiHostGlooStudio) + u"/billing",
         u16string(hosts::kAiHostGlooStudio) + u"/models"},
        {AIProviderService::GROQ, u16string(hosts::kAiHostGroqConsole) + u"/", u16string(hosts::kAiHostGroqConsole) + u"/keys",
         u16string(hosts::kAiHostGroqConsole) + u"/settings/billing", u16string(hosts::kAiHostGroqConsole) + u"/docs/models"},
        {AIProviderService::OPENAI, u16string(hosts::kAiHostOpenaiPlatform) + u"/",
         u16string(hosts::kAiHostOpenaiPlatform) + u"/api-keys",
         u16string(hosts::kAiHostOpenaiPlatform) + u"/account/billing",
         u16string(hosts::kAiHostOpenaiPlatform) + u"/docs/models"},
        {AIProviderService::TOGETHER, u16string(hosts::kAiHostTogetherWeb) + u"/",
         u16string(hosts::kAiHostTogetherWeb) + u"/settings/api-keys",
         u16string(hosts::kAiHostTogetherWeb) + u"/settings/billing", u16string(hosts::kAiHostTogetherWeb) + u"/models"},
        {AIProviderService::XAI, u16string(hosts::kAiHostXaiWeb) + u"/api", u16string(hosts::kAiHostXaiConsole) + u"/",
         u16string(hosts::kAiHostXaiConsole) + u"/", u16string(hosts::kAiHostXaiDocs) + u"/docs/models"},
        {AIProviderService::CUSTOM, none, none, none, none},
        {std::nullopt, none, none, none, none},
    };
    ASSERT_EQ(cases.size(), AIProviderService::values().size() + 1) << "one case per service and one for none";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service ? c.service->getText().toUtf8() : "no service");
        EXPECT_EQ(utf8(AIUrls::getProviderWebsite(c.service)), utf8(String(c.site)));
        EXPECT_EQ(utf8(AIUrls::getSignInWebsite(c.service)), utf8(String(c.site)));
        EXPECT_EQ(utf8(AIUrls::getApiKeysWebsite(c.service)), utf8(String(c.keys)));
        EXPECT_EQ(utf8(AIUrls::getBillingWebsite(c.service)), utf8(String(c.billing)));
        EXPECT_EQ(utf8(AIUrls::getModelsWebsite(c.service)), utf8(String(c.models)));
        for (const String& page : {AIUrls::getProviderWebsite(c.service), AIUrls::getModelsWebsite(c.service)}) {
            if (!page.isEmpty()) { EXPECT_TRUE(page.startsWith(u"https://")) << utf8(page); }
        }
    }
    EXPECT_EQ(utf8(AIUrls::OPENAI_ASSISTANTS_WEBSITE), utf8(String(hosts::kAiHostOpenaiPlatform) + u"/assistants"));
}

TEST(AIUrlsTest, BaseAddressesKeepTheirPaths) {
    struct Case {
        AIProviderService service;
        std::u16string base;
    };
    using std::u16string;
    const std::vector<Case> cases = {
        {AIProviderService::AERO, u16string(hosts::kAiHostAeroApi) + u"/"},
        {AIProviderService::ANTHROPIC, u16string(hosts::kAiHostAnthropicApi) + u"/v1/"},
        {AIProviderService::CHIPP, u16string(hosts::kAiHostChippApp) + u"/api/v1/"},
        {AIProviderService::FIREWORKS, u16string(hosts::kAiHostFireworksApi) + u"/inference/v1/"},
        {AIProviderService::GEMINI, u16string(hosts::kAiHostGeminiApi) + u"/v1beta/openai/"},
        {AIProviderService::GLOO, u16string(hosts::kAiHostGlooApi) + u"/"},
        {AIProviderService::GROQ, u16string(hosts::kAiHostGroqApi) + u"/openai/v1/"},
        {AIProviderService::OPENAI, u16string(hosts::kAiHostOpenaiApi) + u"/v1/"},
        {AIProviderService::TOGETHER, u16string(hosts::kAiHostTogetherApi) + u"/v1/"},
        {AIProviderService::XAI, u16string(hosts::kAiHostXaiApi) + u"/v1/"},
    };
    for (const auto& c : cases) {
        AIProvider provider(c.service);
        EXPECT_EQ(utf8(AIUrls::getBaseUrl(provider)), utf8(String(c.base))) << c.service.getText().toUtf8();
    }
    AIProvider custom(AIProviderService::CUSTOM);
    custom.setCustomBaseUrl(String(u"https://models.example.org/v1"));
    EXPECT_EQ(utf8(AIUrls::getBaseUrl(custom)), "https://models.example.org/v1") << "no closing / is added";
}

TEST(AIUrlsTest, ApiFormsOfEachService) {
    for (const auto& service : AIProviderService::values()) {
        const auto types = AIUrls::getAvailableApiTypes(service);
        if (service == AIProviderService::OPENAI) {
            EXPECT_EQ(types, (std::set<AIApiType>{AIApiType::CHAT_COMPLETIONS_API, AIApiType::RESPONSES_API,
                                                  AIApiType::ASSISTANTS_API}));
            EXPECT_EQ(*types.begin(), AIApiType::CHAT_COMPLETIONS_API) << "ordinal order";
        } else {
            EXPECT_EQ(types, std::set<AIApiType>{AIApiType::CHAT_COMPLETIONS_API}) << service.getText().toUtf8();
        }
    }
    EXPECT_TRUE(AIUrls::getAvailableApiTypes(std::nullopt).empty());
}

// The descriptions come from the publication's interface strings in the current language; an
// id without a text comes back as itself, a service without an id gives nothing.
TEST(AIUrlsTest, DescriptionsFromTheInterfaceStrings) {
    auto mappings = std::make_shared<common::TranslationMappings>();
    mappings->setLanguage(u"fr");
    mappings->getOrAdd(String(u"AI_Provider_Groq_Info"))->addTranslation(String(u"en"), String(u"Fast inference"));
    mappings->getOrAdd(String(u"AI_Provider_Groq_Info"))->addTranslation(String(u"fr"), String(u"Inférence rapide"));
    mappings->getOrAdd(String(u"AI_Provider_Chipp_Model_Info"))->addTranslation(String(u"fr"), String(u"jamais"));
    mappings->getOrAdd(String(u"AI_Provider_Custom_Provider_Info"))->addTranslation(String(u"fr"), String(u"Le vôtre"));
    common::StringManager::INSTANCE.setMappings(mappings);

    struct Case {
        std::optional<AIProviderService> service;
        std::string serviceInfo, modelInfo;
    };
    const std::vector<Case> cases = {
        {AIProviderService::GROQ, "Inférence rapide", "AI_Provider_Groq_Model_Info"},
        {AIProviderService::OPENAI, "AI_Provider_OpenAI_Info", "AI_Provider_OpenAI_Model_Info"},
        {AIProviderService::GEMINI, "AI_Provider_Google_Gemini_Info", "AI_Provider_Google_Gemini_Model_Info"},
        {AIProviderService::FIREWORKS, "AI_Provider_Fireworks_AI_Info", "AI_Provider_Fireworks_AI_Model_Info"},
        {AIProviderService::TOGETHER, "AI_Provider_Together_AI_Info", "AI_Provider_Together_AI_Model_Info"},
        {AIProviderService::XAI, "AI_Provider_xAI_Info", "AI_Provider_xAI_Model_Info"},
        {AIProviderService::ANTHROPIC, "AI_Provider_Anthropic_Info", "AI_Provider_Anthropic_Model_Info"},
        {AIProviderService::GLOO, "AI_Provider_Gloo_Info", "AI_Provider_Gloo_Model_Info"},
        {AIProviderService::CHIPP, "AI_Provider_Chipp_Info", ""},
        {AIProviderService::CUSTOM, "Le vôtre", ""},
        {AIProviderService::AERO, "", ""},
        {std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service ? c.service->getText().toUtf8() : "no service");
        EXPECT_EQ(utf8(AIUrls::getProviderServiceInfo(c.service)), c.serviceInfo);
        EXPECT_EQ(utf8(AIUrls::getProviderModelInfo(c.service)), c.modelInfo);
    }
    common::StringManager::INSTANCE.setMappings(nullptr);
}
