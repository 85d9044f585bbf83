#include "assistant/AnthropicChatProvider.h"
#include "assistant/BaseAIChatProvider.h"
#include "common/ai/AIProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using common::String;

namespace {

std::shared_ptr<common::AIProvider> bareProvider(const common::AIProviderService& service) {
    return std::make_shared<common::AIProvider>(service);
}

std::vector<std::string> utf8(const std::vector<String>& pieces) {
    std::vector<std::string> texts;
    for (const auto& piece : pieces) texts.push_back(piece.toUtf8());
    return texts;
}

const app::BaseAIChatProvider& chatCompletions() {
    static const app::BaseAIChatProvider chat(bareProvider(common::AIProviderService::OPENAI), nullptr);
    return chat;
}
const app::AnthropicChatProvider& anthropic() {
    static const app::AnthropicChatProvider chat(bareProvider(common::AIProviderService::ANTHROPIC), nullptr);
    return chat;
}

} // namespace

// One event each, as the manager hands it on: the pieces of text it gives. An event cut short
// (the end of a body cut mid-event) gives nothing rather than the text read so far.
TEST(ChatProviderAnswersTest, StreamEventsGiveTheirText) {
    struct Case {
        const app::BaseAIChatProvider& chat;
        std::string event;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {chatCompletions(), R"({"choices":[{"index":0,"delta":{"content":"Grace"}}]})", {"Grace"}},
        {chatCompletions(), R"({"choices":[{"delta":{"content":""}}]})", {""}},
        {chatCompletions(), R"({"choices":[{"delta":{"role":"assistant"}}]})", {}},
        {chatCompletions(), R"({"choices":[]})", {}},
        {chatCompletions(), R"({"choices":[{"delta":{"content":7}}]})", {}},
        {chatCompletions(), R"({"choices":[{"delta":{"content":"Gra)", {}},
        {chatCompletions(), R"({"choices":[{"delta":{"content":"a"}}]} {"x":1})", {}},
        {chatCompletions(), "[DONE]", {}},
        {chatCompletions(), R"({"type":"text-delta","delta":"peace"})", {"peace"}},
        {chatCompletions(), R"({"type":"text-delta"})", {}},
        {chatCompletions(), R"({"type":"reasoning-delta","delta":"hidden"})", {}},
        {chatCompletions(), R"({"type":"tool-input-delta","inputTextDelta":"{\"summary\":\"Romans 8\"}"})", {"Romans 8"}},
        {chatCompletions(), R"({"type":"tool-input-delta","inputTextDelta":"{\"summary\":\"Rom"})", {}},
        // A blank after the brace: the choices form, where a typed event has no choices.
        {chatCompletions(), R"({ "type":"text-delta","delta":"peace"})", {}},
        {chatCompletions(), R"({ "type":"x","choices":[{"delta":{"content":"both"}}]})", {"both"}},
        {anthropic(), R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"Love"}})", {"Love"}},
        {anthropic(), "{\"type\":\"content_block_delta\",\"delta\":{\"text\":\"is patient\"}}\n\nevent: content_block_delta", {"is patient"}},
        {anthropic(), R"({"type":"content_block_delta","delta":{"text":""}})", {""}},
        {anthropic(), R"({"type":"message_delta","delta":{"stop_reason":"end_turn"}})", {}},
        {anthropic(), "event: message_stop", {}},
        {anthropic(), R"({"type":"content_block_delta","delta":{"text":"cut)", {}},
        {anthropic(), R"({"choices":[{"delta":{"content":"other form"}}]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(utf8(c.chat.parseStreamingResponse(String::fromUtf8(c.event))), c.pieces);
    }
}

// A whole answer: its text trimmed, else the error the reader is shown. A service's error body
// keeps its message with both forms.
TEST(ChatProviderAnswersTest, WholeAnswersAndErrorBodies) {
    struct Case {
        const app::BaseAIChatProvider& chat;
        std::string body;
        bool success;
        std::string text;
        std::string domain;
    };
    const std::vector<Case> cases = {
        {chatCompletions(), R"({"choices":[{"message":{"role":"assistant","content":"  In the beginning\n"}}]})", true,
         "In the beginning", ""},
        {chatCompletions(), R"({"error":{"message":"Invalid model","type":"invalid_request_error"}})", false, "Invalid model",
         "NetworkManager"},
        {chatCompletions(), R"({"error":"Invalid model"})", false, "AIChatRequest handleErrorMessage: Failure parsing message",
         "NetworkManager"},
        {chatCompletions(), "<html><body>Bad gateway</body></html>", false, "", "invalidJSONError"},
        {anthropic(), R"({"content":[{"type":"text","text":" Amen.\n"}],"stop_reason":"end_turn"})", true, "Amen.", ""},
        {anthropic(), R"({"content":[]})", false, "The answer holds no text.", "invalidJSONTypeError"},
        {anthropic(), R"({"content":[{"type":"tool_use"}]})", false, "The answer holds no text.", "invalidJSONTypeError"},
        {anthropic(), R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"}})", false,
         "Overloaded", "invalidJSONTypeError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const app::AIResult result = c.chat.parseResponse(c.body);
        EXPECT_EQ(result.success, c.success);
        if (c.success) { EXPECT_EQ(result.text.toUtf8(), c.text); }
        if (c.success) continue;
        EXPECT_EQ(result.error.domain.toUtf8(), c.domain);
        EXPECT_FALSE(result.error.description.isEmpty());
        if (!c.text.empty()) { EXPECT_EQ(result.error.description.toUtf8(), c.text); }
    }
    EXPECT_EQ(chatCompletions().handleErrorMessage("<html>").toUtf8(), "AIChatRequest handleErrorMessage: Exception parsing message");
    EXPECT_EQ(chatCompletions().handleErrorMessage("").toUtf8(), "AIChatRequest handleErrorMessage: Exception parsing message");
    EXPECT_EQ(chatCompletions().handleErrorMessage(R"({"error":{"message":"Rate limit"}})").toUtf8(), "Rate limit");
}
