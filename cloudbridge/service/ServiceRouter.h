#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/DatabaseService.h"
#include "cloudbridge/service/EventService.h"
#include "cloudbridge/service/IdentityPoolService.h"
#include "cloudbridge/service/IdentityService.h"
#include "cloudbridge/service/ServiceRequest.h"
#include "cloudbridge/service/StorageGrant.h"
#include "cloudbridge/service/StorageService.h"

#include <memory>
#include <string>

namespace cloudbridge::service {

/// Sends each request to its service: accounts calls need the configured API key as "key";
/// bodies are JSON (the token refresh also takes a form) holding nothing the store cannot keep;
/// identity-pool calls and the storage front answer only when a storage pool is set. A
/// malformed request gets 400 with its reason; store faults become a 500 without their text.
class ServiceRouter {
public:
    static constexpr std::size_t MaxBodyBytes = 2u << 20;

    ServiceRouter(Store& store, RecordStore& records, Brakes& brakes, const ServiceLimits& limits,
                  const TokenSigner& signer, const Mailer& mailer, std::string apiKey, const std::string& serviceKey)
        : mStore(store), mIdentity(store, brakes, limits, signer, mailer), mDatabase(records, signer),
          mEvents(store, brakes, limits, signer), mApiKey(std::move(apiKey)), mGrant(serviceKey) {}

    Answer route(const ServiceRequest& request);
    /// The identity pool whose identities may put digest objects into the store; none until set.
    void setStoragePool(const StorageKeys& keys);

private:
    Answer accounts(const ServiceRequest& request);
    Answer identityPool(const ServiceRequest& request) const;
    Answer storage(const ServiceRequest& request) const;

    Store& mStore;
    IdentityService mIdentity;
    DatabaseService mDatabase;
    EventService mEvents;
    std::string mApiKey;
    StorageGrant mGrant;
    std::unique_ptr<IdentityPoolService> mPool;
    std::unique_ptr<StorageService> mStorage;
};

}  // namespace cloudbridge::service
