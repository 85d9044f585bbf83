#pragma once

#include "assistant/AIError.h"
#include "common/ai/AIProvider.h"
#include "common/ai/Messages.h"
#include "common/text/String.h"
#include "platform/net/HttpClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

/// One request's view of a configured AI provider: the HTTP requests of its service for the
/// messages of one conversation, and the reading of what the service answers. It sends
/// nothing itself; the AI manager makes one per request. Secrets (the key, a token) go only
/// into request headers, never into a log line.
class AIChatProvider {
public:
    using AuthCompletion = std::function<void(const std::optional<AIError>&)>;

    virtual ~AIChatProvider() = default;

    virtual const std::shared_ptr<common::AIProvider>& getLibraryProvider() const = 0;
    /// The provider's assistant id, "" when it has none.
    virtual common::String assistantID() const = 0;
    /// True when the chat is streamed (the provider has no assistant id).
    virtual bool stream() const = 0;
    /// Completes with no error once the requests may be sent (a token obtained where needed).
    virtual void getAuthToken(AuthCompletion completion) = 0;
    /// The chat endpoint: the base address followed by the chat path.
    virtual common::String getChatUrl() const = 0;
    /// The prompt messages; none when none were given.
    virtual const std::shared_ptr<common::Messages>& getMessages() const = 0;
    virtual platform::HttpRequest getChatUrlRequest(const common::String& url, const common::Messages& messages,
                                                    bool streaming) const = 0;
    /// The assistant-thread requests; none when the address cannot be formed.
    virtual std::optional<platform::HttpRequest> getAssistantChatUrlRequest() const = 0;
    virtual std::optional<platform::HttpRequest> getCheckStatusRequest(const common::String& threadId,
                                                                       const common::String& runId) const = 0;
    virtual std::optional<platform::HttpRequest> getRetrieveChatResponsesRequest(const common::String& threadId) const = 0;
    /// The error body's message, else a fixed text; never null.
    virtual common::String handleErrorMessage(const std::string& body) const = 0;
    /// The text pieces of one stream line (without its "data: " prefix); none for a line that
    /// is not one of the service's text events.
    virtual std::vector<common::String> parseStreamingResponse(const common::String& line) const = 0;
    /// Whether the stream line is the service's mark that the answer is whole, other than
    /// "[DONE]" (which the stream's splitter knows): a finish or stop event of its form. A
    /// stream that stops without one was cut short, wherever it stopped.
    virtual bool isStreamEnd(const common::String& line) const = 0;
    /// The answer of a whole (not streamed) body.
    virtual AIResult parseResponse(const std::string& body) const = 0;
};

} // namespace app
