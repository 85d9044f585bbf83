#include "assistant/AIManager.h"
#include "assistant/AnthropicChatProvider.h"
#include "assistant/BaseAIChatProvider.h"
#include "common/ai/AIProvider.h"
#include "platform/web/JsonValueReader.h"
#include "rizezivor/assistant/Assistant.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using common::AIProviderService;
using common::String;

namespace {

std::shared_ptr<common::AIProvider> configuredProvider(const AIProviderService& service, const char16_t* model = nullptr,
                                             std::int32_t maxTokens = 0) {
    auto made = std::make_shared<common::AIProvider>(service);
    made->setCustomBaseUrl(String(u"https://ai.example.org/v1/"));
    if (model) made->setModel(String(model));
    made->setMaxTokens(maxTokens);
    made->setApiKey(String(u"sk-secret"));
    return made;
}

std::shared_ptr<common::Messages> conversation() {
    auto messages = std::make_shared<common::Messages>();
    messages->add(common::Message::ROLE_SYSTEM, String(u"Answer from the text \"as written\"."));
    messages->add(common::Message::ROLE_USER, String(u"Who wrote <Psalm 23>?"));
    messages->add(common::Message::ROLE_ASSISTANT, String(u"David."));
    messages->add(String(u"System"), String(u"a role that differs only in case"));
    return messages;
}

/// The body read back strictly: it must be one JSON object.
platform::ValueDictionary bodyOf(const platform::HttpRequest& request) {
    const auto read = platform::JsonValueReader::read(String::fromUtf8(request.body));
    EXPECT_TRUE(read.ok) << read.error << " in " << request.body;
    return read.value && read.value->dictionary() ? *read.value->dictionary() : platform::ValueDictionary{};
}

std::optional<platform::Value> memberOf(const platform::ValueDictionary& object, const char16_t* name) {
    const auto found = object.find(String(name));
    if (found == object.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> rolesOf(const platform::ValueDictionary& object) {
    std::vector<std::string> found;
    const auto messages = memberOf(object, u"messages");
    if (!messages || !messages->list()) return found;
    for (const auto& record : *messages->list()) {
        EXPECT_EQ(record.dictionary()->size(), 2u) << "a message record has a role and a content only";
        found.push_back(record.dictionary()->at(String(u"role")).text()->toUtf8());
    }
    return found;
}

std::optional<std::int64_t> integerOf(const platform::ValueDictionary& object, const char16_t* name) {
    const auto value = memberOf(object, name);
    return value ? value->integer() : std::nullopt;
}

} // namespace

// The chat body per service: the OpenAI limit's own member name, the 1024 default for a limit of
// 0 or below, the temperature only where the model takes one, "stream" only when streaming, an
// empty model name without a model, and every message in order (system messages included).
TEST(ChatProviderRequestsTest, ChatBodyFollowsTheServiceAndTheSettings) {
    struct Case {
        AIProviderService service;
        const char16_t* model;
        std::int32_t maxTokens;
        bool streaming;
        const char16_t* limitMember;
        std::int64_t limit;
        bool temperature;
        std::string modelSent;
    };
    const std::vector<Case> cases = {
        {AIProviderService::OPENAI, u"gpt-4o", 2000, true, u"max_completion_tokens", 2000, true, "gpt-4o"},
        {AIProviderService::OPENAI, u"o3-mini", 0, false, u"max_completion_tokens", 1024, false, "o3-mini"},
        {AIProviderService::GROQ, u"llama-3", -5, true, u"max_tokens", 1024, true, "llama-3"},
        {AIProviderService::CHIPP, u"chat", 300, false, u"max_tokens", 300, false, "chat"},
        {AIProviderService::CUSTOM, nullptr, 0, true, u"max_tokens", 1024, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service.getText().toUtf8() + " " + c.modelSent);
        app::BaseAIChatProvider chat(configuredProvider(c.service, c.model, c.maxTokens), conversation());
        const auto request = chat.getChatUrlRequest(chat.getChatUrl(), *conversation(), c.streaming);
        EXPECT_EQ(request.method, "POST");
        const auto object = bodyOf(request);
        EXPECT_EQ(memberOf(object, u"model")->text()->toUtf8(), c.modelSent);
        EXPECT_EQ(integerOf(object, c.limitMember), c.limit);
        const char16_t* otherLimit = String(c.limitMember) == u"max_tokens" ? u"max_completion_tokens" : u"max_tokens";
        EXPECT_FALSE(memberOf(object, otherLimit).has_value());
        EXPECT_EQ(memberOf(object, u"temperature").has_value(), c.temperature);
        if (c.temperature) { EXPECT_DOUBLE_EQ(*memberOf(object, u"temperature")->real(), 0.7); }
        EXPECT_EQ(memberOf(object, u"stream").has_value(), c.streaming);
        if (c.streaming) { EXPECT_EQ(memberOf(object, u"stream")->boolean(), true); }
        EXPECT_EQ(rolesOf(object), (std::vector<std::string>{"system", "user", "assistant", "System"}));
    }
}

// The key's header by header type, after the content type: a bearer without a key keeps its
// blank, "none" and an unknown type send no key at all.
TEST(ChatProviderRequestsTest, KeyHeaderFollowsTheHeaderType) {
    struct Case {
        const char16_t* type;
        const char16_t* key;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    const std::vector<Case> cases = {
        {nullptr, u"sk-1", {{"Content-Type", "application/json"}, {"Authorization", "Bearer sk-1"}}},
        {u"authorization-bearer", nullptr, {{"Content-Type", "application/json"}, {"Authorization", "Bearer "}}},
        {u"api-key", u"sk-2", {{"Content-Type", "application/json"}, {"api-key", "sk-2"}}},
        {u"x-api-key", u"sk-3", {{"Content-Type", "application/json"}, {"x-api-key", "sk-3"}}},
        {u"none", u"sk-4", {{"Content-Type", "application/json"}}},
        {u"bearer-token-please", u"sk-5", {{"Content-Type", "application/json"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type ? String(c.type).toUtf8() : "default");
        auto configured = configuredProvider(AIProviderService::GROQ, u"m");
        configured->setApiKey(c.key ? String(c.key) : String());
        if (c.type) configured->getFeatures().setValue(common::AIProvider::FEATURE_AUTH_HEADER_TYPE, String(c.type));
        app::BaseAIChatProvider chat(configured, conversation());
        EXPECT_EQ(chat.getChatUrlRequest(chat.getChatUrl(), *conversation(), true).headers, c.headers);
    }
}

// The three thread requests: their addresses, the beta header last, the run body with exactly the
// temperature, the assistant id and the thread's messages; no body on the two readings. A blank
// assistant id is none, and a base that gives no valid address builds no request.
TEST(ChatProviderRequestsTest, AssistantThreadRequests) {
    auto configured = configuredProvider(AIProviderService::OPENAI, u"gpt-4o");
    configured->setAssistantId(String(u"asst_42"));
    app::BaseAIChatProvider chat(configured, conversation());
    EXPECT_FALSE(chat.stream());
    const auto run = chat.getAssistantChatUrlRequest();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->url, "https://api.openai.com/v1/threads/runs");
    EXPECT_EQ(run->headers.back(), (std::pair<std::string, std::string>{"OpenAI-Beta", "assistants=v2"}));
    const auto object = bodyOf(*run);
    EXPECT_EQ(object.size(), 3u);
    EXPECT_EQ(memberOf(object, u"assistant_id")->text()->toUtf8(), "asst_42");
    const auto thread = memberOf(object, u"thread");
    ASSERT_TRUE(thread && thread->dictionary());
    EXPECT_EQ(rolesOf(*thread->dictionary()), (std::vector<std::string>{"system", "user", "assistant", "System"}));

    const auto status = chat.getCheckStatusRequest(String(u"thread_1"), String(u"run_2"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->method, "GET");
    EXPECT_EQ(status->url, "https://api.openai.com/v1/threads/thread_1/runs/run_2");
    EXPECT_TRUE(status->body.empty());
    const auto messages = chat.getRetrieveChatResponsesRequest(String(u"thread_1"));
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->url, "https://api.openai.com/v1/threads/thread_1/messages");
    EXPECT_EQ(messages->headers, status->headers);

    configured->setAssistantId(String(u"   "));
    EXPECT_TRUE(chat.assistantID().isEmpty());
    EXPECT_TRUE(chat.stream());
    auto broken = configuredProvider(AIProviderService::CUSTOM);
    broken->setCustomBaseUrl(String(u"not an address/"));
    EXPECT_FALSE(app::BaseAIChatProvider(broken, conversation()).getAssistantChatUrlRequest());
    EXPECT_FALSE(app::BaseAIChatProvider(configuredProvider(AIProviderService::OPENAI), nullptr).getAssistantChatUrlRequest());
}

// The Anthropic form: its own path, the version header after the key's, a fixed limit of 1024
// and the temperature whatever the settings say, the conversation's instructions as the
// top-level "system" text and never as a message (a role differing in case stays a message).
TEST(ChatProviderRequestsTest, AnthropicBodyAndHeaders) {
    auto configured = configuredProvider(AIProviderService::ANTHROPIC, u"claude-test", 4096);
    configured->setAuthHeaderType(common::AIAuthHeaderType::X_API_KEY);
    app::AnthropicChatProvider chat(configured, conversation());
    EXPECT_EQ(chat.getChatUrl().toUtf8(), "https://api.anthropic.com/v1/messages");
    for (const bool streaming : {true, false}) {
        const auto request = chat.getChatUrlRequest(chat.getChatUrl(), *conversation(), streaming);
        EXPECT_EQ(request.headers, (std::vector<std::pair<std::string, std::string>>{
                                       {"Content-Type", "application/json"},
                                       {"x-api-key", "sk-secret"},
                                       {"anthropic-version", "2023-06-01"}}));
        const auto object = bodyOf(request);
        EXPECT_EQ(integerOf(object, u"max_tokens"), 1024);
        EXPECT_FALSE(memberOf(object, u"max_completion_tokens"));
        EXPECT_DOUBLE_EQ(*memberOf(object, u"temperature")->real(), 0.7);
        EXPECT_EQ(memberOf(object, u"system")->text()->toUtf8(), "Answer from the text \"as written\".");
        EXPECT_EQ(rolesOf(object), (std::vector<std::string>{"user", "assistant", "System"}));
        EXPECT_EQ(memberOf(object, u"stream").has_value(), streaming);
    }
    common::Messages noInstructions;
    noInstructions.add(common::Message::ROLE_USER, String(u"Hi"));
    EXPECT_FALSE(memberOf(bodyOf(chat.getChatUrlRequest(chat.getChatUrl(), noInstructions, true)), u"system"));
}

// A free question and its follow-up, in each service's request form: both carry the assistant's
// role instructions (as the first message, or as Anthropic's own member) and name the passage.
TEST(ChatProviderRequestsTest, EveryFormSendsTheRoleInstructionsWithEachQuestion) {
    const String conversationId(u"assistant-chat");
    for (const auto& service : {AIProviderService::CUSTOM, AIProviderService::ANTHROPIC, AIProviderService::GLOO}) {
        SCOPED_TRACE(service.getText().toUtf8());
        rizezivor::Assistant assistant;
        auto configured = assistant.getProviders().add(service);
        configured->setCustomBaseUrl(String(u"https://ai.example.org/v1/"));
        app::AIManager& manager = app::AIManager::shared();
        manager.histories().clearChatHistory(conversationId);
        for (const char16_t* question : {u"Who came?", u"And then?"}) {
            auto chat = manager.getProviderForQuestion(assistant, String(question), String(u"John 3:2, 6"), String(u"en"));
            ASSERT_TRUE(chat);
            const auto object = bodyOf(chat->getChatUrlRequest(chat->getChatUrl(), *chat->getMessages(), true));
            const auto messages = memberOf(object, u"messages");
            ASSERT_TRUE(messages && messages->list() && !messages->list()->empty());
            const auto& first = *messages->list()->front().dictionary();
            const auto& last = *messages->list()->back().dictionary();
            const std::string role = first.at(String(u"role")).text()->toUtf8();
            const auto system = role == "system" ? first.at(String(u"content")) : memberOf(object, u"system");
            ASSERT_TRUE(system && system->text()) << "no role instructions";
            EXPECT_EQ(*system->text(), rizezivor::Assistant::getDefaultRoleInstructions());
            EXPECT_EQ(last.at(String(u"role")).text()->toUtf8(), "user");
            const std::string text = last.at(String(u"content")).text()->toUtf8();
            EXPECT_EQ(text.rfind(String(question).toUtf8(), 0), 0u) << text;
            EXPECT_NE(text.find(" Reference: John 3:2, 6."), std::string::npos) << text;
            manager.histories().appendAssistantResponse(conversationId, String(u"An answer."));
            manager.histories().finalizeAssistantResponse(conversationId, 20);
        }
        manager.histories().clearChatHistory(conversationId);
    }
}
