#pragma once

#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/base/ServiceLimits.h"

#include <chrono>
#include <string>

namespace cloudbridge::service {

/// The storage front's uploads under way, one claim row each: while it holds, the key is refused
/// to another put and the upload's object and bytes are reserved within its identity's quota, so
/// that puts at once cannot pass it; the reservation counts for good once the object is stored
/// and is given back when it is not. A claim is a row with an expiry, not a lock: it names the
/// database session that made it (its backend's pid and start time), which goes on serving other
/// requests while the upload runs elsewhere, and it holds while that session lives and no longer
/// than an upload may take (lifetime()): a process killed, or its connection lost, holds nothing.
/// The sessions of the service share one database role, which sees the others' start times.
class StorageClaims {
public:
    enum class Outcome { Claimed, OverQuota, BeingPut };
    /// The session that made a claim, as the row names it: what gives the claim back.
    struct Owner {
        std::string pid, start;
    };
    struct Upload {
        std::string bucket;
        std::string key;
        std::string identity;
        long long bytes = 0;
    };

    explicit StorageClaims(Connection& connection) : mConnection(connection) {}

    /// How long a claim holds: its upload's wait for the relay (a statement's deadline), the
    /// relay's longest put, and the statements before and after it.
    static std::chrono::duration<double> lifetime();

    /// Claims the upload's key and reserves its amounts: the identity's objects and bytes stored in
    /// the window and those of its uploads under way, with this one, stay within the limits. Once
    /// claimed, `owner` names the claim.
    Outcome claim(const Upload& upload, const ServiceLimits& limits, Owner& owner);
    /// The object was stored: its amounts count in its identity's window and its claim ends
    /// (whichever of the service's sessions counts it).
    void stored(const Upload& upload, const ServiceLimits& limits);
    /// The object was not stored: its claim ends and its amounts are given back (on any session).
    void abandoned(const Upload& upload, const Owner& owner);
    /// Drops the claims that hold no more (their sessions ended, or past their lifetime).
    void forgetEnded();

private:
    Outcome claimInTransaction(const Upload& upload, const ServiceLimits& limits, Owner& owner);

    Connection& mConnection;
};

}  // namespace cloudbridge::service
