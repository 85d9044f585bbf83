#pragma once

#include "cloudbridge/service/Answer.h"

#include <string>

namespace cloudbridge::service {

/// The keys the service hands to every identity of its one pool: the object store's own.
struct StorageKeys {
    std::string poolId;  // "<region>:<identifier>"
    std::string accessKeyId;
    std::string secretKey;
};

/// The identity pool's two calls in their JSON 1.1 form ("X-Amz-Target" names the call):
/// GetId gives a new identity of the configured pool, GetCredentialsForIdentity answers an
/// identity of the pool with the store's keys for an hour. Stateless: an identity is its
/// region and a random id. Errors are {"__type","message"} with status 400.
class IdentityPoolService {
public:
    inline static const char* const ContentType = "application/x-amz-json-1.1";
    static constexpr int CredentialsSeconds = 3600;

    explicit IdentityPoolService(StorageKeys keys) : mKeys(std::move(keys)) {}

    bool configured() const { return !mKeys.poolId.empty() && !mKeys.accessKeyId.empty(); }
    Answer call(const std::string& target, const std::string& contentType, const std::string& body) const;

    static Answer error(const std::string& type, const std::string& message);

private:
    std::string region() const;

    StorageKeys mKeys;
};

}  // namespace cloudbridge::service
