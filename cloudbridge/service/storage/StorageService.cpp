/*
 * Checks a put and does the database work on either side of its relay. claim() goes from signer(),
 * which judges the head, through holder(), which checks the signature over the body, to
 * digestBody() and at last the key's claim. The caller then relays the upload and hands the
 * store's outcome to recorded(), which ends the claim and makes the answer. Between requests the
 * object keeps only mUncounted: recorded() adds the uploads whose count failed, and
 * countUncounted() tries them again before the next claim.
 */
#include "cloudbridge/service/storage/StorageService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/base/Crypto.h"
#include "cloudbridge/service/wire/JsonChecks.h"
#include "cloudbridge/service/storage/SignatureV4.h"

#include <algorithm>

namespace cloudbridge::service {

namespace {

// A missing header reads as an empty one, so a put without a content type is refused just as one
// with a wrong type.
std::string header(const ServiceRequest& request, const char* name) {
    auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
}

/// The store's failure with its reason: a store not reached (or not in time) is 503, a store that
/// failed (a 5xx, or an answer it should not give) 502; any other refusal keeps the store's status.
Answer storeFailure(const StorageRelay::Outcome& outcome) {
    // recorded() has already dealt with any 2xx and with 412 when it comes here. The relay's own
    // 502, for a sign-in that gave no token, takes the same path as a store's 5xx, while a 403 for
    // refused keys stays 403.
    if (outcome.status == 0)
        return StorageService::error(503, "ServiceUnavailable", "The store cannot be reached: " + outcome.detail);
    if (outcome.status >= 500)
        return StorageService::error(502, "BadGateway", "The store failed: " + outcome.detail);
    return StorageService::error(outcome.status, "StoreRefused", "The store refused the request: " + outcome.detail);
}

/// The bucket and key a put names ("<bucket>/<key>").
std::pair<std::string, std::string> placeOf(const ServiceRequest& request) {
    // Only the first slash divides: "b/f1/x.json" gives "b" and "f1/x.json". With no slash the
    // whole text is the bucket and the key is empty, which digestKey() refuses.
    const std::size_t slash = request.node.find('/');
    return {request.node.substr(0, slash), slash == std::string::npos ? std::string() : request.node.substr(slash + 1)};
}

}  // namespace

Answer StorageService::error(int status, const std::string& code, const std::string& message) {
    return Answer{status, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>" + code + "</Code><Message>" +
                              message + "</Message></Error>",
                  "application/xml"};
}

bool StorageService::digestKey(const std::string& key) {
    constexpr std::string_view prefix = "f1/", suffix = ".json";
    // The length comes first so that the subtraction below cannot wrap and the name is not empty:
    // "f1/.json" has 8 characters, 3 + 5, and is refused, while "f1/a.json" with 9 goes on.
    if (key.size() <= prefix.size() + suffix.size() || key.rfind(prefix, 0) != 0 ||
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    std::string_view name(key.data() + prefix.size(), key.size() - prefix.size() - suffix.size());
    // Plain ASCII ranges, whatever the locale. No slash, dot or percent sign gets through, which
    // matters because the relay puts the key into the store's address without escaping it.
    return name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
           });
}

bool StorageService::digestBody(const std::string& body) {
    auto value = JsonDocument::read(body);
    const platform::ValueDictionary* members = value ? value->dictionary() : nullptr;
    if (!members || JsonChecks::fault(body, *value)) return false;
    // Gives null for an absent member, so that the checks below can tell a missing "package",
    // which is allowed, from one that is not text.
    auto member = [members](const char16_t* name) {
        auto found = members->find(name);
        return found == members->end() ? nullptr : &found->second;
    };
    for (const char16_t* name : {u"startTime", u"id", u"versionName", u"appName"}) {
        const platform::Value* text = member(name);
        if (!text || !text->text()) return false;
    }
    const platform::Value* period = member(u"period");
    const platform::Value* package = member(u"package");
    return period && period->integer() && (!package || package->text());
}

// Uses nothing of the body, so it can run before the body is there. Passing it does not prove who
// sent the request: the token shows whose the access key id is, and only holder() checks that the
// sender knows the secret key.
std::variant<Answer, StorageService::Signer> StorageService::signer(const ServiceRequest& request,
                                                                     const std::string& bucket,
                                                                     const std::string& key) const {
    if (request.method != "PUT") return error(403, "AccessDenied", "Only new objects may be put here");
    if (bucket != mBucket || !digestKey(key) || !request.rawQuery.empty())
        return error(403, "AccessDenied", "These credentials put digest objects into the pool's bucket only");
    if (header(request, "content-type") != "application/json")
        return error(403, "AccessDenied", "Digest objects are application/json");
    auto credential = SignatureV4::read(header(request, "authorization"));
    if (!credential || credential->service != "s3")
        return error(403, "AccessDenied", "The request is not signed with Signature Version 4");
    // The token must have been issued for the very access key id that the signature names;
    // verify() also derives the secret key that holder() checks the signature with.
    auto holder = mGrant.verify(header(request, "x-amz-security-token"), credential->accessKeyId,
                                std::chrono::system_clock::now());
    if (!holder) return error(403, "InvalidToken", "The session token is not valid here or has expired");
    return Signer{std::move(*credential), std::move(*holder)};
}

// An early answer only: claim() runs the same checks again, and a token that was good here may
// have expired by then.
std::optional<Answer> StorageService::headRefusal(const ServiceRequest& request) const {
    const auto [bucket, key] = placeOf(request);
    auto found = signer(request, bucket, key);
    if (auto* refused = std::get_if<Answer>(&found)) return std::move(*refused);
    return std::nullopt;
}

std::string StorageService::identityOf(const ServiceRequest& request) const {
    const auto [bucket, key] = placeOf(request);
    auto found = signer(request, bucket, key);
    const auto* signedBy = std::get_if<Signer>(&found);
    return signedBy ? signedBy->holder.identityId : std::string();
}

std::variant<Answer, std::string> StorageService::holder(const ServiceRequest& request, const std::string& bucket,
                                                         const std::string& key) const {
    auto found = signer(request, bucket, key);
    if (auto* refused = std::get_if<Answer>(&found)) return std::move(*refused);
    const Signer& signedBy = std::get<Signer>(found);
    // The hash is computed from the body received, not taken from what the request says of it, so
    // the signature is judged over these very bytes.
    SignatureV4::Request signedPart{request.method, request.rawPath, request.rawQuery, request.headers,
                                    Crypto::hex(Crypto::sha256(request.body))};
    if (auto why = SignatureV4::check(signedPart, signedBy.credential, signedBy.holder.secretKey,
                                      std::chrono::system_clock::now()))
        return error(403, "SignatureDoesNotMatch", *why);
    return signedBy.holder.identityId;
}

void StorageService::countUncounted(StorageClaims& claims, const ServiceLimits& limits) const {
    try {
        mUncounted.countOn(claims, limits);
    } catch (const DatabaseFault& fault) {
        // A lost connection is passed on, since the claim that follows needs it. Any other fault
        // is dropped here, so that an old upload's failed count does not refuse a new put.
        if (fault.lost) throw;
    }
}

std::variant<Answer, StorageService::Claimed> StorageService::claim(const ServiceRequest& request,
                                                                    StorageClaims& claims,
                                                                    const ServiceLimits& limits) const {
    const auto [bucket, key] = placeOf(request);
    auto found = holder(request, bucket, key);
    if (auto* refused = std::get_if<Answer>(&found)) return *refused;
    // Parsed only after the signature has passed, so a request that is not properly signed costs
    // no JSON work.
    if (!digestBody(request.body)) return error(400, "InvalidArgument", "The body is not a digest's JSON");
    // The body's size is what the quota reserves: 2000 bytes reserve one object and 2000 bytes.
    // The owner is empty until the claim below fills it in.
    Claimed claimed{{bucket, key, std::get<std::string>(found), static_cast<long long>(request.body.size())}, {}};
    countUncounted(claims, limits);  // before the claim, whose quota they are part of
    switch (claims.claim(claimed.upload, limits, claimed.owner)) {
    case StorageClaims::Outcome::OverQuota:
        return error(503, "SlowDown", "This identity has put its objects for now; try again later");
    case StorageClaims::Outcome::BeingPut: return error(412, "PreconditionFailed", "An object of this key is being put");
    case StorageClaims::Outcome::Claimed: break;
    }
    // From here the key is refused to other puts, so the caller must bring the relay's outcome to
    // recorded(), a failed one too; otherwise the key stays blocked until the claim lapses.
    return claimed;
}

Answer StorageService::recorded(StorageClaims* claims, const Claimed& claimed, const StorageRelay::Outcome& stored,
                                const ServiceLimits& limits) const {
    const bool kept = stored.status >= 200 && stored.status < 300;
    std::string unrecorded = claims ? "" : "the database cannot be reached";
    try {
        // Either call may throw a DatabaseFault, which is only noted: by now the store has
        // decided, and the answer below follows its outcome alone.
        if (claims && kept) claims->stored(claimed.upload, limits);
        else if (claims) claims->abandoned(claimed.upload, claimed.owner);
    } catch (const DatabaseFault& fault) {
        unrecorded = fault.lost ? "the database connection was lost" : "SQLSTATE " + fault.state;
    }
    // The upload's outcome stands: a claim not given back ends with its session (or its
    // lifetime), and an object stored is counted later.
    if (kept && !unrecorded.empty()) mUncounted.add(claimed.upload, unrecorded);
    // The client gets 200 for any success of the store, such as its 201, and gets it even when the
    // count has been put off.
    if (kept) return Answer{200, "", "application/xml"};
    if (stored.status == 412) return error(412, "PreconditionFailed", "An object of this key exists");
    return storeFailure(stored);
}

}  // namespace cloudbridge::service
