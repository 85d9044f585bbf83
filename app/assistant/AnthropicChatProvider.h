#pragma once

#include "assistant/BaseAIChatProvider.h"

namespace app {

/// The chat provider of the Anthropic messages service: its own path ("messages"), the API
/// version header, a body with a fixed token limit and the conversation's system messages in
/// the top-level "system" member, events whose "delta" object carries a "text", and whole
/// answers in content[0].text. Everything else is the base's.
class AnthropicChatProvider : public BaseAIChatProvider {
public:
    static constexpr std::int32_t kMaxTokens = 1024;
    static constexpr const char* kApiVersion = "2023-06-01";

    using BaseAIChatProvider::BaseAIChatProvider;

    common::String chatExtension() const override;
    platform::HttpRequest getChatUrlRequest(const common::String& url, const common::Messages& messages,
                                            bool streaming) const override;
    /// The event's JSON ends at the piece's last "}"; what follows (the next event's field line)
    /// is dropped.
    std::vector<common::String> parseStreamingResponse(const common::String& piece) const override;
    /// The "message_stop" event.
    bool isStreamEnd(const common::String& piece) const override;
    AIResult parseResponse(const std::string& body) const override;

    /// The system messages' texts joined by blank lines; null when there is none.
    static common::String systemPrompt(const common::Messages& messages);
};

} // namespace app
