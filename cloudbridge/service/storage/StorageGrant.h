#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace cloudbridge::service {

/// Short-lived object-store credentials for one identity of the pool, in the identity pool's
/// form (access key id, secret key, session token, expiry), good only for the service's storage
/// front. Stateless: the session token carries the access key id, the identity and the expiry
/// under the service's MAC, and the secret key is derived from them, so nothing is stored and
/// the store's own long-lived secret never leaves the service.
class StorageGrant {
public:
    struct Credentials {
        std::string accessKeyId;
        std::string secretKey;
        std::string sessionToken;
        std::int64_t expiration = 0;  // seconds since 1970
    };
    struct Holder {
        std::string identityId;
        std::string secretKey;
    };

    /// `key` is the service's secret (32 bytes or more); grants are keyed apart from its tokens.
    explicit StorageGrant(const std::string& key);

    Credentials issue(const std::string& identityId, std::chrono::seconds lifetime,
                      std::chrono::system_clock::time_point now) const;
    /// The holder of an unexpired session token made by this service for that access key id.
    std::optional<Holder> verify(const std::string& sessionToken, const std::string& accessKeyId,
                                 std::chrono::system_clock::time_point now) const;

private:
    std::string secretFor(const std::string& payload) const;

    std::string mKey;
};

}  // namespace cloudbridge::service
