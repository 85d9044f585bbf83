#include "cloudbridge/service/IdentityPoolService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "platform/core/RandomUuid.h"

#include <chrono>

namespace cloudbridge::service {

namespace {

constexpr std::string_view TargetPrefix = "AWSCognitoIdentityService.";

std::string textField(const platform::ValueDictionary& fields, const char16_t* key) {
    auto found = fields.find(key);
    if (found == fields.end() || !found->second.text()) return {};
    return found->second.text()->toUtf8();
}

// The pool's identities carry their UUID in lower case.
std::string randomId() { return platform::randomUuidString().toLowerCase().toUtf8(); }

platform::Value text(const std::string& value) { return platform::Value(common::String::fromUtf8(value)); }

}  // namespace

Answer IdentityPoolService::error(const std::string& type, const std::string& message) {
    return Answer{400, JsonDocument::write(platform::Value(platform::ValueDictionary{
                           {u"__type", text(type)}, {u"message", text(message)}}))};
}

std::string IdentityPoolService::region() const { return mKeys.poolId.substr(0, mKeys.poolId.find(':')); }

Answer IdentityPoolService::call(const std::string& target, const std::string& contentType, const std::string& body) const {
    if (!configured()) return error("ResourceNotFoundException", "No identity pool is configured");
    if (contentType.rfind(ContentType, 0) != 0) return error("SerializationException", "Expected " + std::string(ContentType));
    auto value = JsonDocument::read(body);
    if (!value || !value->dictionary()) return error("SerializationException", "The body is no JSON object");
    const auto& fields = *value->dictionary();
    if (target == std::string(TargetPrefix) + "GetId") {
        if (textField(fields, u"IdentityPoolId") != mKeys.poolId)
            return error("ResourceNotFoundException", "IdentityPool not found");
        return Answer{200, JsonDocument::write(platform::Value(platform::ValueDictionary{
                               {u"IdentityId", text(region() + ":" + randomId())}}))};
    }
    if (target == std::string(TargetPrefix) + "GetCredentialsForIdentity") {
        const std::string identity = textField(fields, u"IdentityId");
        const std::string prefix = region() + ":";
        if (identity.size() != prefix.size() + 36 || identity.rfind(prefix, 0) != 0)
            return error("ResourceNotFoundException", "Identity not found");
        const auto expiration = std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch()).count() + CredentialsSeconds;
        platform::ValueDictionary credentials{{u"AccessKeyId", text(mKeys.accessKeyId)},
                                              {u"SecretKey", text(mKeys.secretKey)},
                                              {u"SessionToken", text("")},
                                              {u"Expiration", platform::Value(static_cast<std::int64_t>(expiration))}};
        return Answer{200, JsonDocument::write(platform::Value(platform::ValueDictionary{
                               {u"IdentityId", text(identity)}, {u"Credentials", platform::Value(credentials)}}))};
    }
    return error("UnknownOperationException", "Unknown operation");
}

}  // namespace cloudbridge::service
