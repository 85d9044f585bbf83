#include "assistant/GlooChatProvider.h"
#include "common/ai/AIProvider.h"
#include "platform/web/JsonValueReader.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using app::GlooChatProvider;
using common::String;

namespace {

std::shared_ptr<common::AIProvider> glooProvider(const std::map<std::u16string, std::u16string>& features,
                                                 std::optional<std::u16string> model = std::nullopt) {
    auto made = std::make_shared<common::AIProvider>(common::AIProviderService::GLOO);
    for (const auto& [name, value] : features) made->getFeatures().setValue(String(name), String(value));
    if (model) made->setModel(String(*model));
    made->setApiKey(String(u"configured"));
    return made;
}

/// The Gloo members of the chat body as "name=value" texts (absent members left out).
std::map<std::string, std::string> glooMembers(const GlooChatProvider& chat, bool streaming) {
    common::Messages messages;
    messages.add(common::Message::ROLE_SYSTEM, String(u"Be kind."));
    messages.add(common::Message::ROLE_USER, String(u"Hi"));
    const auto request = chat.getChatUrlRequest(chat.getChatUrl(), messages, streaming);
    const auto read = platform::JsonValueReader::read(String::fromUtf8(request.body));
    EXPECT_TRUE(read.ok) << request.body;
    std::map<std::string, std::string> found;
    if (!read.value || !read.value->dictionary()) return found;
    for (const auto& [name, value] : *read.value->dictionary()) {
        if (value.text()) found[name.toUtf8()] = value.text()->toUtf8();
        else if (value.boolean()) found[name.toUtf8()] = *value.boolean() ? "true" : "false";
        else if (value.integer()) found[name.toUtf8()] = std::to_string(*value.integer());
        else if (value.real()) found[name.toUtf8()] = std::to_string(*value.real()).substr(0, 3);
        else if (value.list()) found[name.toUtf8()] = std::to_string(value.list()->size()) + " records";
    }
    return found;
}

} // namespace

// The routing members, the tradition and the limit by feature texts: only exact texts count,
// anything else falls back to automatic routing, the openai family and the general tradition.
TEST(GlooChatProviderTest, RoutingAndTraditionFollowExactTexts) {
    using Members = std::map<std::string, std::string>;
    const Members base = {{"messages", "2 records"}, {"max_tokens", "1024"}, {"temperature", "0.7"}};
    auto with = [&base](Members extra) {
        Members all = base;
        for (auto& [name, value] : extra) all[name] = value;
        return all;
    };
    struct Case {
        std::map<std::u16string, std::u16string> features;
        std::optional<std::u16string> model;
        Members members;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, with({{"auto_routing", "true"}, {"tradition", "general"}})},
        {{{u"gloo-routing-mode", u"Auto"}}, u"m", with({{"auto_routing", "true"}, {"tradition", "general"}})},
        {{{u"gloo-routing-mode", u"model_family"}}, u"m", with({{"auto_routing", "true"}, {"tradition", "general"}})},
        {{{u"gloo-routing-mode", u"model-family"}}, u"m",
         with({{"auto_routing", "false"}, {"model_family", "openai"}, {"tradition", "general"}})},
        {{{u"gloo-routing-mode", u"model-family"}, {u"gloo-model-family", u"Anthropic"}}, std::nullopt,
         with({{"auto_routing", "false"}, {"model_family", "openai"}, {"tradition", "general"}})},
        {{{u"gloo-routing-mode", u"model-family"}, {u"gloo-model-family", u"open source"}}, std::nullopt,
         with({{"auto_routing", "false"}, {"model_family", "open source"}, {"tradition", "general"}})},
        {{{u"gloo-routing-mode", u"model-choice"}}, u"gloo-large",
         with({{"auto_routing", "false"}, {"model", "gloo-large"}, {"tradition", "general"}})},
        {{{u"gloo-routing-mode", u"model-choice"}}, std::nullopt,
         with({{"auto_routing", "false"}, {"model", "openai"}, {"tradition", "general"}})},
        {{{u"gloo-routing-mode", u"model-choice"}}, u"", with({{"auto_routing", "false"}, {"tradition", "general"}})},
        {{{u"gloo-tradition", u"Catholic"}}, std::nullopt, with({{"auto_routing", "true"}, {"tradition", "general"}})},
        {{{u"gloo-tradition", u"mainline"}}, std::nullopt, with({{"auto_routing", "true"}, {"tradition", "mainline"}})},
    };
    for (const auto& c : cases) {
        GlooChatProvider chat(glooProvider(c.features, c.model), nullptr);
        EXPECT_EQ(glooMembers(chat, false), c.members) << testing::PrintToString(c.members);
    }
    GlooChatProvider chat(glooProvider({}), nullptr);
    EXPECT_EQ(glooMembers(chat, true)["stream"], "true");
    EXPECT_EQ(chat.getChatUrl().toUtf8(), "https://platform.ai.gloo.com/ai/v2/chat/completions");
}

// The sign-in request: the Basic header of RFC 6749's example client, left out for a secret
// outside Latin-1 (whose bytes would be guessed); none at all without a client secret.
TEST(GlooChatProviderTest, TokenRequestAndBasicCredentials) {
    EXPECT_EQ(GlooChatProvider::basicCredentials(String(u"s6BhdRkqt3"), String(u"gX1fBat3bV")).toUtf8(),
              "Basic czZCaGRSa3F0MzpnWDFmQmF0M2JW");
    // Latin-1 bytes, not UTF-8: "é" is the one byte 0xE9 ("id:\xE9" is "aWQ66Q==").
    EXPECT_EQ(GlooChatProvider::basicCredentials(String(u"id"), String(u"\u00e9")).toUtf8(), "Basic aWQ66Q==");
    EXPECT_TRUE(GlooChatProvider::basicCredentials(String(u"id"), String(u"\u20ac")).isNull());

    auto configured = glooProvider({});
    configured->setClientId(String(u"client"));
    configured->setClientSecret(String(u"\u20ac-secret"));
    GlooChatProvider chat(configured, nullptr);
    const auto request = chat.createAuthRequestMessage();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url, "https://platform.ai.gloo.com/oauth2/token");
    EXPECT_EQ(request->headers, (std::vector<std::pair<std::string, std::string>>{
                                    {"Content-Type", "application/x-www-form-urlencoded"}}));
    EXPECT_EQ(request->body, "grant_type=client_credentials&scope=api/access");
    configured->setClientSecret(String(u"  "));
    EXPECT_FALSE(chat.createAuthRequestMessage());
}

// Token answers by body: a text token with or without an integer lifetime; a quoted lifetime is
// ignored; a number token, an array, an error object and a non-JSON page are errors.
TEST(GlooChatProviderTest, TokenAnswers) {
    struct Case {
        std::string body;
        std::string token;
        std::optional<std::int64_t> expiresIn;
        std::string error;
    };
    const std::vector<Case> cases = {
        {R"({"access_token":"t1","expires_in":1800,"token_type":"bearer"})", "t1", 1800, ""},
        {R"({"access_token":"t2"})", "t2", std::nullopt, ""},
        {R"({"access_token":"t3","expires_in":"1800"})", "t3", std::nullopt, ""},
        {R"({"access_token":42})", "", std::nullopt, "Invalid JSON type"},
        {R"([{"access_token":"t4"}])", "", std::nullopt, "Invalid JSON type"},
        {R"({"error":"invalid_client"})", "", std::nullopt, "Invalid JSON type"},
        {"", "", std::nullopt, "The sign-in service sent no answer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto answer = GlooChatProvider::readTokenAnswer(c.body);
        EXPECT_EQ(answer.error ? answer.error->description.toUtf8() : "", c.error);
        if (c.error.empty()) { EXPECT_EQ(answer.token.toUtf8(), c.token); }
        EXPECT_EQ(answer.expiresIn, c.expiresIn);
    }
    const auto page = GlooChatProvider::readTokenAnswer("<html>503</html>");
    ASSERT_TRUE(page.error);
    EXPECT_FALSE(page.error->description.isEmpty());
    // Without client credentials nothing is fetched and the configured key is sent.
    GlooChatProvider chat(glooProvider({{u"authentication-method", u"api-key"}}), nullptr);
    bool done = false;
    chat.getAuthToken([&done](const std::optional<app::AIError>& error) { done = !error; });
    EXPECT_TRUE(done);
    EXPECT_EQ(chat.getApiKey().toUtf8(), "configured");
    EXPECT_EQ(chat.tokenExpiresIn(), 3600);
}
