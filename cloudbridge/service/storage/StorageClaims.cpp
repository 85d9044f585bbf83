#include "cloudbridge/service/storage/StorageClaims.h"

#include "cloudbridge/service/database/Transaction.h"
#include "cloudbridge/service/shares/Brakes.h"
#include "cloudbridge/service/storage/StorageRelay.h"

#include <libpq-fe.h>

namespace cloudbridge::service {

namespace {

// A claim is held while the session that made it lives (a pid is used again only by a later
// session, which has another start time), and no longer than its upload could take (the
// lifetime, in seconds, is the statement's parameter numbered `lifetime`): a session whose
// machine went away without a word lives on until the server notices.
std::string held(int lifetime) {
    return "(c.claimed > now() - make_interval(secs => $" + std::to_string(lifetime) +
           "::float8) AND EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = c.owner_pid AND "
           "a.backend_start = c.owner_start))";
}

std::string lifetimeSeconds() { return std::to_string(StorageClaims::lifetime().count()); }

// The uses are millionths of an object or byte draining at the limit per window (as the brakes
// count theirs), under names of their own: the rows of whole uses in fixed windows, which
// processes of the version before still keep, are never read as millionths or written over.
std::string objects(const std::string& identity) { return "storage-object-rate:" + identity; }
std::string bytes(const std::string& identity) { return "storage-byte-rate:" + identity; }

// Each of the two rows drained at its own limit: $N the objects' subject, $N+1 and $N+2 the
// objects' and bytes' limits, $N+3 the window.
std::string drainedAtItsLimit(int first) {
    const auto at = [first](int i) { return std::string("$").append(std::to_string(first + i)); };
    return Brakes::drained("(CASE WHEN c.subject = " + at(0) + " THEN " + at(1) + "::float8 ELSE " + at(2) +
                               "::float8 END)",
                           at(3));
}

constexpr long long Millionths = 1000000;

}  // namespace

std::chrono::duration<double> StorageClaims::lifetime() {
    // The relay's wait, the claim's own statements, the count's wait for a worker and its statement.
    return StorageRelay::LongestPut + 4 * Connection::deadline();
}

StorageClaims::Outcome StorageClaims::claim(const Upload& upload, const ServiceLimits& limits, Owner& owner) {
    if (upload.bytes > limits.storageBytesPerIdentity || limits.storageObjectsPerIdentity < 1) return Outcome::OverQuota;
    Transaction transaction(mConnection);
    const Outcome outcome = claimInTransaction(upload, limits, owner);
    if (outcome == Outcome::Claimed) transaction.commit();
    else transaction.rollback();
    return outcome;
}

StorageClaims::Outcome StorageClaims::claimInTransaction(const Upload& upload, const ServiceLimits& limits,
                                                         Owner& owner) {
    const std::string objectSubject = objects(upload.identity), byteSubject = bytes(upload.identity),
                      window = std::to_string(limits.storageWindow.count()), amount = std::to_string(upload.bytes),
                      objectLimit = std::to_string(limits.storageObjectsPerIdentity),
                      byteLimit = std::to_string(limits.storageBytesPerIdentity);
    // The identity's counts, drained until now and locked until the claim is made, so that its
    // concurrent claims come one after another and each sees those before it.
    auto counts = mConnection.run(
        ("INSERT INTO rate_counts AS c (subject, window_start, count) VALUES ($1, now(), 0), ($5, now(), 0) "
         "ON CONFLICT (subject) DO UPDATE SET window_start = greatest(c.window_start, now()), count = " +
         drainedAtItsLimit(1) + " RETURNING subject = $1, count")
            .c_str(),
        {&objectSubject, &objectLimit, &byteLimit, &window, &byteSubject});
    long long storedObjects = 0, storedBytes = 0;  // in millionths
    for (int row = 0; row < PQntuples(counts.get()); ++row)
        (std::string(PQgetvalue(counts.get(), row, 0)) == "t" ? storedObjects : storedBytes) =
            std::stoll(PQgetvalue(counts.get(), row, 1));
    // A statement of its own: it sees the claims committed by those that held the counts before.
    const std::string lifetime = lifetimeSeconds();
    auto pending = mConnection.run(
        ("SELECT count(*), coalesce(sum(bytes), 0) FROM object_claims c WHERE identity = $1 AND " + held(2)).c_str(),
        {&upload.identity, &lifetime});
    const long long pendingObjects = std::stoll(PQgetvalue(pending.get(), 0, 0)),
                    pendingBytes = std::stoll(PQgetvalue(pending.get(), 0, 1));
    if (storedObjects + (pendingObjects + 1) * Millionths > limits.storageObjectsPerIdentity * Millionths ||
        storedBytes + (pendingBytes + upload.bytes) * Millionths > limits.storageBytesPerIdentity * Millionths)
        return Outcome::OverQuota;
    auto claimed = mConnection.run(
        (std::string("INSERT INTO object_claims AS c (bucket, key, identity, bytes, owner_pid, owner_start) "
                     "SELECT $1, $2, $3, $4::bigint, pid, backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid() "
                     "ON CONFLICT (bucket, key) DO UPDATE SET identity = EXCLUDED.identity, bytes = EXCLUDED.bytes, "
                     "owner_pid = EXCLUDED.owner_pid, owner_start = EXCLUDED.owner_start, claimed = now() WHERE NOT ") +
         held(5) + " RETURNING owner_pid, owner_start")
            .c_str(),
        {&upload.bucket, &upload.key, &upload.identity, &amount, &lifetime});
    if (PQntuples(claimed.get()) != 1) return Outcome::BeingPut;
    owner = Owner{PQgetvalue(claimed.get(), 0, 0), PQgetvalue(claimed.get(), 0, 1)};
    return Outcome::Claimed;
}

void StorageClaims::stored(const Upload& upload, const ServiceLimits& limits) {
    const std::string objectSubject = objects(upload.identity), byteSubject = bytes(upload.identity),
                      window = std::to_string(limits.storageWindow.count()), amount = std::to_string(upload.bytes),
                      objectLimit = std::to_string(limits.storageObjectsPerIdentity),
                      byteLimit = std::to_string(limits.storageBytesPerIdentity);
    // One statement: the reservation becomes a count with no moment at which it is neither. The
    // claim is the upload's own whichever session counts it (another worker's, when the count
    // failed on the session that made it).
    mConnection.run(
        ("WITH done AS (DELETE FROM object_claims WHERE bucket = $1 AND key = $2 AND identity = $7) "
         "INSERT INTO rate_counts AS c (subject, window_start, count) VALUES ($3, now(), 1000000), "
         "($8, now(), $9::bigint * 1000000) "
         "ON CONFLICT (subject) DO UPDATE SET window_start = greatest(c.window_start, now()), count = " +
         drainedAtItsLimit(3) + " + EXCLUDED.count")
            .c_str(),
        {&upload.bucket, &upload.key, &objectSubject, &objectLimit, &byteLimit, &window, &upload.identity,
         &byteSubject, &amount});
}

void StorageClaims::abandoned(const Upload& upload, const Owner& owner) {
    mConnection.run("DELETE FROM object_claims WHERE bucket = $1 AND key = $2 AND owner_pid = $3::int AND "
                    "owner_start = $4::timestamptz",
                    {&upload.bucket, &upload.key, &owner.pid, &owner.start});
}

void StorageClaims::forgetEnded() {
    const std::string lifetime = lifetimeSeconds();
    mConnection.run(("DELETE FROM object_claims c WHERE NOT " + held(1)).c_str(), {&lifetime});
}

}  // namespace cloudbridge::service
