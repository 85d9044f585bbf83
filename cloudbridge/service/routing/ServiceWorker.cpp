/*
 * Runs each request's work over the worker's own connection, which every public method first
 * checks or makes through connect() (afterAnswer() only uses one that stands). A DatabaseFault
 * marked lost drops connection and router together and is reported to the shared health; a failed
 * statement leaves both in place for the next request.
 */
#include "cloudbridge/service/routing/ServiceWorker.h"

#include <exception>

namespace cloudbridge::service {

// Leaves both mConnection and mRouter set when it returns true. The router is made last, so a set
// mRouter implies a connection under it.
bool ServiceWorker::connect() {
    // A connection the server ended while it idled (it restarted) is made again before the
    // request rather than found broken by it, so that the request is not refused for it.
    if (mRouter && !mConnection->stillOpen()) drop();
    if (mRouter) return true;
    if (!mHealth.mayConnect()) return false;
    try {
        mConnection = std::make_unique<Connection>(mConninfo);
    } catch (const DatabaseFault& fault) {
        mHealth.lost(fault.what(), DatabaseHealth::Current);
        return false;
    }
    // The epoch belongs to this connection: a later loss is reported with it, while a failed
    // attempt, which has none, reports Current.
    mEpoch = mHealth.reached();
    mRouter = std::make_unique<ServiceRouter>(*mConnection, mShared, mMail);
    return true;
}

void ServiceWorker::drop() {
    // The router was built over *mConnection, so it goes first.
    mRouter.reset();
    mConnection.reset();
}

Answer ServiceWorker::faulted(const DatabaseFault& fault, ServiceRequest::Kind kind) {
    if (!fault.lost) return ServiceRouter::statementFailed(fault.state, kind);
    drop();
    mHealth.lost(fault.what(), mEpoch);
    return ServiceRouter::unavailable(kind);
}

Answer ServiceWorker::handle(const ServiceRequest& request) {
    if (!connect()) return ServiceRouter::unavailable(request.kind);
    try {
        return mRouter->route(request);
    } catch (const DatabaseFault& fault) {
        return faulted(fault, request.kind);
    }
}

std::variant<Answer, StorageService::Claimed> ServiceWorker::claimUpload(const ServiceRequest& request) {
    if (!connect()) return ServiceRouter::unavailable(request.kind);
    try {
        return mRouter->claimUpload(request);
    } catch (const DatabaseFault& fault) {
        return faulted(fault, request.kind);
    }
}

Answer ServiceWorker::recordUpload(const StorageService::Claimed& claimed, const StorageRelay::Outcome& stored) {
    // Without a connection the router passed is null, so the outcome of a put that has already
    // been relayed still gets an answer.
    return ServiceRouter::recordUpload(connect() ? mRouter.get() : nullptr, mShared, claimed, stored);
}

// The answer has gone out by now, so a fault changes nothing for the client; a lost connection is
// still dropped, so that the next request makes a new one.
void ServiceWorker::afterAnswer() {
    if (!mRouter) return;
    try {
        mRouter->afterAnswer();
    } catch (const DatabaseFault& fault) {
        if (fault.lost) {
            drop();
            mHealth.lost(fault.what(), mEpoch);
        }
    } catch (const std::exception&) {
    }
}

void ServiceWorker::tidy() {
    if (!connect()) return;
    try {
        mRouter->tidy();
    } catch (const DatabaseFault& fault) {
        if (fault.lost) {
            drop();
            mHealth.lost(fault.what(), mEpoch);
        }
    }
}

}  // namespace cloudbridge::service
