#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/base/ServiceLimits.h"
#include "cloudbridge/service/wire/ServiceRequest.h"
#include "cloudbridge/service/storage/SignatureV4.h"
#include "cloudbridge/service/storage/StorageClaims.h"
#include "cloudbridge/service/storage/StorageGrant.h"
#include "cloudbridge/service/storage/StorageRelay.h"
#include "cloudbridge/service/storage/UncountedUploads.h"

#include <optional>
#include <string>
#include <variant>

namespace cloudbridge::service {

/// The storage front ("/s3/<bucket>/<key>"): takes a PUT signed with Signature Version 4 under
/// credentials of the identity pool (StorageGrant), checks that it puts a digest object
/// ("f1/<name>.json", a digest's JSON) into the pool's bucket within its identity's quota of
/// objects and bytes per window, and relays it to the object store under the store's own keys,
/// which stores it only under a new key: the key is claimed in the database for the upload, so
/// that of two puts at once the second is refused, and the store refuses a key it holds. The
/// claim and the count run on a worker, the relay between them elsewhere (StorageTransfers). Only
/// what the store stored counts in the quota, and all of it does: a count that failed after the
/// store stored is made again later (UncountedUploads). Everything else is refused in the store's XML
/// error form; a store that failed is 502, one not reached (or not in time) 503.
class StorageService {
public:
    inline static const char* const Prefix = "/s3/";

    StorageService(const StorageGrant& grant, std::string bucket, StorageRelay relay)
        : mGrant(grant), mBucket(std::move(bucket)), mRelay(std::move(relay)) {}

    /// A put whose key is claimed, to be relayed to the store off the workers and then recorded.
    struct Claimed {
        StorageClaims::Upload upload;
        StorageClaims::Owner owner;
    };

    /// A put's checks and its key's claim, on `claims` (which hold the keys under way and count
    /// the identity's objects and bytes): its refusal, or its claim.
    std::variant<Answer, Claimed> claim(const ServiceRequest& request, StorageClaims& claims,
                                        const ServiceLimits& limits) const;
    /// What the relay made of a claimed put, recorded on `claims` (any worker's; none while the
    /// database cannot be reached): counted when stored and given back when not; its answer.
    Answer recorded(StorageClaims* claims, const Claimed& claimed, const StorageRelay::Outcome& stored,
                    const ServiceLimits& limits) const;
    const StorageRelay& relay() const { return mRelay; }

    /// A put's refusal from its head alone (all its checks but its signature over the body), or none.
    std::optional<Answer> headRefusal(const ServiceRequest& request) const;

    /// The identity whose credentials the request's head carries (its signature unchecked), or
    /// none: whom its upload counts for in the storage front's pool.
    std::string identityOf(const ServiceRequest& request) const;
    /// Counts the objects stored whose count failed, on `claims`; those it cannot count yet stay
    /// for later (a lost connection is the caller's to handle).
    void countUncounted(StorageClaims& claims, const ServiceLimits& limits) const;

    /// The store's error form: <Error><Code>…</Code><Message>…</Message></Error>.
    static Answer error(int status, const std::string& code, const std::string& message);
    /// "f1/" and a name of letters, digits, "-" and "_" (64 at most) and ".json".
    static bool digestKey(const std::string& key);
    /// A digest's JSON: an object whose members begin with the app's identity, "startTime",
    /// "period", "id", ["package",] "versionName" and "appName", texts but for the period's number.
    static bool digestBody(const std::string& body);

private:
    /// What signs a put: its credential and the pool's holder of it.
    struct Signer {
        SignatureV4::Credential credential;
        StorageGrant::Holder holder;
    };
    /// The refusal of what the request's head shows, or what signs it (its signature unchecked).
    std::variant<Answer, Signer> signer(const ServiceRequest& request, const std::string& bucket,
                                        const std::string& key) const;
    /// The refusal of the request, or the identity it is signed for.
    std::variant<Answer, std::string> holder(const ServiceRequest& request, const std::string& bucket,
                                             const std::string& key) const;

    const StorageGrant& mGrant;
    std::string mBucket;
    StorageRelay mRelay;
    mutable UncountedUploads mUncounted;
};

}  // namespace cloudbridge::service
