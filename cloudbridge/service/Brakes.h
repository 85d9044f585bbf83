#pragma once

#include "cloudbridge/service/Connection.h"
#include "cloudbridge/service/ServiceLimits.h"

#include <string>

namespace cloudbridge::service {

/// The service's brakes, kept in the database so that every process over it shares them:
/// failures of a subject (an account's address, a client address) that block it for a delay
/// growing with each failure past the free ones, and counts of a subject within a window.
class Brakes {
public:
    explicit Brakes(Connection& connection) : mConnection(connection) {}

    /// True while any of the two subjects is blocked.
    bool blocked(const std::string& first, const std::string& second);
    /// One more failure; past `freeFailures` within the window the subject is blocked for the
    /// first delay, doubling with each further failure up to the longest.
    void failed(const std::string& subject, int freeFailures, const ServiceLimits& limits);
    /// The subject's failures are forgotten.
    void forgive(const std::string& subject);
    /// Counts one more use of the subject in its window; false when that passes the limit.
    bool counted(const std::string& subject, int limit, ServiceLimits::Seconds window);

private:
    Connection& mConnection;
};

}  // namespace cloudbridge::service
