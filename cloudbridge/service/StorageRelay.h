#pragma once

#include <string>

namespace cloudbridge::service {

/// Puts objects into the object store under the store's own long-lived keys (libcurl, signed
/// with Signature Version 4): the one place those keys are used. Blocking; bounded in time.
class StorageRelay {
public:
    struct Target {
        std::string endpoint;  // "http://host:port" of the store; objects are "<endpoint>/<bucket>/<key>"
        std::string region;
        std::string accessKeyId;
        std::string secretKey;
    };
    struct Outcome {
        int status = 0;       // the store's HTTP status; 0 when it was not reached
        std::string detail;   // libcurl's reason when it was not reached
    };

    explicit StorageRelay(Target target) : mTarget(std::move(target)) {}

    /// The store's answer to a HEAD of the object (200 when it exists, 404 when not).
    Outcome head(const std::string& bucket, const std::string& key) const;
    Outcome put(const std::string& bucket, const std::string& key, const std::string& contentType,
                const std::string& body) const;

private:
    Outcome send(const std::string& method, const std::string& bucket, const std::string& key,
                 const std::string& contentType, const std::string* body) const;

    Target mTarget;
};

}  // namespace cloudbridge::service
