/*
 * Dispatches a request by its kind to services that share one database connection. Two static
 * steps need no router: headRefusal can refuse on the head alone, and clientOf tells whose share
 * the work uses. route then runs everything but a storage put, which goes through claimUpload, a
 * relay outside this class and recordUpload. route and claimUpload rethrow database faults and
 * turn other standard exceptions into a 500.
 */
#include "cloudbridge/service/routing/ServiceRouter.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/base/ErrorLog.h"
#include "cloudbridge/service/wire/JsonChecks.h"

#include <algorithm>
#include <stdexcept>

namespace cloudbridge::service {

namespace {

// Valid JSON that is not an object, such as [1], gives none just as unreadable text does.
std::optional<platform::ValueDictionary> jsonBody(const std::string& body) {
    auto value = JsonDocument::read(body);
    if (!value || !value->dictionary()) return std::nullopt;
    return *value->dictionary();
}

}  // namespace

// Members are built in the order the class declares them, not the order listed here. mIdentity
// takes mStore and mBrakes, mActionPage takes mIdentity, and mDatabase takes mRecords and mTokens,
// so those must stay declared before their users. shared is kept by reference and must outlive the
// router.
ServiceRouter::ServiceRouter(Connection& connection, const ServiceShared& shared, MailQueue& mail)
    : mShared(shared), mTokens(shared.signer), mStore(connection), mRecords(connection), mBrakes(connection),
      mIdentity(mStore, mBrakes, shared.limits, shared.signer, mail, shared.linkBase), mActionPage(mIdentity),
      mDatabase(mRecords, mTokens, shared.limits.answerBytes),
      mEvents(mStore, shared.limits, shared.signer), mClaims(connection) {
    // Without a pool mPool stays null, which identityPool tests before each use.
    if (shared.pool)
        mPool = std::make_unique<IdentityPoolService>(mStore, mBrakes, shared.limits, shared.grant, shared.pool->poolId,
                                                      shared.pool->credentialsLifetime);
}

void ServiceRouter::tidy() {
    const auto& limits = mShared.limits;
    // One bound for five windows, the largest of them: 60, 600 and 3600 would give 3600. The
    // sign-in window is passed on its own.
    const double longest = std::max({limits.mailWindow.count(), limits.eventsWindow.count(),
                                     limits.identitiesWindow.count(), limits.signUpWindow.count(),
                                     limits.storageWindow.count()});
    mStore.forgetExpired(limits.signInWindow.count(), longest);
    mClaims.forgetEnded();
    if (mShared.storage) mShared.storage->countUncounted(mClaims, limits);
    mStore.forgetOldEvents(limits.eventsRetention.count());
}

Answer ServiceRouter::unavailable(ServiceRequest::Kind kind) {
    return unavailable(kind, "The database cannot be reached; try again later");
}

Answer ServiceRouter::unavailable(ServiceRequest::Kind kind, const char* why) {
    // The default serves nodes, events and unknown paths. The action page has its own answer and
    // drops the reason.
    switch (kind) {
    case ServiceRequest::Kind::Identity:
    case ServiceRequest::Kind::TokenRefresh: return Answer::authError(std::string("UNAVAILABLE : ") + why, 503);
    case ServiceRequest::Kind::IdentityPool: return IdentityPoolService::error("ServiceUnavailableException", why, 503);
    case ServiceRequest::Kind::Storage: return StorageService::error(503, "ServiceUnavailable", why);
    case ServiceRequest::Kind::ActionPage: return ActionPage::unavailable();
    default: return Answer::databaseError(503, why);
    }
}

Answer ServiceRouter::statementFailed(const std::string& state, ServiceRequest::Kind kind) {
    // Only a cancelled statement is answered in the form of the request's service; every other
    // state gets the database's form of a 500, whatever the kind.
    if (state == Connection::QueryCanceled) {
        // Its own slowness, never the database's loss: the connection still works.
        ErrorLog::print("cloudbridge-service: a statement did not finish within its deadline of %g s; its request is answered 503\n",
                        static_cast<double>(Connection::deadline().count()) / 1000);
        return unavailable(kind, "The request took longer than its deadline; try again later");
    }
    ErrorLog::print("cloudbridge-service: a statement failed (SQLSTATE %s)\n", state.c_str());
    return Answer::databaseError(500, "Internal error");
}

ClientKeys ServiceRouter::clientOf(const ServiceRequest& request, TokenCache& tokens, const ServiceShared& shared) {
    // Stays empty when a node's token is missing or does not verify, so that the work counts for
    // the peer's address without an account.
    std::string account;
    switch (request.kind) {
    case ServiceRequest::Kind::Node:
        if (auto token = request.query.find("auth"); token != request.query.end())
            if (auto session = tokens.verify(token->second, std::chrono::system_clock::now())) account = session->uid;
        break;
    case ServiceRequest::Kind::Event: return EventService::queueKeys(request, shared.signer);
    case ServiceRequest::Kind::Storage:
        if (shared.storage) account = shared.storage->identityOf(request);
        break;
    default: break;
    }
    return ClientKeys::of(request.peer, account);
}

Answer ServiceRouter::route(const ServiceRequest& request) {
    // The limit is 2 << 20, or 2097152 bytes; a body of exactly that size passes.
    if (request.body.size() > MaxBodyBytes) return Answer::databaseError(413, "Request too large");
    try {
        switch (request.kind) {
        case ServiceRequest::Kind::Identity:
        case ServiceRequest::Kind::TokenRefresh: return accounts(request);
        case ServiceRequest::Kind::Node:
            if (!request.fault.empty()) return Answer::databaseError(400, request.fault);
            return mDatabase.handle(request.method, request.node, request.query, request.body);
        case ServiceRequest::Kind::Event: return mEvents.add(request);
        case ServiceRequest::Kind::IdentityPool: return identityPool(request);
        case ServiceRequest::Kind::ActionPage: return mActionPage.handle(request);
        // A put is answered through claimUpload and recordUpload, so one that arrives here gets a
        // 500.
        case ServiceRequest::Kind::Storage: return StorageService::error(500, "InternalError", "Not relayed");
        case ServiceRequest::Kind::Unknown: break;
        }
        return Answer::databaseError(404, "Not found");
    } catch (const DatabaseFault&) {
        // Handlers are tried in order. This one has to stand before the general one, which would
        // turn the fault into a 500 if it is a std::exception, and the caller would never learn of
        // it.
        throw;
    } catch (const std::exception&) {
        return Answer::databaseError(500, "Internal error");
    }
}

std::variant<Answer, StorageService::Claimed> ServiceRouter::claimUpload(const ServiceRequest& request) {
    if (!mShared.storage) return StorageService::error(404, "NoSuchBucket", "No store is configured");
    if (request.body.size() > MaxBodyBytes) return StorageService::error(413, "EntityTooLarge", "The object is larger than allowed");
    try {
        return mShared.storage->claim(request, mClaims, mShared.limits);
    } catch (const DatabaseFault&) {
        throw;
    } catch (const std::exception&) {
        return StorageService::error(500, "InternalError", "Internal error");
    }
}

Answer ServiceRouter::recordUpload(ServiceRouter* router, const ServiceShared& shared,
                                   const StorageService::Claimed& claimed, const StorageRelay::Outcome& stored) {
    // The claim must come from claimUpload, which gives one only when a store is set;
    // shared.storage is therefore not tested here. A null router hands on a null in place of the
    // claims.
    return shared.storage->recorded(router ? &router->mClaims : nullptr, claimed, stored, shared.limits);
}

std::optional<Answer> ServiceRouter::headRefusal(const ServiceRequest& request, TokenCache& tokens,
                                                 const ServiceShared& shared) {
    using Kind = ServiceRequest::Kind;
    switch (request.kind) {
    case Kind::Identity:
    case Kind::TokenRefresh: return accountsRefusal(request, shared.apiKey);
    case Kind::Node:
        if (!request.fault.empty()) return Answer::databaseError(400, request.fault);
        // A read goes on without its token being looked at here; any other method has to pass
        // writeRefusal first.
        if (request.method == "GET") return std::nullopt;
        return DatabaseService::writeRefusal(tokens, request.node, request.query);
    case Kind::Event: return EventService::tokenRefusal(request, shared.signer);
    case Kind::Storage:
        if (shared.storage) return shared.storage->headRefusal(request);
        return StorageService::error(404, "NoSuchBucket", "No store is configured");
    case Kind::Unknown: return Answer::databaseError(404, "Not found");
    // Nothing in the head of these two is checked here; they go on to route.
    case Kind::IdentityPool:
    case Kind::ActionPage: break;
    }
    return std::nullopt;
}

// Called by headRefusal and again by accounts, so a call that reaches route without the early
// check meets the same rule. A malformed request is told its fault before its key is compared.
std::optional<Answer> ServiceRouter::accountsRefusal(const ServiceRequest& request, const std::string& apiKey) {
    if (!request.fault.empty()) return Answer::authError("INVALID_ARGUMENT : " + request.fault);
    auto key = request.query.find("key");
    if (key == request.query.end() || key->second != apiKey)
        return Answer::authError("API key not valid. Please pass a valid API key.", 400);
    return std::nullopt;
}

Answer ServiceRouter::accounts(const ServiceRequest& request) {
    if (auto refused = accountsRefusal(request, mShared.apiKey)) return std::move(*refused);
    std::optional<platform::ValueDictionary> fields;
    // Only a refresh may come as a form; an Identity call is read as JSON whatever its type says.
    // The prefix test lets parameters follow the type, as in "application/x-www-form-urlencoded;
    // charset=utf-8".
    if (request.kind == ServiceRequest::Kind::TokenRefresh &&
        request.header("content-type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        platform::ValueDictionary form;
        for (const auto& [name, value] : ServiceRequest::parameters(request.body))
            form.insert_or_assign(common::String::fromUtf8(name), platform::Value(common::String::fromUtf8(value)));
        fields = form;
    } else {
        fields = jsonBody(request.body);
    }
    if (!fields) return Answer::authError("INVALID_JSON_PAYLOAD");
    // Checked on the decoded values, because JSON can spell the character as an escape that the
    // raw body does not show as a zero byte. PostgreSQL texts cannot hold it.
    if (JsonChecks::holdsNul(platform::Value(*fields)))
        return Answer::authError("INVALID_JSON_PAYLOAD : texts may not hold U+0000");
    return request.kind == ServiceRequest::Kind::Identity ? mIdentity.call(request.call, *fields, request.peer)
                                                          : mIdentity.refresh(*fields);
}

Answer ServiceRouter::identityPool(const ServiceRequest& request) {
    const std::string target = request.header("x-amz-target");
    // Without a target it is no pool call and gets the plain 404; with one, the missing pool is
    // told in the pool service's own error form.
    if (target.empty()) return Answer::databaseError(404, "Not found");
    if (!mPool) return IdentityPoolService::error("ResourceNotFoundException", "No identity pool is configured");
    return mPool->call(target, request.header("content-type"), request.body, request.peer);
}

}  // namespace cloudbridge::service
