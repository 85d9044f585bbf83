#pragma once

#include "common/text/String.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace app {

/// Where the identity pool and the object store are reached. Empty means the public service of
/// the region; tests and the project's own service name loopback addresses.
struct S3Endpoints {
    std::string identity;  // base address of the identity-pool calls
    std::string storage;   // base address of the store; objects are "<storage>/<bucket>/<key>"
};

/// Puts objects into a bucket with credentials of an identity pool: the pool's two JSON calls
/// (an identity id, then its temporary keys) and a PUT signed with Signature Version 4, all
/// through the app's HTTP client. Keys, the pool id and tokens are never logged. Completions and
/// progress arrive on the main queue. Main thread only.
class S3TransferClient {
public:
    /// Empty on success, else what failed.
    using Completion = std::function<void(const std::string& error)>;
    using Progress = std::function<void(double fraction)>;

    S3TransferClient(std::string region, std::string poolId, S3Endpoints endpoints = {});

    /// Registers the client under the key (replacing one registered before).
    static void registerClient(const common::String& key, std::shared_ptr<S3TransferClient> client);
    /// The client registered under the key, or none.
    static std::shared_ptr<S3TransferClient> lookup(const common::String& key);
    static void unregisterAll();

    const std::string& region() const { return mRegion; }
    std::string identityUrl() const;
    std::string objectUrl(const std::string& bucket, const std::string& key) const;

    /// Starts the upload of the bytes and returns at once; the completion is called once.
    void uploadData(std::string data, std::string bucket, std::string key, std::string contentType,
                    Progress progress, Completion completion);

private:
    struct Credentials {
        std::string accessKeyId;
        std::string secretKey;
        std::string sessionToken;
        double expiration = 0;  // seconds since 1970; 0 when unknown
    };
    using CredentialsReady = std::function<void(const std::string& error)>;

    void withCredentials(CredentialsReady ready);
    void requestIdentityId(CredentialsReady ready);
    void requestCredentials(CredentialsReady ready);
    void put(const std::shared_ptr<std::string>& data, const std::string& bucket, const std::string& key,
             const std::string& contentType, const Progress& progress, const Completion& completion);
    void postIdentityCall(const std::string& target, std::string body,
                          std::function<void(const std::string& answer, const std::string& error)> done);

    std::string mRegion;
    std::string mPoolId;
    S3Endpoints mEndpoints;
    std::string mIdentityId;
    Credentials mCredentials;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

    static std::map<common::String, std::shared_ptr<S3TransferClient>>& registry();
};

}  // namespace app
