#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/shares/Brakes.h"
#include "cloudbridge/service/storage/StorageGrant.h"
#include "cloudbridge/service/database/Store.h"

#include <chrono>
#include <string>

namespace cloudbridge::service {

/// The object store behind the pool: its address, its own long-lived keys (which never leave
/// the service), the pool's one bucket, and how long the pool's credentials last.
struct StorageKeys {
    std::string poolId;  // "<region>:<identifier>"
    std::string accessKeyId;
    std::string secretKey;
    std::string endpoint;  // "http://host:port"
    std::string bucket;
    std::chrono::seconds credentialsLifetime{3600};
};

/// The identity pool's two calls in their JSON 1.1 form ("X-Amz-Target" names the call):
/// GetId gives a new identity of the configured pool and records it; GetCredentialsForIdentity
/// answers only an identity that GetId gave with short-lived credentials of its own
/// (StorageGrant: at most an hour, good only for putting digest objects through the storage
/// front). New identities are counted per client address and window. Errors are
/// {"__type","message"} with status 400.
class IdentityPoolService {
public:
    inline static const char* const ContentType = "application/x-amz-json-1.1";
    static constexpr std::chrono::seconds MaxLifetime{3600};

    IdentityPoolService(Store& store, Brakes& brakes, const ServiceLimits& limits, const StorageGrant& grant,
                        std::string poolId, std::chrono::seconds lifetime)
        : mStore(store), mBrakes(brakes), mLimits(limits), mGrant(grant), mPoolId(std::move(poolId)),
          mLifetime(lifetime) {}

    bool configured() const { return !mPoolId.empty(); }
    /// `client` is the sender's address, whose new identities are counted.
    Answer call(const std::string& target, const std::string& contentType, const std::string& body,
                const std::string& client) const;

    static Answer error(const std::string& type, const std::string& message, int status = 400);

private:
    std::string region() const;
    Answer credentials(const std::string& identity) const;

    Store& mStore;
    Brakes& mBrakes;
    const ServiceLimits& mLimits;
    const StorageGrant& mGrant;
    std::string mPoolId;
    std::chrono::seconds mLifetime;
};

}  // namespace cloudbridge::service
