#pragma once

#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/base/ServiceLimits.h"

#include <string>

namespace cloudbridge::service {

/// The storage front's uploads under way, one row each, held by the database session that
/// claimed it (its backend's pid and start time): while that session lives the key is refused
/// to another put and the upload's object and bytes are reserved within its identity's quota,
/// so that puts at once cannot pass it; the reservation counts for good once the object is
/// stored and is given back when it is not. A claim whose session has ended (its process was
/// killed, its connection lost), or older than the relay's longest put and the statement that
/// counts it, holds nothing. The sessions
/// of the service share one database role, which sees the others' start times. A worker makes one upload at a time on its
/// connection, so a claim its own session still holds is an earlier one left over.
class StorageClaims {
public:
    enum class Outcome { Claimed, OverQuota, BeingPut };
    struct Upload {
        std::string bucket;
        std::string key;
        std::string identity;
        long long bytes = 0;
    };

    explicit StorageClaims(Connection& connection) : mConnection(connection) {}

    /// Claims the upload's key and reserves its amounts: the identity's objects and bytes stored in
    /// the window and those of its uploads under way, with this one, stay within the limits.
    Outcome claim(const Upload& upload, const ServiceLimits& limits);
    /// The object was stored: its amounts count in its identity's window and its claim ends
    /// (whichever of the service's sessions counts it).
    void stored(const Upload& upload, const ServiceLimits& limits);
    /// The object was not stored: its claim ends and its amounts are given back.
    void abandoned(const Upload& upload);
    /// Drops the claims whose sessions have ended.
    void forgetEnded();

private:
    Outcome claimInTransaction(const Upload& upload, const ServiceLimits& limits);

    Connection& mConnection;
};

}  // namespace cloudbridge::service
