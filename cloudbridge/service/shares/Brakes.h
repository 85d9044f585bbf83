#pragma once

#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/base/ServiceLimits.h"

#include <string>
#include <vector>

namespace cloudbridge::service {

/// The service's brakes, kept in the database so that every process over it shares them:
/// attempts of a subject (an account's address, a client address) counted as failures before
/// their work is done, which block it for a delay growing with each attempt from the last free
/// one on, and quotas of a subject's uses, which drain at their limit per window. A subject named
/// with its requester's client address (one keyed on a name any client may send: an account's
/// address, a mail's recipient) is shared by the prefixes of its requesters' addresses
/// (BrakeShares), so that requests from elsewhere cannot use it up against its owner.
class Brakes {
public:
    struct Subject {
        std::string name;
        int freeFailures;
        std::string client = {};  // the requester's address, when the free failures are shared so
        // Of a shared subject, the free failures of all its requesters together, counted on the
        // subject's own row and blocking it as an unshared one (0: no such bound), so that guesses
        // from however many networks stay bounded.
        int freeFailuresInAll = 0;
    };

    /// An amount of a subject's use within a window, and the most it may reach.
    struct Quota {
        std::string subject;
        long long amount;
        long long limit;
        std::string client = {};  // the requester's address, when the limit is shared so
        // Of a shared subject, the most that all its requesters together may reach, counted on the
        // subject's own row as an unshared one (0: no such bound), so that requests from however
        // many networks stay bounded.
        long long limitInAll = 0;
    };

    explicit Brakes(Connection& connection) : mConnection(connection) {}

    /// Counts one attempt of every subject as a failure, all or none in one transaction, unless
    /// any of them is blocked (then false). The attempt that reaches a subject's free failures
    /// blocks it for the first delay, each further one for twice the one before, up to the
    /// longest; failures older than the window are forgotten. Concurrent attempts wait on the
    /// subject's row, so no more attempts than the free ones pass before the block.
    bool reserve(const std::vector<Subject>& subjects, const ServiceLimits& limits);
    /// A reserved attempt that was no failure after all: the subject's count goes back by one,
    /// and so does a block that the count no longer reaches.
    void release(const Subject& subject);
    /// The subject's failures are forgotten; of a shared subject, those of the requester's own
    /// address, along its prefixes and from the count of all requesters (other requesters'
    /// failures, and their blocks, stay).
    void forgive(const Subject& subject);
    /// Adds every quota's amount to its subject's use, all or none in one transaction; none (and
    /// false) when that would take any of them past its limit. A subject's use drains at its
    /// limit per window (a leaky bucket), so that no span lets more through than the limit and
    /// the limit's share of the span: no edge of a fixed window lets twice the limit through.
    bool take(const std::vector<Quota>& quotas, ServiceLimits::Seconds window);
    /// The SQL value of a quota's row `c` of rate_counts (millionths of a use) drained until now at
    /// `limit` (an SQL value) per `window` (seconds, an SQL value): what every counter of uses in
    /// those rows reads them as.
    static std::string drained(const std::string& limit, const std::string& window);

private:
    bool reserveOne(const Subject& subject, const ServiceLimits& limits);
    bool takeOne(const Quota& quota, ServiceLimits::Seconds window);
    /// A subject shared by its requesters' prefixes: judged by BrakeShares over the rows of its
    /// parts, the subject's requests waiting for each other on a lock of its own.
    bool reserveShared(const Subject& subject, const ServiceLimits& limits);
    /// Counts a failure on the subject's own row against `freeFailures`, unless it is blocked.
    bool reserveRow(const std::string& subject, int freeFailures, const ServiceLimits& limits);
    bool takeShared(const Quota& quota, ServiceLimits::Seconds window);
    /// Adds `amount` to the subject's own row unless that takes it past `limit`.
    bool takeRow(const std::string& subject, long long amount, long long limit, ServiceLimits::Seconds window);
    void lockSubject(const std::string& subject);
    /// Runs each step in one transaction, committed when all of them answer true.
    template <typename Step>
    bool allOrNone(std::size_t steps, Step step);

    Connection& mConnection;
};

}  // namespace cloudbridge::service
