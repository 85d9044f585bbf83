#pragma once

#include "cloudbridge/service/accounts/ActionPage.h"
#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/shares/Brakes.h"
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/records/DatabaseService.h"
#include "cloudbridge/service/events/EventService.h"
#include "cloudbridge/service/storage/IdentityPoolService.h"
#include "cloudbridge/service/accounts/IdentityService.h"
#include "cloudbridge/service/records/RecordStore.h"
#include "cloudbridge/service/wire/ServiceRequest.h"
#include "cloudbridge/service/routing/ServiceShared.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/storage/StorageClaims.h"
#include "cloudbridge/service/database/Store.h"

#include <memory>
#include <string>
#include <variant>

namespace cloudbridge::service {

/// Sends each request to its service over one database connection (one router per worker
/// thread): accounts calls need the configured API key as "key"; bodies are JSON (the token
/// refresh also takes a form) holding nothing the store cannot keep; identity-pool calls answer
/// only when a pool is set, as does the storage front. A malformed request gets 400 with its reason. A fault of the
/// database itself (DatabaseFault) is left to the caller; other faults become a 500 without
/// their text.
class ServiceRouter {
public:
    static constexpr std::size_t MaxBodyBytes = 2u << 20;

    ServiceRouter(Connection& connection, const ServiceShared& shared, MailQueue& mail);

    /// Every request but a storage put, which is claimed and recorded here and relayed elsewhere.
    Answer route(const ServiceRequest& request);
    /// A storage put's checks and its key's claim: its refusal, or its claim to relay.
    std::variant<Answer, StorageService::Claimed> claimUpload(const ServiceRequest& request);
    /// What the relay made of a claimed put, recorded (none: the database cannot be reached): its answer.
    static Answer recordUpload(ServiceRouter* router, const ServiceShared& shared, const StorageService::Claimed& claimed,
                               const StorageRelay::Outcome& stored);
    /// The refusal a request gets from its head alone, before its body is read and without the
    /// database: an accounts call without the API key, a write whose token does not hold or
    /// does not own its node, an event whose token does not hold, a put into the store its head
    /// does not allow, a path nothing answers; none when only its body (or the database) tells.
    static std::optional<Answer> headRefusal(const ServiceRequest& request, TokenCache& tokens,
                                             const ServiceShared& shared);
    /// Whom the request's work counts for in its pool's shares: its client's address and the
    /// account its head names, when it holds (a write's token, an event's, the storage front's
    /// identity); none for the accounts calls and token refreshes, whose account only the
    /// database tells.
    static ClientKeys clientOf(const ServiceRequest& request, TokenCache& tokens, const ServiceShared& shared);
    /// The work of the last request that waits until its answer is out.
    void afterAnswer() { mIdentity.afterAnswer(); }
    /// Drops what has expired from the tables (the front asks now and then).
    void tidy();
    /// The answer while the database cannot be reached, in the form of the request's service.
    static Answer unavailable(ServiceRequest::Kind kind);
    /// A statement's failure other than a lost connection: its SQLSTATE logged (never its message,
    /// which may quote the values it was given) and a 500; one that the server stopped at its
    /// deadline is that request's 503, in the form of its service.
    static Answer statementFailed(const std::string& state, ServiceRequest::Kind kind = ServiceRequest::Kind::Node);

private:
    /// A 503 in the format of the kind of request, saying why.
    static Answer unavailable(ServiceRequest::Kind kind, const char* why);
    Answer accounts(const ServiceRequest& request);
    /// An accounts call's refusal from its path and query (its API key), or none.
    static std::optional<Answer> accountsRefusal(const ServiceRequest& request, const std::string& apiKey);
    Answer identityPool(const ServiceRequest& request);

    const ServiceShared& mShared;
    TokenCache mTokens;
    Store mStore;
    RecordStore mRecords;
    Brakes mBrakes;
    IdentityService mIdentity;
    ActionPage mActionPage;
    DatabaseService mDatabase;
    EventService mEvents;
    StorageClaims mClaims;
    std::unique_ptr<IdentityPoolService> mPool;
};

}  // namespace cloudbridge::service
