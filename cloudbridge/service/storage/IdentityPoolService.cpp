/*
 * Answers the pool's JSON calls: call checks configuration, content type and body in that order,
 * then picks the branch by the full target name, and each way out is an Answer with the pool's
 * content type. The two branches meet only in the store: GetId adds an identity there, and
 * credentials are issued only once the store is found to know it. An identity must therefore be
 * recorded before it is given out.
 */
#include "cloudbridge/service/storage/IdentityPoolService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "platform/core/RandomUuid.h"

namespace cloudbridge::service {

namespace {

constexpr std::string_view TargetPrefix = "AWSCognitoIdentityService.";

// A missing field and one that is not text both come back empty. For IdentityPoolId that can never
// match, as call has already made sure the configured id is not empty.
std::string textField(const platform::ValueDictionary& fields, const char16_t* key) {
    auto found = fields.find(key);
    if (found == fields.end() || !found->second.text()) return {};
    return found->second.text()->toUtf8();
}

// The pool's identities carry their UUID in lower case.
std::string randomId() { return platform::randomUuidString().toLowerCase().toUtf8(); }

platform::Value text(const std::string& value) { return platform::Value(common::String::fromUtf8(value)); }

}  // namespace

Answer IdentityPoolService::error(const std::string& type, const std::string& message, int status) {
    return Answer{status, JsonDocument::write(platform::Value(platform::ValueDictionary{
                           {u"__type", text(type)}, {u"message", text(message)}})),
                  ContentType};
}

// For "eu-west-1:abc" this is "eu-west-1"; an id without a colon comes back whole, since substr
// takes npos as up to the end.
std::string IdentityPoolService::region() const { return mPoolId.substr(0, mPoolId.find(':')); }

Answer IdentityPoolService::call(const std::string& target, const std::string& contentType, const std::string& body,
                                 const std::string& client) const {
    if (!configured()) return error("ResourceNotFoundException", "No identity pool is configured");
    // Only the start is compared, so a parameter after the type, such as "; charset=utf-8", is
    // accepted.
    if (contentType.rfind(ContentType, 0) != 0) return error("SerializationException", "Expected " + std::string(ContentType));
    auto value = JsonDocument::read(body);
    if (!value || !value->dictionary()) return error("SerializationException", "The body is no JSON object");
    const auto& fields = *value->dictionary();
    if (target == std::string(TargetPrefix) + "GetId") {
        if (textField(fields, u"IdentityPoolId") != mPoolId)
            return error("ResourceNotFoundException", "IdentityPool not found");
        // Taken after the pool id has matched, so that a call for another pool uses up none of the
        // address's share, and before the store is touched, so that a refused call records
        // nothing.
        if (!mBrakes.take({{"identities-client:" + client, 1, mLimits.identitiesPerClient}}, mLimits.identitiesWindow))
            return error("TooManyRequestsException", "Too many new identities from this address; try again later");
        const std::string identity = region() + ":" + randomId();
        mStore.addPoolIdentity(identity);
        return Answer{200, JsonDocument::write(platform::Value(platform::ValueDictionary{{u"IdentityId", text(identity)}})),
                      ContentType};
    }
    if (target == std::string(TargetPrefix) + "GetCredentialsForIdentity") {
        const std::string identity = textField(fields, u"IdentityId");
        // The length, in UTF-8 bytes, is tested first, so that an overlong text never reaches the
        // store.
        if (identity.size() > 128 || !mStore.poolIdentityKnown(identity))
            return error("ResourceNotFoundException", "Identity not found");
        return credentials(identity);
    }
    return error("UnknownOperationException", "Unknown operation");
}

Answer IdentityPoolService::credentials(const std::string& identity) const {
    // The configured lifetime is capped here: 7200 seconds become 3600, while 900 stay 900.
    auto grant = mGrant.issue(identity, std::min(mLifetime, MaxLifetime), std::chrono::system_clock::now());
    platform::ValueDictionary credentials{{u"AccessKeyId", text(grant.accessKeyId)},
                                          {u"SecretKey", text(grant.secretKey)},
                                          {u"SessionToken", text(grant.sessionToken)},
                                          {u"Expiration", platform::Value(grant.expiration)}};
    return Answer{200, JsonDocument::write(platform::Value(platform::ValueDictionary{
                           {u"IdentityId", text(identity)}, {u"Credentials", platform::Value(credentials)}})),
                  ContentType};
}

}  // namespace cloudbridge::service
