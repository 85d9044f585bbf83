#pragma once

#include "cloudbridge/service/storage/IdentityPoolService.h"
#include "cloudbridge/service/accounts/Mailer.h"
#include "cloudbridge/service/base/ServiceLimits.h"
#include "cloudbridge/service/storage/StorageGrant.h"
#include "cloudbridge/service/storage/StorageService.h"
#include "cloudbridge/service/accounts/TokenSigner.h"

#include <memory>
#include <optional>
#include <string>

namespace cloudbridge::service {

/// What every worker of a process shares, fixed at start and only read afterwards: the keys,
/// the mail program, the base of its mailed links, the limits and, when configured, the identity pool and its storage front.
struct ServiceShared {
    ServiceShared(const std::string& serviceKey, const std::string& projectId, std::string apiKey, std::string sendmail,
                  ServiceLimits limits)
        : signer(serviceKey, projectId), mailer(std::move(sendmail)), apiKey(std::move(apiKey)), grant(serviceKey),
          limits(limits) {}

    /// The identity pool whose identities may put digest objects into the store.
    void setStoragePool(const StorageKeys& keys);

    TokenSigner signer;
    Mailer mailer;
    std::string apiKey;
    StorageGrant grant;
    ServiceLimits limits;
    std::string linkBase;  // what the mailed links start with: the service's address as its readers reach it
    std::optional<StorageKeys> pool;
    std::unique_ptr<StorageService> storage;
};

}  // namespace cloudbridge::service
