#pragma once

#include "cloudbridge/service/Connection.h"
#include "cloudbridge/service/ServiceLimits.h"

#include <string>
#include <vector>

namespace cloudbridge::service {

/// The service's brakes, kept in the database so that every process over it shares them:
/// attempts of a subject (an account's address, a client address) counted as failures before
/// their work is done, which block it for a delay growing with each attempt from the last free
/// one on, and counts of a subject within a window.
class Brakes {
public:
    struct Subject {
        std::string name;
        int freeFailures;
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
    /// The subject's failures are forgotten.
    void forgive(const std::string& subject);
    /// Counts `amount` more uses of the subject in its window; false when that passes the limit.
    bool counted(const std::string& subject, long long limit, ServiceLimits::Seconds window, long long amount = 1);

private:
    bool reserveOne(const Subject& subject, const ServiceLimits& limits);

    Connection& mConnection;
};

}  // namespace cloudbridge::service
