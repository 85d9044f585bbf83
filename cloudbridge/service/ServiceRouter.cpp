#include "cloudbridge/service/ServiceRouter.h"

#include "cloudbridge/json/JsonDocument.h"

#include <stdexcept>

namespace cloudbridge::service {

namespace {

std::optional<platform::ValueDictionary> jsonBody(const std::string& body) {
    auto value = JsonDocument::read(body);
    if (!value || !value->dictionary()) return std::nullopt;
    return *value->dictionary();
}

}  // namespace

void ServiceRouter::setStoragePool(const StorageKeys& keys) {
    mPool = std::make_unique<IdentityPoolService>(mStore, mGrant, keys.poolId, keys.credentialsLifetime);
    const std::string region = keys.poolId.substr(0, keys.poolId.find(':'));
    mStorage = std::make_unique<StorageService>(
        mGrant, keys.bucket, StorageRelay({keys.endpoint, region, keys.accessKeyId, keys.secretKey}));
}

Answer ServiceRouter::route(const ServiceRequest& request) {
    const std::string& body = request.body;
    const std::string contentType = request.header("content-type");
    if (body.size() > MaxBodyBytes) return Answer::databaseError(413, "Request too large");
    try {
        switch (request.kind) {
        case ServiceRequest::Kind::Identity:
        case ServiceRequest::Kind::TokenRefresh: {
            auto key = request.query.find("key");
            if (key == request.query.end() || key->second != mApiKey)
                return Answer::authError("API key not valid. Please pass a valid API key.", 400);
            std::optional<platform::ValueDictionary> fields;
            if (request.kind == ServiceRequest::Kind::TokenRefresh &&
                contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
                platform::ValueDictionary form;
                for (const auto& [name, value] : ServiceRequest::parameters(body))
                    form.insert_or_assign(common::String::fromUtf8(name), platform::Value(common::String::fromUtf8(value)));
                fields = form;
            } else {
                fields = jsonBody(body);
            }
            if (!fields) return Answer::authError("INVALID_JSON_PAYLOAD");
            return request.kind == ServiceRequest::Kind::Identity ? mIdentity.call(request.call, *fields, request.peer)
                                                                  : mIdentity.refresh(*fields);
        }
        case ServiceRequest::Kind::Node: return mDatabase.handle(request.method, request.node, request.query, body);
        case ServiceRequest::Kind::Event: return event(request.header("authorization"), body);
        case ServiceRequest::Kind::IdentityPool: return identityPool(request);
        case ServiceRequest::Kind::Storage: return storage(request);
        case ServiceRequest::Kind::Unknown: break;
        }
        return Answer::databaseError(404, "Not found");
    } catch (const std::exception&) {
        return Answer::databaseError(500, "Internal error");
    }
}

Answer ServiceRouter::identityPool(const ServiceRequest& request) const {
    const std::string target = request.header("x-amz-target");
    if (target.empty()) return Answer::databaseError(404, "Not found");
    if (!mPool) return IdentityPoolService::error("ResourceNotFoundException", "No identity pool is configured");
    return mPool->call(target, request.header("content-type"), request.body);
}

Answer ServiceRouter::storage(const ServiceRequest& request) const {
    if (!mStorage) return StorageService::error(404, "NoSuchBucket", "No store is configured");
    return mStorage->put(request);
}

Answer ServiceRouter::event(const std::string& authorization, const std::string& body) {
    auto fields = jsonBody(body);
    if (!fields) return Answer::databaseError(400, "The event must be an object");
    auto name = fields->find(u"name");
    if (name == fields->end() || !name->second.text()) return Answer::databaseError(400, "The event needs a name");
    std::string uid;
    constexpr std::string_view bearer = "Bearer ";
    if (authorization.rfind(bearer, 0) == 0)
        if (auto session = mSigner.verify(authorization.substr(bearer.size()), std::chrono::system_clock::now()))
            uid = session->uid;
    auto properties = fields->find(u"properties");
    std::string propertiesJson = properties == fields->end() ? "{}" : JsonDocument::write(properties->second);
    mStore.addEvent(uid, name->second.text()->toUtf8(), propertiesJson);
    return Answer{200, "{}"};
}

}  // namespace cloudbridge::service
