#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/DatabaseService.h"
#include "cloudbridge/service/IdentityPoolService.h"
#include "cloudbridge/service/IdentityService.h"
#include "cloudbridge/service/ServiceRequest.h"

#include <string>

namespace cloudbridge::service {

/// Sends each request to its service: accounts calls need the configured API key as "key";
/// bodies are JSON (the token refresh also takes a form); analytics events are stored with the
/// sender's uid when it sends a valid token. Store faults become a 500 without their text.
class ServiceRouter {
public:
    static constexpr std::size_t MaxBodyBytes = 2u << 20;

    ServiceRouter(Store& store, const TokenSigner& signer, const Mailer& mailer, std::string apiKey)
        : mStore(store), mSigner(signer), mIdentity(store, signer, mailer), mDatabase(store, signer),
          mApiKey(std::move(apiKey)) {}

    Answer route(const ServiceRequest& request, const std::string& contentType, const std::string& authorization,
                 const std::string& body);
    /// The identity pool whose identities get the object store's keys; none until set.
    void setStoragePool(StorageKeys keys) { mPool = IdentityPoolService(std::move(keys)); }
    /// An identity-pool call (POST "/" with "X-Amz-Target").
    Answer identityPool(const std::string& target, const std::string& contentType, const std::string& body) const;

private:
    Answer event(const std::string& authorization, const std::string& body);

    Store& mStore;
    const TokenSigner& mSigner;
    IdentityService mIdentity;
    DatabaseService mDatabase;
    std::string mApiKey;
    IdentityPoolService mPool{StorageKeys{}};
};

}  // namespace cloudbridge::service
