#pragma once

#include "common/ai/AIAuthHeaderType.h"
#include "common/ai/AIProviderService.h"
#include "common/ai/AuthenticationMethod.h"
#include "common/features/Features.h"
#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace common {

/// One AI service that the app may call: which service, whether it is on, where it is reached
/// (a custom base URL), which model, the publication's credentials for it and its features.
///
/// Each provider has an id that stays with it through reading and writing the app definition,
/// so that settings naming a provider keep finding it. The key, client id and client secret
/// are secrets of the publication: nothing here logs or prints them.
class AIProvider {
public:
    static constexpr std::int32_t DEFAULT_MAX_TOKENS = 4096;

    explicit AIProvider(const std::optional<AIProviderService>& service);
    AIProvider(const AIProvider&) = delete;
    AIProvider& operator=(const AIProvider&) = delete;

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }
    bool hasId() const;

    const std::optional<AIProviderService>& getProviderService() const noexcept { return mProviderService; }
    bool hasProviderService() const noexcept { return mProviderService.has_value(); }
    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) noexcept { mEnabled = enabled; }

    const String& getCustomBaseUrl() const noexcept { return mCustomBaseUrl; }
    void setCustomBaseUrl(const String& url) { mCustomBaseUrl = url; }
    bool hasCustomBaseUrl() const;
    const String& getModel() const noexcept { return mModel; }
    void setModel(const String& model) { mModel = model; }
    bool hasModel() const;
    const String& getApiKey() const noexcept { return mApiKey; }
    void setApiKey(const String& key) { mApiKey = key; }
    bool hasApiKey() const;
    const String& getClientId() const noexcept { return mClientId; }
    void setClientId(const String& clientId) { mClientId = clientId; }
    bool hasClientId() const;
    const String& getClientSecret() const noexcept { return mClientSecret; }
    void setClientSecret(const String& secret) { mClientSecret = secret; }
    bool hasClientSecret() const;

    /// 0 when the service sets no limit of its own.
    std::int32_t getMaxTokens() const noexcept { return mMaxTokens; }
    void setMaxTokens(std::int32_t maxTokens) noexcept { mMaxTokens = maxTokens; }

    /// The provider's feature naming an assistant of the service (its threads keep the role).
    static const String FEATURE_ASSISTANT_ID;
    /// The value of "assistant-id"; "" when the feature is not set.
    String getAssistantId() const;
    /// True when getAssistantId is not blank.
    bool hasAssistantId() const;
    /// The feature naming the header that carries the key: "authorization-bearer" (when
    /// missing), "api-key", "x-api-key" or "none".
    static const String FEATURE_AUTH_HEADER_TYPE;
    static const String FEATURE_AUTHENTICATION_METHOD;
    /// AUTHORIZATION_BEARER without the feature; none for a value that names no type.
    std::optional<AIAuthHeaderType> getAuthHeaderType() const;
    void setAuthHeaderType(const AIAuthHeaderType& type);
    /// The headers that carry the key (or token) given; none for "none" or an unknown type.
    std::vector<std::pair<String, String>> getAuthHeaders(const String& key) const;
    /// The configured key, except for the one service whose requests first obtain a token: its
    /// feature decides (an unknown value keeps the key), else both client id and secret do.
    AuthenticationMethod getAuthenticationMethod() const;
    void setAuthenticationMethod(const AuthenticationMethod& method);
    /// Sets "assistant-id" (also to a blank or null id).
    void setAssistantId(const String& id);
    /// Whether requests may carry a temperature (not for some models of some services).
    bool isTemperatureSupported() const;

    Features& getFeatures() noexcept { return mFeatures; }
    const Features& getFeatures() const noexcept { return mFeatures; }

private:
    String mId;
    std::optional<AIProviderService> mProviderService;
    bool mEnabled = true;
    String mCustomBaseUrl;
    String mModel;
    String mApiKey;
    String mClientId;
    String mClientSecret;
    std::int32_t mMaxTokens = 0;
    Features mFeatures;
};

} // namespace common
