#pragma once

#include "assistant/AIChatProvider.h"

namespace app {

/// The chat provider of every service that speaks the common chat-completions form: the chat
/// request (streamed or whole), the two streamed event forms ({"type":"text-delta"} lines and
/// choices[0].delta.content), the whole answer, the assistant-thread requests and the error
/// body. Services with forms of their own derive from it and replace single operations.
class BaseAIChatProvider : public AIChatProvider {
public:
    static constexpr double kDefaultTemperature = 0.7;
    static constexpr std::int32_t kDefaultMaxTokens = 1024;

    BaseAIChatProvider(std::shared_ptr<common::AIProvider> provider, std::shared_ptr<common::Messages> messages,
                       double temperature = kDefaultTemperature);

    const std::shared_ptr<common::AIProvider>& getLibraryProvider() const override { return mProvider; }
    common::String assistantID() const override;
    bool stream() const override;
    void getAuthToken(AuthCompletion completion) override;
    common::String getChatUrl() const override;
    const std::shared_ptr<common::Messages>& getMessages() const override { return mMessages; }
    platform::HttpRequest getChatUrlRequest(const common::String& url, const common::Messages& messages,
                                            bool streaming) const override;
    std::optional<platform::HttpRequest> getAssistantChatUrlRequest() const override;
    std::optional<platform::HttpRequest> getCheckStatusRequest(const common::String& threadId,
                                                               const common::String& runId) const override;
    std::optional<platform::HttpRequest> getRetrieveChatResponsesRequest(const common::String& threadId) const override;
    common::String handleErrorMessage(const std::string& body) const override;
    std::vector<common::String> parseStreamingResponse(const common::String& line) const override;
    AIResult parseResponse(const std::string& body) const override;

    common::String model() const;
    common::String baseURL() const;
    virtual common::String chatExtension() const;
    double getTemperature() const noexcept { return mTemperature; }
    /// The messages as a JSON array of {"role", "content"} objects.
    static std::string messagesJson(const common::Messages& messages, bool filterSystem);

protected:
    /// A request to the address with the JSON content type and the key's header.
    platform::HttpRequest jsonRequest(const std::string& method, const common::String& url) const;
    std::optional<platform::HttpRequest> threadRequest(const std::string& method, const common::String& path) const;

private:
    std::shared_ptr<common::AIProvider> mProvider;
    std::shared_ptr<common::Messages> mMessages;
    double mTemperature;
};

} // namespace app
