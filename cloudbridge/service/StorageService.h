#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/ServiceRequest.h"
#include "cloudbridge/service/StorageGrant.h"
#include "cloudbridge/service/StorageRelay.h"

#include <string>

namespace cloudbridge::service {

/// The storage front ("/s3/<bucket>/<key>"): takes a PUT signed with Signature Version 4 under
/// credentials of the identity pool (StorageGrant), checks that it puts a new digest object
/// ("f1/<name>.json", JSON) into the pool's bucket, and relays it to the object store under the
/// store's own keys. Everything else is refused in the store's XML error form.
class StorageService {
public:
    inline static const char* const Prefix = "/s3/";

    StorageService(const StorageGrant& grant, std::string bucket, StorageRelay relay)
        : mGrant(grant), mBucket(std::move(bucket)), mRelay(std::move(relay)) {}

    Answer put(const ServiceRequest& request) const;

    /// The store's error form: <Error><Code>…</Code><Message>…</Message></Error>.
    static Answer error(int status, const std::string& code, const std::string& message);
    /// "f1/" and a name of letters, digits, "-" and "_" (64 at most) and ".json".
    static bool digestKey(const std::string& key);

private:
    std::optional<Answer> refusal(const ServiceRequest& request, const std::string& bucket, const std::string& key) const;

    const StorageGrant& mGrant;
    std::string mBucket;
    StorageRelay mRelay;
};

}  // namespace cloudbridge::service
