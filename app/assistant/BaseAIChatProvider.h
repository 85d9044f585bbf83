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

    /// The lifetime of an access token until a token service reports one, in seconds.
    static constexpr std::int64_t kDefaultTokenExpiresIn = 3600;

    BaseAIChatProvider(std::shared_ptr<common::AIProvider> provider, std::shared_ptr<common::Messages> messages,
                       double temperature = kDefaultTemperature);
    ~BaseAIChatProvider() override;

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
    /// The typed form's {"type":"finish"}, or a choices line whose first choice has a finish
    /// reason (services that send no "[DONE]" after it end there).
    bool isStreamEnd(const common::String& line) const override;
    AIResult parseResponse(const std::string& body) const override;

    /// The key sent in the key's header: the configured key, "" without one.
    virtual common::String getApiKey() const;
    virtual common::String model() const;
    virtual common::String baseURL() const;
    virtual common::String chatExtension() const;
    double getTemperature() const noexcept { return mTemperature; }
    virtual std::int64_t tokenExpiresIn() const { return mTokenExpiresIn; }
    void setTokenExpiresIn(std::int64_t seconds) noexcept { mTokenExpiresIn = seconds; }
    /// Adds the key's header of the provider's header type (none for "none" or an unknown type).
    virtual void getAuthHeader(platform::HttpRequest& request) const;
    /// The choices form: choices[0].delta.content when it is a text, also an empty one.
    virtual std::vector<common::String> handleChatResponseWithChoices(const common::String& event) const;
    /// The typed form: "text-delta" gives its delta, "tool-input-delta" the summary of the JSON
    /// in its inputTextDelta; other types nothing.
    virtual std::vector<common::String> handleChatResponseWithType(const common::String& event) const;
    /// The messages as a JSON array of {"role", "content"} objects.
    static std::string messagesJson(const common::Messages& messages, bool filterSystem);

protected:
    /// A request to the address with the JSON content type and the key's header.
    platform::HttpRequest jsonRequest(const std::string& method, const common::String& url) const;
    /// The service and model at info level; the messages at debug level only.
    void logRequest(const char16_t* title, const common::Messages& messages) const;
    std::optional<platform::HttpRequest> threadRequest(const std::string& method, const common::String& path) const;

private:
    std::shared_ptr<common::AIProvider> mProvider;
    std::shared_ptr<common::Messages> mMessages;
    double mTemperature;
    std::int64_t mTokenExpiresIn = kDefaultTokenExpiresIn;
};

} // namespace app
