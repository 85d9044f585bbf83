#pragma once

#include "assistant/BaseAIChatProvider.h"

#include <mutex>
#include <optional>

namespace app {

/// The chat provider of the Gloo service: a client-credentials token (HTTP Basic client
/// authentication) fetched before every streamed chat, the version-2 chat path, and a body with
/// Gloo's routing members and tradition. The token stays in this provider, which serves one
/// request: the configured key is never overwritten, and neither is written anywhere.
class GlooChatProvider : public BaseAIChatProvider {
public:
    enum class RoutingMethod { AutoRouting, ModelFamily, ModelChoice };
    enum class ModelFamily { OpenAI, Anthropic, Google, OpenSource };
    enum class Tradition { GeneralChristian, Evangelical, Catholic, Mainline };

    static const common::String FEATURE_ROUTING_MODE;
    static const common::String FEATURE_MODEL_FAMILY;
    static const common::String FEATURE_TRADITION;

    /// Exact texts only, case included; none for any other text.
    static std::optional<RoutingMethod> routingFromText(const common::String& text);
    static std::optional<ModelFamily> familyFromText(const common::String& text);
    static std::optional<Tradition> traditionFromText(const common::String& text);
    static common::String textOf(ModelFamily family);
    static common::String textOf(Tradition tradition);

    using BaseAIChatProvider::BaseAIChatProvider;

    common::String getApiKey() const override;
    /// The lifetime the token service reported, else the default.
    std::int64_t tokenExpiresIn() const override;
    common::String getChatUrl() const override;
    platform::HttpRequest getChatUrlRequest(const common::String& url, const common::Messages& messages,
                                            bool streaming) const override;
    /// With client credentials: fetches a token, then completes on the HTTP client's thread.
    /// Otherwise completes at once and the configured key is sent.
    void getAuthToken(AuthCompletion completion) override;
    /// The token request; none without a valid address, a client id or a client secret.
    std::optional<platform::HttpRequest> createAuthRequestMessage() const;
    /// What a token answer says: the token and its lifetime, or why it holds none.
    struct TokenAnswer {
        common::String token;
        std::optional<std::int64_t> expiresIn;
        std::optional<AIError> error;
    };
    /// Reads the body of a token answer (its status plays no part): a JSON object with a text
    /// "access_token" and, optionally, an integer "expires_in".
    static TokenAnswer readTokenAnswer(const std::string& body);
    /// "Basic " and the Base64 of the Latin-1 bytes of "id:secret"; null when a character is
    /// outside Latin-1.
    static common::String basicCredentials(const common::String& clientId, const common::String& clientSecret);

private:
    /// Shared with a token request in flight, which may end after this provider is gone.
    struct TokenState {
        std::mutex mutex;
        common::String token;
        std::optional<std::int64_t> expiresIn;
    };
    std::shared_ptr<TokenState> mToken = std::make_shared<TokenState>();
};

} // namespace app
