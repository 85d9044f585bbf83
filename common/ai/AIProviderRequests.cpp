// What an AI provider puts into its requests: the header that carries the key, whether a
// temperature may be sent.
#include "common/ai/AIProvider.h"

namespace common {

const String AIProvider::FEATURE_AUTH_HEADER_TYPE(u"auth-header-type");
const String AIProvider::FEATURE_AUTHENTICATION_METHOD(u"authentication-method");

namespace {

bool hasFeatureNamed(const Features& features, const String& name) { return features.get(name) != nullptr; }

} // namespace

std::optional<AIAuthHeaderType> AIProvider::getAuthHeaderType() const {
    if (!hasFeatureNamed(mFeatures, FEATURE_AUTH_HEADER_TYPE)) return AIAuthHeaderType::AUTHORIZATION_BEARER;
    return AIAuthHeaderType::fromString(mFeatures.getValue(FEATURE_AUTH_HEADER_TYPE));
}

void AIProvider::setAuthHeaderType(const AIAuthHeaderType& type) {
    mFeatures.setValue(FEATURE_AUTH_HEADER_TYPE, type.getText());
}

std::vector<std::pair<String, String>> AIProvider::getAuthHeaders(const String& key) const {
    const auto type = getAuthHeaderType();
    if (type == AIAuthHeaderType::AUTHORIZATION_BEARER) return {{String(u"Authorization"), String(u"Bearer ") + key}};
    if (type == AIAuthHeaderType::API_KEY) return {{String(u"api-key"), key}};
    if (type == AIAuthHeaderType::X_API_KEY) return {{String(u"x-api-key"), key}};
    // "none", and a text that names no header type.
    return {};
}

AuthenticationMethod AIProvider::getAuthenticationMethod() const {
    if (mProviderService != AIProviderService::GLOO) return AuthenticationMethod::API_KEY;
    if (hasFeatureNamed(mFeatures, FEATURE_AUTHENTICATION_METHOD)) {
        return AuthenticationMethod::fromString(mFeatures.getValue(FEATURE_AUTHENTICATION_METHOD))
            .value_or(AuthenticationMethod::API_KEY);
    }
    return hasClientId() && hasClientSecret() ? AuthenticationMethod::OAUTH_CLIENT_CREDENTIALS
                                              : AuthenticationMethod::API_KEY;
}

void AIProvider::setAuthenticationMethod(const AuthenticationMethod& method) {
    mFeatures.setValue(FEATURE_AUTHENTICATION_METHOD, method.getText());
}

void AIProvider::setAssistantId(const String& id) { mFeatures.setValue(FEATURE_ASSISTANT_ID, id); }

bool AIProvider::isTemperatureSupported() const {
    if (!mProviderService) return true;
    if (*mProviderService == AIProviderService::CHIPP) return false;
    if (*mProviderService == AIProviderService::OPENAI && hasModel()) {
        return mModel.startsWith(u"gpt-4") || mModel.startsWith(u"gpt-3");
    }
    return true;
}

} // namespace common
